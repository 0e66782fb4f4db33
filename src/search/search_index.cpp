#include "search/search_index.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "win/strings.h"

namespace kitbay {

std::wstring_view StripTagPrefix(std::wstring_view name) {
    const size_t bracket = name.rfind(L']');
    return bracket == name.npos || bracket == 0 ? name : name.substr(bracket + 1);
}

void SearchIndex::AddToIndex(std::wstring_view id, std::wstring_view name,
                             std::wstring_view description) {
    const auto idOf = [](const auto& record) { return std::wstring_view(record->match.id); };
    const auto place = std::ranges::lower_bound(records_, id, {}, idOf);
    if (id.empty() || name.empty() || (place != records_.end() && idOf(*place) == id)) {
        return;
    }
    SearchIndexRecord record;
    record.match.id = id;
    record.match.name = win::Trim(StripTagPrefix(name));
    record.name = SearchableText(record.match.name);
    if (scope_ == Scope::NamesThenDescriptions) {
        record.description = SearchableText(win::Trim(description));
    }
    records_.insert(place, std::make_unique<SearchIndexRecord>(std::move(record)));
}

const SearchIndex::Matches& SearchIndex::Match(std::wstring_view keyword, Results& results) const {
    results.matches_.clear();
    if (keyword.empty()) {
        return results.matches_;
    }
    const SearchableText::Keyword normalised(win::Trim(keyword));
    Rank(&SearchIndexRecord::name, normalised, results);
    if (results.matches_.empty() && scope_ == Scope::NamesThenDescriptions) {
        Rank(&SearchIndexRecord::description, normalised, results);
    }
    return results.matches_;
}

SearchIndex::Matches SearchIndex::Match(std::wstring_view keyword) const {
    Results results;
    Match(keyword, results);
    return std::move(results.matches_);
}

std::optional<std::wstring> SearchIndex::FindExactName(std::wstring_view name) const {
    const std::wstring lowerName = win::ToLowerAscii(name);
    for (const auto& record : records_) {
        if (record->name.LowerText() == lowerName) {
            return record->match.id;
        }
    }
    return std::nullopt;
}

// Counts the hits at each position on the way, for the sort.
void SearchIndex::Rank(SearchableText SearchIndexRecord::*field,
                       const SearchableText::Keyword& keyword, Results& results) const {
    std::vector<Results::Hit>& hits = results.hits_;
    std::vector<size_t>& slots = results.slots_;
    hits.clear();
    slots.clear();
    for (const auto& record : records_) {
        if (const auto position = ((*record).*field).Find(keyword)) {
            hits.push_back({*position, &record->match});
            if (*position >= slots.size()) {
                slots.resize(*position + 1);
            }
            ++slots[*position];
        }
    }
    SortHitsByPosition(results);
}

// A stable counting sort. One typed letter finds most of the catalogue, at only a few different
// positions, and a comparison sort would then cost more than the search itself.
void SearchIndex::SortHitsByPosition(Results& results) {
    std::vector<size_t>& slots = results.slots_;
    std::exclusive_scan(slots.begin(), slots.end(), slots.begin(), size_t{0});
    results.matches_.resize(results.hits_.size());
    for (const Results::Hit& hit : results.hits_) {
        results.matches_[slots[hit.position]++] = hit.record;
    }
}

}  // namespace kitbay
