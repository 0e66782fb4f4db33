#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/stored_tool_list.h"
#include "catalog/tool_entry.h"
#include "core/locks.h"

namespace kitbay {

// The user's two lists, the pinned entries and "my tools", and the catalogue's hot links. Serves
// any thread. Ids are compared ignoring case.
//
// The suite's other programs keep the same lists, so a change reads them as they are stored, makes
// the change and stores the result in one turn that no other process of the suite can enter. What
// the store holds may be older than what is stored; what it writes never is.
class CEntryToolStore {
public:
    using Entries = std::vector<ToolEntry>;
    using Change = std::function<void(Entries&)>;
    // The installed list to seed with, or nothing while there is no catalogue to take it from.
    using SeedSource = std::function<std::optional<Entries>()>;

    explicit CEntryToolStore(SeedSource seeds = {}) : seeds_(std::move(seeds)) {}

    // Reads everything anew. Only the page cuts the entry list; other programs leave it whole.
    void Load(const std::wstring& catalogFolder, bool externalMode);
    // Reads both lists again as Load does, and seeds an installed list that is not stored, as the
    // first published catalogue would.
    void Refresh();
    // Fills and saves the installed list when none is stored; true when it did.
    bool SeedInstalledTools(const ToolList& myTools, bool externalMode);

    Entries GetEntries() const;
    Entries GetInstalled() const;
    std::vector<ToolLink> GetHotLinks() const;
    bool ContainsInstalled(std::wstring_view ids) const;

    // Each of these changes the list as it is stored at that moment, and stores it. A change runs
    // with both lists just read, and must not wait for anything.

    void EditInstalled(const Change& change);
    // Keeps only tools that the installed list holds, as a read would, once there is that list.
    void EditEntries(const Change& change);
    // Puts the tool at the front of the installed list unless it is there; true when it was not.
    bool EnsureInstalled(const ToolInfo& tool);
    // Takes every entry of the tool out of the installed list.
    void RemoveInstalled(std::wstring_view ids);
    // Takes the tool out of both lists.
    void ForgetTool(std::wstring_view ids);
    // Does nothing when an index lies outside the list.
    void MoveInstalled(int from, int to);

private:
    class Turn;

    // Runs `work` in a turn, with the lists read anew.
    void InTurn(const std::function<void()>& work, bool seed = true);
    // True when what is stored differs from what the store held.
    bool ReadLists(bool seed);
    void LoadEntryTools();
    void SeedLocked(Entries seeds);
    void DropEntriesNotInstalled();

    mutable _BaseModule::CCriticalSection lock_;
    SeedSource seeds_;
    StoredToolList pinned_{L"EntryTools"};
    StoredToolList installed_{L"InstalledTools"};
    Entries defaults_;
    std::vector<ToolLink> hotLinks_;
    bool externalMode_ = false;
    bool everRead_ = false;
};

// Plain edits of one list, for the changes above.

// The entry for the installed list, which has no small icon.
ToolEntry InstalledEntryOf(const ToolInfo& tool);
bool HasEntry(const CEntryToolStore::Entries& entries, std::wstring_view ids);
// Removes every entry of the tool.
void RemoveEntries(CEntryToolStore::Entries& entries, std::wstring_view ids);
// The entry at `from` ends at `to`, and those between shift by one. False when an index lies
// outside the list, or both are the same.
bool MoveEntry(CEntryToolStore::Entries& entries, int from, int to);

}  // namespace kitbay
