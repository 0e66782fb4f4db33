#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "catalog/tool_entry.h"
#include "install/async_notify.h"
#include "page/tiles/event_policy.h"
#include "page/tiles/tile_state.h"
#include "toviui/part_base.h"

namespace kitbay {

// What all kinds of tile share: a tool, its install as it goes on, and a policy that acts on it.
// Make tiles with std::make_shared. One outlives its own events and prompts, even when its owner
// lets go of it meanwhile.
class CToolTile : public CPartBase, public SharedEventSink<CToolTile> {
public:
    void SetParent(ElementRef parent) override;

    const ToolEntry& GetEntry() const { return entry_; }
    const std::wstring& GetIds() const { return entry_.Ids; }
    // Ignores case. An empty id is nobody's.
    bool HasIds(std::wstring_view ids) const;
    // Looks the record up when the tile has none. Null while the catalogue lacks the tool.
    const ToolInfo* EnsureTool();

    TileState CurrentState() const { return static_cast<TileState>(GetState()); }
    void RequestState(TileState request) { SetState(static_cast<int>(request)); }

    // Both ignore the reports about other tools.
    void OnProgress(const std::wstring& id, int percent);
    virtual void OnInstallResult(const std::wstring& id, InstallState result);

    // These two go to the policy, which may prompt and may take the tile off its view.
    void RunClick();
    void DeleteTool();
    void CancelInstall();
    // Whether the tile asks about its delete, or its tool is being taken off on any road.
    bool IsDeleting() const { return asking_ || IsDeleteUnderWay(); }
    bool IsDeleteUnderWay() const;
    // Shows whether its tool is being taken off, when that has changed.
    void ShowRemoval() { ShowState(CurrentState()); }

    // For a tile on its way out: it stays on screen, but takes no more clicks.
    void Disconnect() { Adviser().UnadviseAll(); }

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;

protected:
    explicit CToolTile(std::shared_ptr<IToolsUIEventPolicy> policy);

    // Keeps the entry, builds the layout under the parent and listens to its root.
    bool BuildTile(const std::wstring& layoutPath, const ToolEntry& entry);
    void KeepTool(const ToolInfo* tool) { tool_ = tool; }
    // Takes over the progress element: hidden, empty and set to veil the icon.
    void PrepareProgress(AnyElementId id, int barLift);
    ElementRef Progress() const { return progress_; }
    // Shows an install that began, or failed, before the tile was made.
    void PickUpInstallState();

    // A click on the root. The little buttons take none: test the cursor against them.
    virtual void OnClick() = 0;
    // The state that a request leads to from the current one.
    virtual TileState Adjust(TileState request) const = 0;
    // CurrentState still answers the old state during this call.
    virtual void ShowState(TileState state) = 0;
    // Moves the bar.
    virtual void ShowPercent(int percent);
    // Whether an install report is for this tile: by default, when it spells the id as the
    // record does.
    virtual bool IsReportFor(const ToolInfo& tool, const std::wstring& id) const;

private:
    bool AdjustState(int& requested) final;
    void OnStateChanged(int newState) final;
    bool TakesReport(const std::wstring& id);
    void RunPolicy(TileEvent event);

    std::shared_ptr<IToolsUIEventPolicy> policy_;
    ToolEntry entry_;
    const ToolInfo* tool_ = nullptr;
    ComPtr<IToviProgress> progress_;
    bool asking_ = false;
};

}  // namespace kitbay
