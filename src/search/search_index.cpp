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

SearchIndex::Matches SearchIndex::Match(std::wstring_view keyword) const {
    if (keyword.empty()) {
        return {};
    }
    const SearchableText::Keyword normalised(win::Trim(keyword));
    const _BaseModule::CAutoLocker lock(scratch_.lock);
    Matches matches = Rank(&SearchIndexRecord::name, normalised);
    if (matches.empty() && scope_ == Scope::NamesThenDescriptions) {
        matches = Rank(&SearchIndexRecord::description, normalised);
    }
    return matches;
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

SearchIndex::Matches SearchIndex::Rank(SearchableText SearchIndexRecord::*field,
                                       const SearchableText::Keyword& keyword) const {
    scratch_.hits.clear();
    for (const auto& record : records_) {
        if (const auto position = ((*record).*field).Find(keyword)) {
            scratch_.hits.push_back({*position, &record->match});
        }
    }
    return SortHitsByPosition();
}

// A stable counting sort. One typed letter finds most of the catalogue, at only a few different
// positions, and a comparison sort would then cost more than the search itself.
SearchIndex::Matches SearchIndex::SortHitsByPosition() const {
    if (scratch_.hits.empty()) {
        return {};
    }
    scratch_.slots.assign(std::ranges::max(scratch_.hits, {}, &Hit::position).position + 1, 0);
    for (const Hit& hit : scratch_.hits) {
        ++scratch_.slots[hit.position];
    }
    std::exclusive_scan(scratch_.slots.begin(), scratch_.slots.end(), scratch_.slots.begin(),
                        size_t{0});

    Matches sorted(scratch_.hits.size());
    for (const Hit& hit : scratch_.hits) {
        sorted[scratch_.slots[hit.position]++] = hit.record;
    }
    return sorted;
}

}  // namespace kitbay
