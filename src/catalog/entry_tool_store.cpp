#include "catalog/entry_tool_store.h"

#include <algorithm>

#include "catalog/main_catalog_file.h"
#include "catalog/tool_file.h"
#include "catalog/user_lists_lock.h"
#include "core/module_state.h"
#include "core/suite_registry.h"
#include "win/strings.h"

namespace kitbay {
namespace {

using _BaseModule::CAutoLocker;
using State = StoredToolList::State;

constexpr size_t kMaxStoredEntries = 6;

CEntryToolStore::Entries EntriesOf(const ToolList& tools) {
    CEntryToolStore::Entries entries;
    for (const ToolInfo* tool : tools) {
        if (tool) {
            entries.push_back(ToolEntry::Of(*tool));
        }
    }
    return entries;
}

auto HasIds(std::wstring_view ids) {
    return [ids](const ToolEntry& entry) { return win::EqualsNoCase(entry.Ids, ids); };
}

}  // namespace

CEntryToolStore::Entries CEntryToolStore::Load(const std::wstring& catalogFolder, bool externalMode,
                                               ListsPurpose purpose) {
    const MainCatalogFile mainFile(catalogFolder);
    std::vector<ToolEntry> defaults = mainFile.LoadDefaultEntries();
    std::vector<ToolLink> hotLinks = mainFile.LoadHotLinks();
    Entries installed;
    {
        const CAutoLocker lock(lock_);
        defaults_ = std::move(defaults);
        hotLinks_ = std::move(hotLinks);
        externalMode_ = externalMode;
        // The seeds are the page's catalogue's, and outlast a question.
        if (purpose == ListsPurpose::Use) {
            seeds_.reset();
        }
        // What another program removed must not come back from what this one read before.
        installed_.entries.clear();
        pinned_.entries.clear();
        ReadLists();
        installed = installed_.entries;
        if (purpose == ListsPurpose::Query || externalMode_ || pinned_.GetState() != State::Read ||
            pinned_.entries.size() <= kMaxStoredEntries) {
            return installed;
        }
    }
    // The page's cut is a change like any other.
    InTurn([this] {
        if (pinned_.GetState() != State::Read || pinned_.entries.size() <= kMaxStoredEntries) {
            return true;
        }
        pinned_.entries.resize(kMaxStoredEntries);
        return pinned_.Save();
    });
    return installed;
}

void CEntryToolStore::OnCatalogPublished(Entries installedAtLoad) {
    const CAutoLocker lock(lock_);
    installedAtLoad_ = std::move(installedAtLoad);
}

void CEntryToolStore::Refresh() {
    // A follow only reads: a list that another program deleted, perhaps with the whole suite's
    // key, is seeded by the next change, as at start-up, and not made again by a page at rest.
    bool changed = false;
    {
        const CAutoLocker lock(lock_);
        changed = ReadLists();
    }
    if (changed) {
        Services().OnListsChangedElsewhere();
    }
}

// One process of the suite has the turn at a time, and within it one thread. The threads of a
// process take the turn before its lock, so that a thread with windows waits only where it serves
// what is sent to them.
CEntryToolStore::TurnOutcome CEntryToolStore::TakeTurn(const Work& work, DWORD longestWaitMs) {
    const UserListsLock turn(longestWaitMs);
    if (!turn.IsHeld()) {
        return {};
    }
    const CAutoLocker lock(lock_);
    bool news = ReadLists();
    const bool stored = SeedIfDue() && work();
    // A seed that waited for this turn is news to the pages too.
    news = news || seededInTurn_;
    // What was not written is not held either.
    if (!stored) {
        ReadLists();
    }
    return {stored, news};
}

bool CEntryToolStore::InTurn(const Work& work, DWORD longestWaitMs) {
    const TurnOutcome outcome = TakeTurn(work, longestWaitMs);
    // What is shown must not keep a change that was not stored.
    if (outcome.news || !outcome.stored) {
        Services().OnListsChangedElsewhere();
    }
    return outcome.stored;
}

bool CEntryToolStore::ReadLists() {
    const Entries installedBefore = installed_.entries;
    const Entries pinnedBefore = pinned_.entries;
    installed_.Load();
    LoadEntryTools();
    const bool changed = installed_.entries != installedBefore || pinned_.entries != pinnedBefore;
    return std::exchange(everRead_, true) && changed;
}

void CEntryToolStore::LoadEntryTools() {
    pinned_.Load();
    if (pinned_.GetState() == State::Read) {
        std::erase_if(pinned_.entries,
                      [](const ToolEntry& entry) { return IsHiddenByAdministrator(entry.Ids); });
    } else {
        pinned_.entries = defaults_;
    }
    if (installed_.GetState() == State::Read) {
        DropEntriesNotInstalled();
    }
}

void CEntryToolStore::DropEntriesNotInstalled() {
    std::erase_if(pinned_.entries,
                  [this](const ToolEntry& entry) { return !installed_.Contains(entry.Ids); });
}

bool CEntryToolStore::SeedInstalledTools(const ToolList& myTools, bool externalMode) {
    {
        const CAutoLocker lock(lock_);
        externalMode_ = externalMode;
        seeds_ = EntriesOf(myTools);
        // What the load found stored is the list; only a list that it did not find is seeded.
        if (!IsSeedDue()) {
            return false;
        }
    }
    bool seeded = false;
    InTurn([&] {
        seeded = seededInTurn_;
        return true;
    });
    return seeded;
}

bool CEntryToolStore::IsSeedDue() const {
    return seeds_ && installed_.GetState() == State::Missing;
}

// As at start-up, where a published catalogue seeds a list that is not stored: so every process
// meets a list that another program deleted in the same way, and none writes back what it read
// before.
bool CEntryToolStore::SeedIfDue() {
    seededInTurn_ = false;
    if (!IsSeedDue()) {
        return true;
    }
    installed_.entries = *seeds_;
    if (!installed_.Save()) {
        return false;
    }
    seededInTurn_ = true;
    // With a page, the entry strip sees to this.
    if (!externalMode_) {
        return true;
    }
    DropEntriesNotInstalled();
    return pinned_.Save();
}

bool CEntryToolStore::CanStore() const {
    const UserListsLock turn;
    const CAutoLocker lock(lock_);
    return turn.IsHeld() && installed_.CanSave();
}

CEntryToolStore::Entries CEntryToolStore::GetEntries() const {
    const CAutoLocker lock(lock_);
    return pinned_.entries;
}

CEntryToolStore::Entries CEntryToolStore::GetInstalled() const {
    const CAutoLocker lock(lock_);
    return installed_.entries;
}

std::vector<ToolLink> CEntryToolStore::GetHotLinks() const {
    const CAutoLocker lock(lock_);
    return hotLinks_;
}

bool CEntryToolStore::ContainsInstalled(std::wstring_view ids) const {
    const CAutoLocker lock(lock_);
    return installed_.Contains(ids);
}

bool CEntryToolStore::WasInstalledAtLoad(std::wstring_view ids) const {
    const CAutoLocker lock(lock_);
    return HasEntry(installedAtLoad_, ids);
}

bool CEntryToolStore::EditInstalled(const Change& change, DWORD longestWaitMs) {
    return InTurn(
        [&] {
            change(installed_.entries);
            return SaveInstalled();
        },
        longestWaitMs);
}

// Nothing empty is written over a list that is not stored, which the catalogue is to seed, or that
// is stored in a form that cannot be read: a read finds it empty already.
bool CEntryToolStore::SaveInstalled() {
    if (installed_.GetState() == State::Missing && installed_.entries.empty()) {
        return true;
    }
    return installed_.Save();
}

bool CEntryToolStore::EditEntries(const Change& change) {
    return InTurn([&] {
        change(pinned_.entries);
        // A pin of a tool that the user's list lacks would only last until the next read.
        if (installed_.GetState() == State::Read) {
            DropEntriesNotInstalled();
        }
        return pinned_.Save();
    });
}

Listing CEntryToolStore::EnsureInstalled(const ToolInfo& tool, DWORD longestWaitMs) {
    bool added = false;
    const bool stored = EditInstalled(
        [&](Entries& entries) {
            added = !HasEntry(entries, tool.IDS);
            if (added) {
                entries.insert(entries.begin(), InstalledEntryOf(tool));
            }
        },
        longestWaitMs);
    if (!stored) {
        return Listing::NotStored;
    }
    return added ? Listing::Added : Listing::AlreadyListed;
}

bool CEntryToolStore::RemoveInstalled(std::wstring_view ids, DWORD longestWaitMs) {
    return EditInstalled([&](Entries& entries) { RemoveEntries(entries, ids); }, longestWaitMs);
}

bool CEntryToolStore::ForgetTool(std::wstring_view ids, DWORD longestWaitMs) {
    return InTurn(
        [&] {
            RemoveEntries(pinned_.entries, ids);
            RemoveEntries(installed_.entries, ids);
            // The installed list first: once the tool is off a stored one, every read drops its
            // pin too, so a pin that could not be written away still counts as gone.
            return SaveInstalled() && (pinned_.Save() || installed_.GetState() == State::Read);
        },
        longestWaitMs);
}

ToolEntry InstalledEntryOf(const ToolInfo& tool) {
    ToolEntry entry = ToolEntry::Of(tool);
    entry.SmallIcon.clear();
    return entry;
}

bool HasEntry(const CEntryToolStore::Entries& entries, std::wstring_view ids) {
    return std::ranges::any_of(entries, HasIds(ids));
}

void RemoveEntries(CEntryToolStore::Entries& entries, std::wstring_view ids) {
    std::erase_if(entries, HasIds(ids));
}

bool MoveEntry(CEntryToolStore::Entries& entries, int from, int to) {
    if (from == to || std::min(from, to) < 0 || std::max(from, to) >= std::ssize(entries)) {
        return false;
    }
    ToolEntry moved = std::move(entries[from]);
    entries.erase(entries.begin() + from);
    entries.insert(entries.begin() + to, std::move(moved));
    return true;
}

}  // namespace kitbay
