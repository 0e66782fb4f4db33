#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/locks.h"
#include "search/search_match_record.h"
#include "search/searchable_text.h"

namespace kitbay {

// The name without a leading "[label]": what follows its last ']', unless that is its first
// character.
std::wstring_view StripTagPrefix(std::wstring_view name);

// Finds tools by name, full pinyin or initials, for the search box and for the exported search
// manager. Searches may come from several threads, but none while a tool is added.
class SearchIndex {
public:
    enum class Scope {
        Names,
        // The descriptions are searched only when no name matches.
        NamesThenDescriptions,
    };

    // The records belong to the index and stay valid for as long as it lives.
    using Matches = std::vector<const SearchMatchRecord*>;

    explicit SearchIndex(Scope scope) : scope_(scope) {}

    // Ignores a tool without an id or a name, and an id that was added before.
    void AddToIndex(std::wstring_view id, std::wstring_view name,
                    std::wstring_view description = {});

    bool IsEmpty() const { return records_.empty(); }

    // The matching tools, earliest occurrence first and then by id. An empty keyword finds nothing.
    // White space around the keyword is dropped after that test, so white space alone finds every
    // tool: a caller that does not want this trims first.
    Matches Match(std::wstring_view keyword) const;

    // The id of the first tool with this name, ignoring the case of A to Z.
    std::optional<std::wstring> FindExactName(std::wstring_view name) const;

private:
    struct Hit {
        size_t position;
        const SearchMatchRecord* record;
    };

    struct SearchIndexRecord {
        SearchMatchRecord match;
        SearchableText name;
        SearchableText description;
    };

    Matches Rank(SearchableText SearchIndexRecord::*field,
                 const SearchableText::Keyword& keyword) const;
    Matches SortHitsByPosition() const;

    Scope scope_;
    // Ordered by id. Every query walks it, which a tree would make twice as slow.
    std::vector<std::unique_ptr<const SearchIndexRecord>> records_;
    // What a search works in, one search at a time. It is kept so that one letter, which finds
    // most tools, does not grow it anew each time; a moved index starts with its own.
    struct Scratch {
        Scratch() = default;
        Scratch(Scratch&&) noexcept {}
        Scratch& operator=(Scratch&&) noexcept { return *this; }

        _BaseModule::CCriticalSection lock;
        std::vector<Hit> hits;
        std::vector<size_t> slots;
    };
    mutable Scratch scratch_;
};

}  // namespace kitbay
