#include "catalog/entry_tool_store.h"

#include <algorithm>

#include "catalog/main_catalog_file.h"
#include "catalog/tool_file.h"

namespace kitbay {
namespace {

using _BaseModule::CAutoLocker;
using State = StoredToolList::State;

constexpr size_t kMaxStoredEntries = 6;

std::vector<ToolEntry> EntriesOf(const ToolList& tools) {
    std::vector<ToolEntry> entries;
    for (const ToolInfo* tool : tools) {
        if (tool) {
            entries.push_back(ToolEntry::Of(*tool));
        }
    }
    return entries;
}

}  // namespace

void CEntryToolStore::Load(const std::wstring& catalogFolder, bool externalMode) {
    const MainCatalogFile mainFile(catalogFolder);
    const CAutoLocker lock(lock_);
    LoadInstalledTools();
    LoadEntryTools(mainFile.LoadDefaultEntries(), externalMode);
    hotLinks_ = mainFile.LoadHotLinks();
}

void CEntryToolStore::LoadEntryTools(std::vector<ToolEntry> defaults, bool externalMode) {
    pinned_.Load();
    const bool stored = pinned_.GetState() == State::Read;
    if (stored) {
        std::erase_if(pinned_.entries,
                      [](const ToolEntry& entry) { return IsHiddenByAdministrator(entry.Ids); });
    } else {
        pinned_.entries = std::move(defaults);
    }
    if (installed_.GetState() == State::Read) {
        DropEntriesNotInstalled();
    }
    if (stored && !externalMode && pinned_.entries.size() > kMaxStoredEntries) {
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
    if (installed_.GetState() != State::Missing) {
        return false;
    }
    installed_.Seed(EntriesOf(myTools));
    // With a page, the entry strip sees to this.
    if (externalMode) {
        DropEntriesNotInstalled();
        pinned_.Save();
    }
    return true;
}

std::vector<ToolEntry> CEntryToolStore::GetEntries() const {
    const CAutoLocker lock(lock_);
    return pinned_.entries;
}

std::vector<ToolEntry> CEntryToolStore::GetInstalled() const {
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

bool CEntryToolStore::EnsureInstalled(const ToolInfo& tool) {
    const CAutoLocker lock(lock_);
    if (ContainsInstalled(tool.IDS)) {
        return false;
    }
    AddInstalled(tool);
    SaveInstalledTools();
    return true;
}

void CEntryToolStore::ForgetTool(std::wstring_view ids) {
    const CAutoLocker lock(lock_);
    RemoveEntry(ids);
    SaveEntryTools();
    RemoveInstalled(ids);
    SaveInstalledTools();
}

void CEntryToolStore::ReplaceEntries(std::vector<ToolEntry> entries) {
    const CAutoLocker lock(lock_);
    pinned_.entries = std::move(entries);
    pinned_.Save();
}

void CEntryToolStore::MoveInstalled(int from, int to) {
    const CAutoLocker lock(lock_);
    std::vector<ToolEntry>& entries = installed_.entries;
    if (from == to || std::min(from, to) < 0 || std::max(from, to) >= std::ssize(entries)) {
        return;
    }
    ToolEntry moved = std::move(entries[from]);
    entries.erase(entries.begin() + from);
    entries.insert(entries.begin() + to, std::move(moved));
    installed_.Save();
}

void CEntryToolStore::RemoveEntry(std::wstring_view ids) {
    const CAutoLocker lock(lock_);
    pinned_.Remove(ids);
}

void CEntryToolStore::AddInstalled(const ToolInfo& tool) {
    ToolEntry entry = ToolEntry::Of(tool);
    entry.SmallIcon.clear();
    const CAutoLocker lock(lock_);
    installed_.entries.insert(installed_.entries.begin(), std::move(entry));
}

void CEntryToolStore::RemoveInstalled(std::wstring_view ids) {
    const CAutoLocker lock(lock_);
    installed_.Remove(ids);
}

void CEntryToolStore::SaveEntryTools() const {
    const CAutoLocker lock(lock_);
    pinned_.Save();
}

void CEntryToolStore::SaveInstalledTools() const {
    const CAutoLocker lock(lock_);
    installed_.Save();
}

}  // namespace kitbay
