#include <algorithm>

#include "measure.h"
#include "search/pinyin.h"
#include "search/search_index.h"
#include "subjects.h"
#include "win/strings.h"

namespace bench {
namespace {

using kitbay::SearchIndex;

constexpr int kIndexRounds = 12;
constexpr int kQueryRounds = 200;
constexpr double kMostOverScanning = 2;

constexpr std::wstring_view kAbsentKeyword = L"qingliqingliqingli";
// From letters that find most of the catalogue to words that find nothing, by name or description.
constexpr std::wstring_view kKeywords[] = {L"s", L"j",      L"i",  L"sh",   L"an", L"ql",
                                           L"p", L"qingli", L"清", L"清理", L"龘", kAbsentKeyword};

struct Spellings {
    std::wstring name;
    std::wstring fullPinyin;
    std::wstring initials;
};

SearchIndex Index(const GeneratedSuite& suite) {
    SearchIndex index(SearchIndex::Scope::NamesThenDescriptions);
    for (const GeneratedTool& tool : suite.Tools()) {
        index.AddToIndex(tool.ids, tool.name, tool.description);
    }
    return index;
}

std::vector<Spellings> Spell(const GeneratedSuite& suite) {
    std::vector<Spellings> all;
    for (const GeneratedTool& tool : suite.Tools()) {
        const std::wstring syllables = GetPinyin(tool.name, kitbay::PinyinForm::FullSyllables);
        all.push_back({win::ToLowerAscii(tool.name), win::ReplaceAll(syllables, L",", L""),
                       GetPinyin(tool.name, kitbay::PinyinForm::Initials)});
    }
    return all;
}

// Only counts: it lists nothing, ranks nothing and never turns to the descriptions.
size_t Scan(const std::vector<Spellings>& all, std::wstring_view keyword) {
    const auto holds = [&](std::wstring_view text) { return text.find(keyword) != text.npos; };
    return std::ranges::count_if(all, [&](const Spellings& tool) {
        return holds(tool.name) || holds(tool.fullPinyin) || holds(tool.initials);
    });
}

void MeasureQueries(const GeneratedSuite& suite, Report& report) {
    const SearchIndex index = Index(suite);
    const std::vector<Spellings> spellings = Spell(suite);
    Require(!index.Match(L"qingli").empty(), "the index finds nothing");

    [[maybe_unused]] volatile size_t found = 0;
    std::vector<std::vector<double>> times;
    for (const std::wstring_view keyword : kKeywords) {
        times.push_back(TimeInTurns(kQueryRounds, {{[&] { found = index.Match(keyword).size(); }},
                                                   {[&] { found = Scan(spellings, keyword); }}}));
    }
    const auto worst = std::ranges::max(times, {}, [](auto& pair) { return pair[0] / pair[1]; });
    report.AddRatio(About(suite, "worst query"), worst[0], "bare scan", worst[1],
                    kMostOverScanning);
}

// Preparing the keyword allocates, and does so for an empty index too.
void MeasureAllocations(const GeneratedSuite& suite, Report& report) {
    const auto allocationsOf = [](const SearchIndex& index) {
        return static_cast<double>(CountAllocations([&] { index.Match(kAbsentKeyword); }));
    };
    const SearchIndex empty(SearchIndex::Scope::NamesThenDescriptions);
    report.AddAmount(About(suite, "allocations for no match"),
                     allocationsOf(Index(suite)) - allocationsOf(empty), "", 0);
}

}  // namespace

void MeasureSearch(const Suites& suites, Report& report) {
    const auto times = TimeInTurns(
        kIndexRounds, {{[&] { Index(suites.many); }}, {[&] { Index(suites.few); }, kFewInMany}});
    report.AddRatio(About(suites.many, "indexing"), times[0], "200 tools", times[1], kMostGrowth);
    MeasureQueries(suites.few, report);
    MeasureQueries(suites.many, report);
    MeasureAllocations(suites.many, report);
}

}  // namespace bench
