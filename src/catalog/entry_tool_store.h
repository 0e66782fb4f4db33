#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/lists_writer.h"
#include "catalog/stored_tool_list.h"
#include "catalog/tool_entry.h"
#include "core/locks.h"

namespace kitbay {

// Why the lists are read.
enum class ListsPurpose {
    // To change them, or show them.
    Use,
    // Only to answer a question: nothing is written.
    Query,
};

// The user's two lists, the pinned entries and "my tools", and the catalogue's hot links. Serves
// any thread. Ids are compared ignoring case.
//
// The suite's other programs keep the same lists, so a change reads them as they are stored, makes
// the change and stores the result in one turn that no other process of the suite can enter. The
// changes of this process wait in one line for that turn, on a thread of their own, and what the
// store answers shows each of them from the moment it was made: the lists as last read, with the
// changes that are on their way made again over them. What is written is never older than what is
// stored. A change that is refused, because the turn refuses this process or the lists may not be
// written, leaves the lists as they are stored, says so, and asks the pages to show them so.
class CEntryToolStore {
public:
    using Entries = std::vector<ToolEntry>;
    using Change = std::function<void(Entries&)>;

    CEntryToolStore() = default;
    CEntryToolStore(const CEntryToolStore&) = delete;
    CEntryToolStore& operator=(const CEntryToolStore&) = delete;
    // What has not begun is taken out of the line, and what has, waited for.
    ~CEntryToolStore();

    // Reads everything anew, as a new store would, before a catalogue is read: a list that is not
    // stored, or not readable, is empty. Only the page cuts the entry list; other programs, and a
    // query, leave it whole. Answers the installed list as read, for the catalogue that follows.
    Entries Load(const std::wstring& catalogFolder, bool externalMode,
                 ListsPurpose purpose = ListsPurpose::Use);
    // The catalogue read after a load is published: `installedAtLoad` is what that load read.
    void OnCatalogPublished(Entries installedAtLoad);
    // Reads both lists again, and writes nothing: an installed list that is no longer stored is
    // empty until the next change seeds it.
    void Refresh();
    // Fills and saves the installed list when none is stored, once a catalogue is published; true
    // when one was due, which the store shows at once. From then on every turn that finds no list
    // stored seeds it so, also after a later load.
    bool SeedInstalledTools(const ToolList& myTools, bool externalMode);
    // Whether a change could be stored now: the turn comes within the usual wait, and this process
    // may write the lists. For a caller that must know before it does what cannot be undone;
    // nothing is written, and the turn is let go at once, so the change may still have to wait.
    bool CanStore() const;

    Entries GetEntries() const;
    Entries GetInstalled() const;
    std::vector<ToolLink> GetHotLinks() const;
    bool ContainsInstalled(std::wstring_view ids) const;
    // Whether either list holds the tool, so that its removal changes them.
    bool HoldsTool(std::wstring_view ids) const;
    // Whether the installed list held the tool when it was read before the published catalogue.
    // A tool that came later may be one that catalogue has not seen yet.
    bool WasInstalledAtLoad(std::wstring_view ids) const;

    // Each of these changes the lists as they are stored when its turn comes, and stores them. A
    // change is made again over every read until then, so it must depend on nothing but the
    // entries, and must not wait for anything. An installed list that is not stored, or not in a
    // form that can be read, is met as at start-up: empty, and seeded from the published catalogue.

    // `first` runs in the same turn, before the change, once the lists may be written.
    ListChange EditInstalled(Change change, std::function<void()> first = {});
    // Keeps only tools that the installed list holds, as a read would, once there is that list.
    ListChange EditEntries(Change change);
    // Puts the tool at the front of the installed list unless it is there.
    ListChange EnsureInstalled(const ToolInfo& tool);
    // Takes every entry of the tool out of the installed list.
    ListChange RemoveInstalled(std::wstring_view ids);
    // Takes the tool out of both lists. `first` is for what must not happen unless they change
    // too. Unlike the others, it shows only once it is stored: until then the tool is being
    // removed, and every view shows it so.
    ListChange ForgetTool(std::wstring_view ids, std::function<void()> first = {});
    // Takes a change that has not begun out of the line, and settles it as not stored. False once
    // it has begun, or ended.
    bool Withdraw(const ListChange& change);

    // How long a change waits for its turn, where the caller cannot wait longer.
    static constexpr DWORD kTurnWaitMs = 5000;

private:
    struct Pending;

    // Puts a change of the two lists in line and, when it is `shown`, makes it at once over what
    // the store holds.
    ListChange Queue(std::function<void()> change, std::function<void()> first = {},
                     bool shown = true);
    // With the turn held.
    void CarryOut(const std::shared_ptr<Pending>& pending);
    void Refuse(const std::shared_ptr<Pending>& pending);
    // Settles a change that has left the line, and has the pages follow where they must. It no
    // longer needs the store.
    static void Settle(const Pending& pending, bool stored, bool news);
    // True when the lists differ from what the store held.
    bool ReadLists();
    // What is stored, without the changes that are on their way.
    void ReadStored();
    void MakePendingChanges();
    void LoadEntryTools();
    bool IsSeedDue() const;
    // False when a due seed could not be written.
    bool SeedIfDue();
    // Stores what a change made of the lists read before it.
    [[nodiscard]] bool StoreChanged(const Entries& installedBefore, const Entries& pinnedBefore);
    [[nodiscard]] bool SaveInstalled();
    void DropEntriesNotInstalled();

    mutable _BaseModule::CCriticalSection lock_;
    StoredToolList pinned_{L"EntryTools"};
    StoredToolList installed_{L"InstalledTools"};
    Entries installedAtLoad_;
    Entries defaults_;
    std::vector<ToolLink> hotLinks_;
    bool externalMode_ = false;
    bool everRead_ = false;
    // What the published catalogue seeds the installed list with whenever a turn finds none stored.
    std::optional<Entries> seeds_;
    bool seededInTurn_ = false;
    // The changes on their way, in the order of the line.
    std::vector<std::shared_ptr<Pending>> pending_;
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
