#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "catalog/entry_tool_store.h"
#include "catalog/group_list.h"
#include "catalog/recommend_lists.h"
#include "core/locks.h"
#include "core/simple_thread.h"

namespace kitbay {

// Loads the catalogue and answers every question about it, on any thread. What it hands out stays
// valid for as long as it lives, also after a later load.
class CToolCatalog {
public:
    static CToolCatalog& Instance();

    // The load of the module's start-up, which runs even if an export has reloaded before it: that
    // may have been without an engine. Later calls do nothing.
    void Init();
    // Reads the user's lists at once, and the catalogue at once or on a worker thread. A query
    // writes nothing.
    void Reload(ListsPurpose purpose = ListsPurpose::Use);
    // Waits at most five seconds.
    void WaitForLoad() const;

    // Whether a catalogue with at least one tool is published.
    bool HasTools() const;
    // Ignores case. Null for an unknown id.
    const ToolInfo* FindTool(std::wstring_view ids) const;
    const ToolInfo* FindToolForUpdateTip() const;

    size_t GetGroupCount() const;
    // Null outside the list.
    const CKitbayGroup* GetGroup(size_t index) const;
    // The position of the first group with that id.
    std::optional<size_t> FindGroupIndex(int groupId) const;

    std::vector<const CKitbayGroup*> GetGroups() const;
    // In the order of the groups, and of the tools within each.
    ToolList GetTools() const;
    ToolList CollectMyTools() const;
    ToolList CollectRecommended() const;
    // Empty in external mode.
    RecommendLists GetRecommendLists() const;

    // Null before the first load starts. A reload refills the store and never replaces it.
    CEntryToolStore* GetEntryStore();
    // Seeds the installed list from the published tools when none was stored; true when it did.
    bool SeedInstalledTools();

private:
    const GroupList& Published() const;
    void Load(unsigned loadNumber, ListsPurpose purpose, CEntryToolStore::Entries installedAtLoad);
    bool SetGroups(GroupList groups, unsigned loadNumber);
    void MarkStartUpReminder(const ToolList& tools);
    CEntryToolStore store_;
    std::atomic<bool> initialised_ = false;
    std::atomic<bool> storeLoaded_ = false;
    std::atomic<bool> reminderMarked_ = false;
    std::atomic<bool> pageHasCatalog_ = false;
    std::atomic<unsigned> loadsStarted_ = 0;

    mutable _BaseModule::CCriticalSection lock_;
    // Every catalogue ever published, the current one last.
    std::list<GroupList> published_ = std::list<GroupList>(1);
    unsigned publishedLoad_ = 0;
    RecommendLists recommended_;
    std::shared_ptr<CSimpleThread> loadThread_;
};

}  // namespace kitbay
