#pragma once

#include <string_view>
#include <vector>

#include "catalog/tool_entry.h"

namespace kitbay {

// A list of entries, kept as XML text in one value of the module's registry key.
class StoredToolList {
public:
    enum class State {
        Read,
        // Nothing is stored, or nothing that is XML.
        Missing,
        // There is no XML reader to say what is stored, so the value is never written over.
        Unknown,
    };

    explicit StoredToolList(const wchar_t* valueName) : valueName_(valueName) {}

    // Takes what is stored. When nothing readable is, the list is empty, as it is at start-up.
    void Load();
    // True when what is stored is the entries: written now, or already so.
    [[nodiscard]] bool Save();
    // Whether a save could write now, as this process's rights and what it knows of the list say.
    // Like a save, it makes the key when it is missing; it writes no value.
    bool CanSave() const;
    State GetState() const { return state_; }

    bool Contains(std::wstring_view ids) const;

    std::vector<ToolEntry> entries;

private:
    const wchar_t* valueName_;
    State state_ = State::Unknown;
    // What the last read found or the last write stored.
    std::vector<ToolEntry> stored_;
};

}  // namespace kitbay
