#include "core/stat_reporter.h"

#include "core/common_library.h"
#include "core/file_versions.h"
#include "win/immortal.h"
#include "win/library.h"
#include "win/strings.h"

namespace kitbay {
namespace {

constexpr int kNotReported = -1;

// Percent-encodes what could end a field, a query or a line of the suite's log.
std::wstring Escape(std::wstring_view value) {
    constexpr std::wstring_view kReserved = L"&=%#?+;\x7F";
    constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring escaped;
    for (const wchar_t c : value) {
        if (c <= L' ' || kReserved.find(c) != kReserved.npos) {
            escaped += {L'%', kDigits[c >> 4], kDigits[c & 0xF]};
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

CStatReporter& CStatReporter::Instance() {
    static const win::Immortal<CStatReporter> instance;
    return *instance;
}

int CStatReporter::ReportEvent(std::wstring_view stype, std::wstring_view type) {
    return Report(L"a={stype}&b={type}&c={module_ver}", {.stype = stype, .type = type});
}

int CStatReporter::ReportFunction(std::wstring_view type, std::wstring_view extra,
                                  std::wstring_view position) {
    return Report(L"a={stype}&b={type}&c={module_ver}&d={extra}&g={position}",
                  {.stype = L"function", .type = type, .extra = extra, .position = position});
}

int CStatReporter::ReportPosition(std::wstring_view stype, std::wstring_view type,
                                  std::wstring_view position) {
    return Report(L"a={stype}&b={type}&c={module_ver}&g={position}",
                  {.stype = stype, .type = type, .position = position});
}

int CStatReporter::Report(std::wstring_view pattern, const Values& values) {
    auto* const checkUpdate = Bind();
    if (!checkUpdate) {
        return kNotReported;
    }
    std::wstring query = win::ReplaceAll(pattern, L"{stype}", Escape(values.stype));
    query = win::ReplaceAll(query, L"{type}", Escape(values.type));
    query = win::ReplaceAll(query, L"{module_ver}", GetModuleVersion());
    query = win::ReplaceAll(query, L"{extra}", Escape(values.extra));
    query = win::ReplaceAll(query, L"{position}", Escape(values.position));
    return checkUpdate(query.c_str());
}

ostra::CheckUpdateProc* CStatReporter::Bind() {
    return checkUpdate_.Find(LoadCommonLibrary);
}

std::wstring CStatReporter::GetModuleVersion() {
    return moduleVersion_.Get(
        [] { return GetFileVersionString(win::ModulePath(win::ThisModule())); });
}

}  // namespace kitbay
