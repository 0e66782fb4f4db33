/*
 * Reads the suite's statistics log afresh on each call, one query to a line, and can cut out a
 * field that changes with the version.
 */
#include "support/statistics.h"

#include <sstream>

#include "support/files.h"
#include "win/path.h"
#include "win/strings.h"

namespace test {
namespace {

std::wstring LogPath() {
    return SuitePath(L"Logs\\statistics.log");
}

}  // namespace

std::vector<std::wstring> ReadStatistics() {
    std::vector<std::wstring> queries;
    // A log that does not exist yet reads as no queries.
    std::istringstream log(win::PathExists(LogPath()) ? ReadBytes(LogPath()) : "");
    for (std::string line; std::getline(log, line);) {
        queries.push_back(win::Widen(line));
    }
    return queries;
}

std::vector<std::wstring> ReadStatisticsWithoutVersion() {
    std::vector<std::wstring> queries = ReadStatistics();
    for (std::wstring& query : queries) {
        if (const size_t field = query.find(L"&c="); field != query.npos) {
            // In L"a=kitbay&c=1.0&b=function" the field starts at 8 and the next & is at 14, so
            // six characters go. When the field is the last one, find gives npos, and erase stops
            // at the end.
            query.erase(field, query.find(L'&', field + 1) - field);
        }
    }
    return queries;
}

void ClearStatistics() {
    RemovePath(LogPath());
}

}  // namespace test
