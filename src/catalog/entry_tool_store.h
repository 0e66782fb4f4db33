#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// How a change to put a tool on the installed list went.
enum class Listing {
    Added,
    AlreadyListed,
    // Nothing was stored: another process kept its turn too long, or the list could not be written.
    NotStored,
};

// The user's two lists, the pinned entries and "my tools", and the catalogue's hot links. Serves
// any thread. Ids are compared ignoring case.
//
// The suite's other programs keep the same lists, so a change reads them as they are stored, makes
// the change and stores the result in one turn that no other process of the suite can enter. What
// the store holds may be older than what is stored; what it writes never is. A change that cannot
// have its turn, or whose write fails, leaves the lists as they are stored, says so, and asks the
// pages to show them so.
class CEntryToolStore {
public:
    using Entries = std::vector<ToolEntry>;
    using Change = std::function<void(Entries&)>;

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
    // when it did. From then on every turn that finds no list stored seeds it so; without its turn,
    // or when the seed cannot be written, the next change does it.
    bool SeedInstalledTools(const ToolList& myTools, bool externalMode);
    // Whether a change could be stored now: the turn comes within the usual wait, and this process
    // may write the lists. For a caller that must know before it does what cannot be undone;
    // nothing is written, and the turn is let go at once, so the change may still have to wait.
    bool CanStore() const;

    Entries GetEntries() const;
    Entries GetInstalled() const;
    std::vector<ToolLink> GetHotLinks() const;
    bool ContainsInstalled(std::wstring_view ids) const;
    // Whether the installed list held the tool when it was read before the published catalogue.
    // A tool that came later may be one that catalogue has not seen yet.
    bool WasInstalledAtLoad(std::wstring_view ids) const;

    // Each of these changes the list as it is stored at that moment, and stores it; false, or
    // NotStored, when it could not have its turn or its write failed, and then nothing changed. A
    // change runs with both lists just read, and must not wait for anything. An installed list that
    // is not stored, or not in a form that can be read, is met as at start-up: empty, and seeded
    // from the published catalogue.

    bool EditInstalled(const Change& change, DWORD longestWaitMs = kTurnWaitMs);
    // Keeps only tools that the installed list holds, as a read would, once there is that list.
    bool EditEntries(const Change& change);
    // Puts the tool at the front of the installed list unless it is there.
    Listing EnsureInstalled(const ToolInfo& tool, DWORD longestWaitMs = kTurnWaitMs);
    // Takes every entry of the tool out of the installed list. Waits longer for its turn where
    // what came before cannot be undone.
    bool RemoveInstalled(std::wstring_view ids, DWORD longestWaitMs = kTurnWaitMs);
    // Takes the tool out of both lists.
    bool ForgetTool(std::wstring_view ids, DWORD longestWaitMs = kTurnWaitMs);

    // How long a change waits for its turn at most.
    static constexpr DWORD kTurnWaitMs = 5000;
    // Once what came before cannot be taken back, such as a tool that has left the machine or an
    // install under way, its lists wait on this long to follow.
    static constexpr DWORD kLongTurnWaitMs = 60'000;

private:
    // What a turn's work answers: whether all it wrote was written.
    using Work = std::function<bool()>;
    struct TurnOutcome {
        bool stored = false;
        // What is stored now differs from what the store held before the turn.
        bool news = false;
    };

    // Runs `work` in a turn, with the lists read anew, and reads them again when it fails.
    TurnOutcome TakeTurn(const Work& work, DWORD longestWaitMs = kTurnWaitMs);
    // The same, and has the pages follow what is stored when that is news or the work failed;
    // true when the work was stored.
    bool InTurn(const Work& work, DWORD longestWaitMs = kTurnWaitMs);
    // True when what is stored differs from what the store held.
    bool ReadLists();
    void LoadEntryTools();
    bool IsSeedDue() const;
    // False when a due seed could not be written.
    bool SeedIfDue();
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
