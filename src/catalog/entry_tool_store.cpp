#include "catalog/entry_tool_store.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "catalog/lists_writer.h"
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

struct CEntryToolStore::Pending {
    std::function<void()> change;
    std::function<void()> first;
    bool shown;
    ListChange fate;
    std::shared_ptr<ListsWriter::Ticket> ticket;
};

CEntryToolStore::~CEntryToolStore() {
    for (;;) {
        std::optional<ListChange> next;
        {
            const CAutoLocker lock(lock_);
            if (pending_.empty()) {
                return;
            }
            next = pending_.front()->fate;
        }
        if (!Withdraw(*next)) {
            next->Wait(INFINITE);
        }
    }
}

CEntryToolStore::Entries CEntryToolStore::Load(const std::wstring& catalogFolder, bool externalMode,
                                               ListsPurpose purpose) {
    const MainCatalogFile mainFile(catalogFolder);
    std::vector<ToolEntry> defaults = mainFile.LoadDefaultEntries();
    std::vector<ToolLink> hotLinks = mainFile.LoadHotLinks();
    const CAutoLocker lock(lock_);
    defaults_ = std::move(defaults);
    hotLinks_ = std::move(hotLinks);
    externalMode_ = externalMode;
    // What another program removed must not come back from what this one read before. The seeds
    // stay those of the last published catalogue, so that every process meets a list that was
    // deleted in the same way, whenever it reloads.
    installed_.entries.clear();
    pinned_.entries.clear();
    ReadLists();
    Entries installed = installed_.entries;
    if (purpose == ListsPurpose::Use && !externalMode_ && pinned_.GetState() == State::Read &&
        pinned_.entries.size() > kMaxStoredEntries) {
        // The page's cut is a change like any other.
        Queue([this] {
            if (pinned_.GetState() == State::Read && pinned_.entries.size() > kMaxStoredEntries) {
                pinned_.entries.resize(kMaxStoredEntries);
            }
        });
    }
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

ListChange CEntryToolStore::Queue(std::function<void()> change, std::function<void()> first,
                                  bool shown) {
    auto pending = std::make_shared<Pending>(Pending{.change = std::move(change),
                                                     .first = std::move(first),
                                                     .shown = shown,
                                                     .fate = ListChange(),
                                                     .ticket = nullptr});
    {
        const CAutoLocker lock(lock_);
        pending_.push_back(pending);
        if (shown) {
            pending->change();
        }
    }
    // Without the lock, since the change may be carried out at once. Until the ticket is kept, the
    // change cannot be withdrawn. The change holds its ticket, so the ticket's job must not hold
    // the change: the store's list of changes on their way does.
    const std::weak_ptr<Pending> weak = pending;
    const auto step = [this, weak](void (CEntryToolStore::*next)(const std::shared_ptr<Pending>&)) {
        return [this, weak, next] {
            if (const std::shared_ptr<Pending> held = weak.lock()) {
                (this->*next)(held);
            }
        };
    };
    std::shared_ptr<ListsWriter::Ticket> ticket = ListsWriter::Instance().Queue(
        {.inTurn = step(&CEntryToolStore::CarryOut), .refused = step(&CEntryToolStore::Refuse)});
    const CAutoLocker lock(lock_);
    pending->ticket = std::move(ticket);
    return pending->fate;
}

// One process of the suite has the turn at a time, and within it one thread, the writer's.
void CEntryToolStore::CarryOut(const std::shared_ptr<Pending>& pending) {
    if (pending->first) {
        bool mayWrite = false;
        {
            const CAutoLocker lock(lock_);
            mayWrite = installed_.CanSave();
        }
        if (!mayWrite) {
            Refuse(pending);
            return;
        }
        // Outside the lock, so that the pages can read the lists meanwhile; the turn keeps out
        // every other writer of the suite.
        pending->first();
    }
    bool stored = false;
    bool news = false;
    {
        const CAutoLocker lock(lock_);
        std::erase(pending_, pending);
        const Entries installedShown = installed_.entries;
        const Entries pinnedShown = pinned_.entries;
        ReadStored();
        if (SeedIfDue()) {
            const Entries installedRead = installed_.entries;
            const Entries pinnedRead = pinned_.entries;
            pending->change();
            stored = StoreChanged(installedRead, pinnedRead);
        }
        // What was not written is not held either.
        if (!stored) {
            ReadStored();
        }
        MakePendingChanges();
        // What another program stored meanwhile, or a seed that waited for this turn.
        news =
            installed_.entries != installedShown || pinned_.entries != pinnedShown || seededInTurn_;
    }
    Settle(*pending, stored, news);
}

void CEntryToolStore::Refuse(const std::shared_ptr<Pending>& pending) {
    {
        const CAutoLocker lock(lock_);
        std::erase(pending_, pending);
        ReadLists();
    }
    Settle(*pending, false, true);
}

bool CEntryToolStore::Withdraw(const ListChange& change) {
    std::shared_ptr<Pending> pending;
    {
        const CAutoLocker lock(lock_);
        const auto found = std::ranges::find_if(
            pending_, [&](const auto& each) { return each->fate.IsSameAs(change); });
        if (found == pending_.end() || !ListsWriter::Instance().Withdraw((*found)->ticket)) {
            return false;
        }
        pending = *found;
        pending_.erase(found);
        ReadLists();
    }
    Settle(*pending, false, true);
    return true;
}

void CEntryToolStore::Settle(const Pending& pending, bool stored, bool news) {
    // What is shown must not keep a change that was not stored.
    if (news || !stored) {
        Services().OnListsChangedElsewhere();
    }
    pending.fate.Settle(stored);
}

bool CEntryToolStore::ReadLists() {
    const Entries installedBefore = installed_.entries;
    const Entries pinnedBefore = pinned_.entries;
    ReadStored();
    MakePendingChanges();
    const bool changed = installed_.entries != installedBefore || pinned_.entries != pinnedBefore;
    return std::exchange(everRead_, true) && changed;
}

void CEntryToolStore::ReadStored() {
    installed_.Load();
    LoadEntryTools();
}

void CEntryToolStore::MakePendingChanges() {
    for (const auto& pending : pending_) {
        if (pending->shown) {
            pending->change();
        }
    }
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
    const CAutoLocker lock(lock_);
    externalMode_ = externalMode;
    seeds_ = EntriesOf(myTools);
    // What the load found stored is the list; only a list that it did not find is seeded.
    if (!IsSeedDue()) {
        return false;
    }
    // Shown at once, and stored by the turn, which seeds whatever it finds due.
    Queue([this] {
        if (IsSeedDue() && installed_.entries.empty()) {
            installed_.entries = *seeds_;
        }
    });
    return true;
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

bool CEntryToolStore::StoreChanged(const Entries& installedBefore, const Entries& pinnedBefore) {
    if (installed_.entries != installedBefore && !SaveInstalled()) {
        return false;
    }
    if (pinned_.entries == pinnedBefore || pinned_.Save()) {
        return true;
    }
    // Once a tool is off a stored installed list every read drops its pin too, so a pin that could
    // not be written away still counts as gone.
    return installed_.GetState() == State::Read &&
           std::ranges::all_of(pinnedBefore,
                               [this](const ToolEntry& entry) {
                                   return HasEntry(pinned_.entries, entry.Ids) ||
                                          !installed_.Contains(entry.Ids);
                               }) &&
           std::ranges::all_of(pinned_.entries, [&](const ToolEntry& entry) {
               return HasEntry(pinnedBefore, entry.Ids);
           });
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

bool CEntryToolStore::HoldsTool(std::wstring_view ids) const {
    const CAutoLocker lock(lock_);
    return installed_.Contains(ids) || HasEntry(pinned_.entries, ids);
}

bool CEntryToolStore::WasInstalledAtLoad(std::wstring_view ids) const {
    const CAutoLocker lock(lock_);
    return HasEntry(installedAtLoad_, ids);
}

ListChange CEntryToolStore::EditInstalled(Change change, std::function<void()> first) {
    return Queue([this, change = std::move(change)] { change(installed_.entries); },
                 std::move(first));
}

// Nothing empty is written over a list that is not stored, which the catalogue is to seed, or that
// is stored in a form that cannot be read: a read finds it empty already.
bool CEntryToolStore::SaveInstalled() {
    if (installed_.GetState() == State::Missing && installed_.entries.empty()) {
        return true;
    }
    return installed_.Save();
}

ListChange CEntryToolStore::EditEntries(Change change) {
    return Queue([this, change = std::move(change)] {
        change(pinned_.entries);
        // A pin of a tool that the user's list lacks would only last until the next read.
        if (installed_.GetState() == State::Read) {
            DropEntriesNotInstalled();
        }
    });
}

ListChange CEntryToolStore::EnsureInstalled(const ToolInfo& tool) {
    return EditInstalled([entry = InstalledEntryOf(tool)](Entries& entries) {
        if (!HasEntry(entries, entry.Ids)) {
            entries.insert(entries.begin(), entry);
        }
    });
}

ListChange CEntryToolStore::RemoveInstalled(std::wstring_view ids) {
    return EditInstalled(
        [ids = std::wstring(ids)](Entries& entries) { RemoveEntries(entries, ids); });
}

ListChange CEntryToolStore::ForgetTool(std::wstring_view ids, std::function<void()> first) {
    return Queue(
        [this, ids = std::wstring(ids)] {
            RemoveEntries(pinned_.entries, ids);
            RemoveEntries(installed_.entries, ids);
        },
        std::move(first), false);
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
