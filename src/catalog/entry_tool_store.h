#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/stored_tool_list.h"
#include "catalog/tool_entry.h"
#include "core/locks.h"

namespace kitbay {

// The user's two lists, the pinned entries and "my tools", and the catalogue's hot links. Each
// operation is atomic and serves any thread. Ids are compared ignoring case.
class CEntryToolStore {
public:
    // Reads everything anew. Only the page cuts the entry list; other programs leave it whole.
    void Load(const std::wstring& catalogFolder, bool externalMode);
    // Fills and saves the installed list when none was stored; true when it did.
    bool SeedInstalledTools(const ToolList& myTools, bool externalMode);

    std::vector<ToolEntry> GetEntries() const;
    std::vector<ToolEntry> GetInstalled() const;
    std::vector<ToolLink> GetHotLinks() const;
    bool ContainsInstalled(std::wstring_view ids) const;

    // These edit and save in one step, so that a reload on another thread cannot undo the edit.

    // Puts the tool at the front of the installed list unless it is there; true when it was not.
    bool EnsureInstalled(const ToolInfo& tool);
    // Takes the tool out of both lists.
    void ForgetTool(std::wstring_view ids);
    // Makes these the entry list.
    void ReplaceEntries(std::vector<ToolEntry> entries);
    // Does nothing when an index lies outside the list.
    void MoveInstalled(int from, int to);

    // These leave the saving to the caller.

    void RemoveEntry(std::wstring_view ids);
    void AddInstalled(const ToolInfo& tool);
    void RemoveInstalled(std::wstring_view ids);

    void SaveEntryTools() const;
    void SaveInstalledTools() const;

private:
    void LoadInstalledTools() { installed_.Load(); }
    void LoadEntryTools(std::vector<ToolEntry> defaults, bool externalMode);
    void DropEntriesNotInstalled();

    mutable _BaseModule::CCriticalSection lock_;
    StoredToolList pinned_{L"EntryTools"};
    StoredToolList installed_{L"InstalledTools"};
    std::vector<ToolLink> hotLinks_;
};

}  // namespace kitbay
