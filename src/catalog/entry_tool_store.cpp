#include "catalog/entry_tool_store.h"

#include <algorithm>

#include "catalog/main_catalog_file.h"
#include "catalog/tool_file.h"
#include "catalog/user_lists_lock.h"
#include "core/module_state.h"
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

// This process's threads take turns first, and then the process takes its turn with the others.
class CEntryToolStore::Turn {
public:
    explicit Turn(CEntryToolStore& store) : inProcess_(store.lock_) {}

private:
    CAutoLocker inProcess_;
    UserListsLock acrossProcesses_;
};

void CEntryToolStore::Load(const std::wstring& catalogFolder, bool externalMode) {
    const MainCatalogFile mainFile(catalogFolder);
    std::vector<ToolEntry> defaults = mainFile.LoadDefaultEntries();
    std::vector<ToolLink> hotLinks = mainFile.LoadHotLinks();
    const CAutoLocker lock(lock_);
    defaults_ = std::move(defaults);
    hotLinks_ = std::move(hotLinks);
    externalMode_ = externalMode;
    InTurn([] {}, false);
}

void CEntryToolStore::Refresh() {
    InTurn([] {});
}

void CEntryToolStore::InTurn(const std::function<void()>& work, bool seed) {
    bool changedElsewhere = false;
    {
        const Turn turn(*this);
        changedElsewhere = ReadLists(seed);
        work();
    }
    if (changedElsewhere) {
        Services().OnListsChangedElsewhere();
    }
}

bool CEntryToolStore::ReadLists(bool seed) {
    const Entries installedBefore = installed_.entries;
    const Entries pinnedBefore = pinned_.entries;
    installed_.Load();
    LoadEntryTools();
    // At start-up the first published catalogue seeds a list that is not stored; later there is
    // one.
    if (seed && seeds_ && installed_.GetState() == State::Missing) {
        if (std::optional<Entries> seeds = seeds_()) {
            SeedLocked(std::move(*seeds));
        }
    }
    const bool changed = installed_.entries != installedBefore || pinned_.entries != pinnedBefore;
    return std::exchange(everRead_, true) && changed;
}

void CEntryToolStore::LoadEntryTools() {
    pinned_.Load();
    const bool stored = pinned_.GetState() == State::Read;
    if (stored) {
        std::erase_if(pinned_.entries,
                      [](const ToolEntry& entry) { return IsHiddenByAdministrator(entry.Ids); });
    } else {
        pinned_.entries = defaults_;
    }
    if (installed_.GetState() == State::Read) {
        DropEntriesNotInstalled();
    }
    if (stored && !externalMode_ && pinned_.entries.size() > kMaxStoredEntries) {
        pinned_.entries.resize(kMaxStoredEntries);
        pinned_.Save();
    }
}

void CEntryToolStore::DropEntriesNotInstalled() {
    std::erase_if(pinned_.entries,
                  [this](const ToolEntry& entry) { return !installed_.Contains(entry.Ids); });
}

bool CEntryToolStore::SeedInstalledTools(const ToolList& myTools, bool externalMode) {
    const CAutoLocker lock(lock_);
    externalMode_ = externalMode;
    bool seeded = false;
    InTurn(
        [&] {
            seeded = installed_.GetState() == State::Missing;
            if (seeded) {
                SeedLocked(EntriesOf(myTools));
            }
        },
        false);
    return seeded;
}

void CEntryToolStore::SeedLocked(Entries seeds) {
    installed_.Seed(std::move(seeds));
    // With a page, the entry strip sees to this.
    if (externalMode_) {
        DropEntriesNotInstalled();
        pinned_.Save();
    }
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

void CEntryToolStore::EditInstalled(const Change& change) {
    InTurn([&] {
        change(installed_.entries);
        installed_.Save();
    });
}

void CEntryToolStore::EditEntries(const Change& change) {
    InTurn([&] {
        change(pinned_.entries);
        // A pin of a tool that the user's list lacks would only last until the next read.
        if (installed_.GetState() == State::Read) {
            DropEntriesNotInstalled();
        }
        pinned_.Save();
    });
}

bool CEntryToolStore::EnsureInstalled(const ToolInfo& tool) {
    bool added = false;
    EditInstalled([&](Entries& entries) {
        added = !HasEntry(entries, tool.IDS);
        if (added) {
            entries.insert(entries.begin(), InstalledEntryOf(tool));
        }
    });
    return added;
}

void CEntryToolStore::RemoveInstalled(std::wstring_view ids) {
    EditInstalled([&](Entries& entries) { RemoveEntries(entries, ids); });
}

void CEntryToolStore::ForgetTool(std::wstring_view ids) {
    InTurn([&] {
        RemoveEntries(pinned_.entries, ids);
        pinned_.Save();
        RemoveEntries(installed_.entries, ids);
        installed_.Save();
    });
}

void CEntryToolStore::MoveInstalled(int from, int to) {
    InTurn([&] {
        if (MoveEntry(installed_.entries, from, to)) {
            installed_.Save();
        }
    });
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
