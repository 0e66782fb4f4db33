#include "catalog/tool_catalog.h"

#include <algorithm>

#include "catalog/catalog_loader.h"
#include "catalog/update_reminders.h"
#include "core/dispatch.h"
#include "core/editions.h"
#include "core/module_state.h"
#include "win/immortal.h"

namespace kitbay {
namespace {

using _BaseModule::CAutoLocker;

constexpr DWORD kLoadWaitMs = 5000;

bool IsExternalMode() {
    return ModuleState::Instance().IsExternalMode();
}

// Other programs and the standalone window use the catalogue without waiting for it.
bool MustLoadAtOnce() {
    return IsExternalMode() || IsZefaHost() || IsCompatHostNewUi();
}

const ToolInfo* FindDueReminder(const ToolList& tools, UpdateOccasion occasion) {
    const auto found = std::ranges::find_if(
        tools, [&](const ToolInfo* tool) { return ShouldShowUpdateTip(*tool, occasion); });
    return found == tools.end() ? nullptr : *found;
}

// The tools of the page's own groups that have the flag set.
ToolList KeepFlagged(ToolList tools, int ToolInfo::*flag) {
    std::erase_if(tools,
                  [&](const ToolInfo* tool) { return tool->GroupID <= 0 || tool->*flag == 0; });
    return tools;
}

}  // namespace

CToolCatalog& CToolCatalog::Instance() {
    static win::Immortal<CToolCatalog> instance;
    return *instance;
}

void CToolCatalog::Init() {
    if (!initialised_.exchange(true)) {
        Reload();
    }
}

void CToolCatalog::Reload(ListsPurpose purpose) {
    WaitForLoad();
    CEntryToolStore::Entries installed =
        store_.Load(Locator().GetConfigDir(), IsExternalMode(), purpose);
    storeLoaded_ = true;

    if (MustLoadAtOnce()) {
        Load(++loadsStarted_, purpose, std::move(installed));
    } else {
        const CAutoLocker lock(lock_);
        loadThread_ = std::make_shared<CSimpleThread>(
            [this, number = ++loadsStarted_, purpose, installed = std::move(installed)]() mutable {
                Load(number, purpose, std::move(installed));
            });
    }
}

void CToolCatalog::WaitForLoad() const {
    const auto thread = [this] {
        const CAutoLocker lock(lock_);
        return loadThread_;
    }();
    if (thread) {
        thread->Wait(kLoadWaitMs);
    }
}

void CToolCatalog::Load(unsigned loadNumber, ListsPurpose purpose,
                        CEntryToolStore::Entries installedAtLoad) {
    GroupList groups = CatalogLoader::LoadFolder(Locator().GetConfigDir());
    MarkStartUpReminder(groups.ToolsAsRead());
    if (!SetGroups(std::move(groups), loadNumber)) {
        return;
    }
    store_.OnCatalogPublished(std::move(installedAtLoad));
    if (IsExternalMode()) {
        // A question seeds nothing.
        if (purpose != ListsPurpose::Query) {
            SeedInstalledTools();
        }
    } else if (purpose == ListsPurpose::Use || !pageHasCatalog_.exchange(true)) {
        // What the page does with a catalogue writes the lists, which a question must not lead to,
        // unless it brings the page's first catalogue, one that the page's own load lost to it.
        pageHasCatalog_ = true;
        PostToUiThread([] { Services().OnCatalogLoaded(); });
    }
}

void CToolCatalog::MarkStartUpReminder(const ToolList& tools) {
    if (reminderMarked_) {
        return;
    }
    const ToolInfo* due = FindDueReminder(tools, UpdateOccasion::StartUp);
    if (due && !reminderMarked_.exchange(true)) {
        SetStartUpReminder(*due);
    }
}

bool CToolCatalog::SetGroups(GroupList groups, unsigned loadNumber) {
    const CAutoLocker lock(lock_);
    if (loadNumber < publishedLoad_) {
        return false;
    }
    publishedLoad_ = loadNumber;
    // Every call of an export reloads, and what is published is never freed.
    if (groups != published_.back()) {
        published_.push_back(std::move(groups));
    }
    if (!IsExternalMode()) {
        recommended_.Rebuild(CollectRecommended());
    }
    return true;
}

const GroupList& CToolCatalog::Published() const {
    const CAutoLocker lock(lock_);
    return published_.back();
}

bool CToolCatalog::HasTools() const {
    return !Published().ToolsAsRead().empty();
}

const ToolInfo* CToolCatalog::FindTool(std::wstring_view ids) const {
    return Published().FindToolInGroups(ids);
}

const ToolInfo* CToolCatalog::FindToolForUpdateTip() const {
    return FindDueReminder(GetTools(), UpdateOccasion::Export);
}

size_t CToolCatalog::GetGroupCount() const {
    return Published().Groups().size();
}

const CKitbayGroup* CToolCatalog::GetGroup(size_t index) const {
    const auto& groups = Published().Groups();
    return index < groups.size() ? &groups[index] : nullptr;
}

std::optional<size_t> CToolCatalog::FindGroupIndex(int groupId) const {
    const auto& groups = Published().Groups();
    const auto found = std::ranges::find(groups, groupId, &CKitbayGroup::Id);
    return found == groups.end() ? std::nullopt : std::optional<size_t>(found - groups.begin());
}

std::vector<const CKitbayGroup*> CToolCatalog::GetGroups() const {
    std::vector<const CKitbayGroup*> groups;
    for (const CKitbayGroup& group : Published().Groups()) {
        groups.push_back(&group);
    }
    return groups;
}

ToolList CToolCatalog::GetTools() const {
    ToolList tools;
    for (const CKitbayGroup& group : Published().Groups()) {
        std::ranges::copy(group.GetTools(), std::back_inserter(tools));
    }
    return tools;
}

ToolList CToolCatalog::CollectMyTools() const {
    return KeepFlagged(GetTools(), &ToolInfo::MyTool);
}

ToolList CToolCatalog::CollectRecommended() const {
    return KeepFlagged(GetTools(), &ToolInfo::Recommand);
}

RecommendLists CToolCatalog::GetRecommendLists() const {
    const CAutoLocker lock(lock_);
    return recommended_;
}

CEntryToolStore* CToolCatalog::GetEntryStore() {
    return storeLoaded_ ? &store_ : nullptr;
}

bool CToolCatalog::SeedInstalledTools() {
    // An empty list, once stored, would never be seeded again.
    return HasTools() && store_.SeedInstalledTools(CollectMyTools(), IsExternalMode());
}

}  // namespace kitbay
