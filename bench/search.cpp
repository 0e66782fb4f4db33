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
constexpr double kMostOverScanning = 1.5;

constexpr std::wstring_view kAbsentKeyword = L"qingliqingliqingli";
// From letters that find most of the catalogue to words that find nothing, by name or description.
constexpr std::wstring_view kKeywords[] = {L"s", L"j",      L"i",  L"sh",   L"an", L"ql",
                                           L"p", L"qingli", L"清", L"清理", L"龘", kAbsentKeyword};

// One text as a plain scan reads it.
struct Spellings {
    explicit Spellings(std::wstring_view text)
        : lower(win::ToLowerAscii(text)),
          fullPinyin(
              win::ReplaceAll(GetPinyin(text, kitbay::PinyinForm::FullSyllables), L",", L"")),
          initials(GetPinyin(text, kitbay::PinyinForm::Initials)) {}

    bool Holds(std::wstring_view keyword) const {
        return lower.find(keyword) != std::wstring::npos ||
               fullPinyin.find(keyword) != std::wstring::npos ||
               initials.find(keyword) != std::wstring::npos;
    }

    std::wstring lower;
    std::wstring fullPinyin;
    std::wstring initials;
};

// Apart, so that a scan of the names reads nothing of the descriptions.
struct ScannedTexts {
    std::vector<Spellings> names;
    std::vector<Spellings> descriptions;
};

SearchIndex Index(const GeneratedSuite& suite,
                  SearchIndex::Scope scope = SearchIndex::Scope::NamesThenDescriptions) {
    SearchIndex index(scope);
    for (const GeneratedTool& tool : suite.Tools()) {
        index.AddToIndex(tool.ids, tool.name, tool.description);
    }
    return index;
}

ScannedTexts Spell(const GeneratedSuite& suite) {
    ScannedTexts texts;
    for (const GeneratedTool& tool : suite.Tools()) {
        texts.names.emplace_back(tool.name);
        texts.descriptions.emplace_back(tool.description);
    }
    return texts;
}

// The reading that a query must do, done plainly: every name, and every description too for a
// keyword that no name matches by the query's rules, which only the index knows. It only counts:
// it lists nothing and ranks nothing.
size_t Scan(const ScannedTexts& texts, std::wstring_view keyword, bool readsDescriptions) {
    const auto count = [&](const std::vector<Spellings>& all) {
        return std::ranges::count_if(all,
                                     [&](const Spellings& text) { return text.Holds(keyword); });
    };
    const auto byName = count(texts.names);
    return readsDescriptions ? byName + count(texts.descriptions) : byName;
}

void MeasureQueries(const GeneratedSuite& suite, Report& report) {
    const SearchIndex index = Index(suite);
    const SearchIndex names = Index(suite, SearchIndex::Scope::Names);
    const ScannedTexts scanned = Spell(suite);
    Require(!index.Match(L"qingli").empty(), "the index finds nothing");

    // Kept from one query to the next, as the search box keeps them.
    SearchIndex::Results results;
    [[maybe_unused]] volatile size_t found = 0;
    std::vector<Comparison> queries;
    for (const std::wstring_view keyword : kKeywords) {
        const bool readsDescriptions = names.Match(keyword).empty();
        const auto times = TimeInTurns(
            kQueryRounds, {{[&] { found = index.Match(keyword, results).size(); }},
                           {[&] { found = Scan(scanned, keyword, readsDescriptions); }}});
        queries.push_back(Compare(times[0], times[1]));
    }
    report.AddRatio(About(suite, "worst query"), std::ranges::max(queries, {}, &Comparison::ratio),
                    "plain scan", kMostOverScanning);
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
    report.AddRatio(About(suites.many, "indexing"), Compare(times[0], times[1]), "200 tools",
                    kMostGrowth);
    MeasureQueries(suites.few, report);
    MeasureQueries(suites.many, report);
    MeasureAllocations(suites.many, report);
}

}  // namespace bench
