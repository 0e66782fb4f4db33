#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_match_record.h"
#include "search/searchable_text.h"

namespace kitbay {

// The name without a leading "[label]": what follows its last ']', unless that is its first
// character.
std::wstring_view StripTagPrefix(std::wstring_view name);

// Finds tools by name, full pinyin or initials, for the search box and for the exported search
// manager. Searches may come from several threads, each with its own results, but none while a
// tool is added.
class SearchIndex {
public:
    enum class Scope {
        Names,
        // The descriptions are searched only when no name matches.
        NamesThenDescriptions,
    };

    // The records belong to the index and stay valid for as long as it lives.
    using Matches = std::vector<const SearchMatchRecord*>;

    // What a search works in and answers. A caller that keeps it from one search to the next
    // spares each search the allocations: one letter finds most tools.
    class Results {
        friend class SearchIndex;

        struct Hit {
            size_t position;
            const SearchMatchRecord* record;
        };

        std::vector<Hit> hits_;      // in index order
        std::vector<size_t> slots_;  // for each position: its hits, then where the next one goes
        Matches matches_;
    };

    explicit SearchIndex(Scope scope) : scope_(scope) {}

    // Ignores a tool without an id or a name, and an id that was added before.
    void AddToIndex(std::wstring_view id, std::wstring_view name,
                    std::wstring_view description = {});

    bool IsEmpty() const { return records_.empty(); }

    // The matching tools, earliest occurrence first and then by id. An empty keyword finds nothing.
    // White space around the keyword is dropped after that test, so white space alone finds every
    // tool: a caller that does not want this trims first. The answer lasts until the next search
    // with the same results.
    const Matches& Match(std::wstring_view keyword, Results& results) const;
    // The same, with results of its own.
    Matches Match(std::wstring_view keyword) const;

    // The id of the first tool with this name, ignoring the case of A to Z.
    std::optional<std::wstring> FindExactName(std::wstring_view name) const;

private:
    struct SearchIndexRecord {
        SearchMatchRecord match;
        SearchableText name;
        SearchableText description;
    };

    void Rank(SearchableText SearchIndexRecord::*field, const SearchableText::Keyword& keyword,
              Results& results) const;
    static void SortHitsByPosition(Results& results);

    Scope scope_;
    // Ordered by id. Every query walks it, which a tree would make twice as slow.
    std::vector<std::unique_ptr<const SearchIndexRecord>> records_;
};

}  // namespace kitbay
