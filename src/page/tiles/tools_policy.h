#pragma once

#include <memory>
#include <string_view>

#include "page/tiles/event_policy.h"
#include "page/tiles/tile_state.h"

namespace kitbay {

// The policy of the tiles in the user's own lists: starts, installs, updates and deletes a tool.
// Make it with std::make_shared.
class CToolsUIEventPolicy : public IToolsUIEventPolicy,
                            public std::enable_shared_from_this<CToolsUIEventPolicy> {
public:
    void SetOwner(std::weak_ptr<CToolTile> owner) override { owner_ = std::move(owner); }
    void OnEvent(const ToolInfo& tool, TileEvent event) override;
    // Runs the tool's own updater on a worker, and then installs the update.
    void UpdateAsync(const ToolInfo& tool) override;

protected:
    // What the statistics call the catalogue page.
    static constexpr wchar_t kPagePosition[] = L"Kitbay";

    // The two ends of a click.
    virtual void Start(const ToolInfo& tool);
    virtual void Install(const ToolInfo& tool);

    void InstallFrom(const ToolInfo& tool, std::wstring_view position);
    void ShowInstalling(const ToolInfo& tool);
    // Hands the install to the executor unless it has it already.
    static void Dispatch(const ToolInfo& tool, std::wstring_view position);
    // A tool whose removal is under way is neither started nor installed: true, and the user is
    // told.
    static bool SayIfBeingRemoved(const ToolInfo& tool);

private:
    void OnClick(const ToolInfo& tool);
    bool OfferUpdate(const ToolInfo& tool);
    void OnUpdateDone(const ToolInfo& tool, bool updaterRan);
    void SetOwnerState(TileState state);

    std::weak_ptr<CToolTile> owner_;
};

}  // namespace kitbay
