#pragma once

#include <string>
#include <string_view>

#include "page/tiles/entry_tool_item.h"
#include "page/tiles/tile_listener.h"

namespace kitbay {

// The entry strip: the pinned tools, and a link to the catalogue page, on another page of the host.
// GetEntryUI (page/pages.h) holds the one of the process.
class CEntryUI final : public CPartBase, public IDispEventBase, public TileListener {
public:
    // Builds the strip under its parent, in place of an earlier build.
    void Create() override;
    // The first window that held the strip, for as long as it exists. Null without a parent.
    HWND GetHostWnd();

    // Shows the stored list after a change, and tells the host. The tile of `ids` takes over what
    // `state` says about the tool's install.
    void Refresh(std::wstring_view ids = {}, TileState state = TileState::Normal);
    // After a load: unpins the tools that have left the catalogue or the user's list.
    void SyncWithCatalog();
    // Shows the stored list, and tells the host, when the tiles are not what is stored.
    void MatchStore();
    void ApplySkin(const std::wstring& themeFolder);

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;

private:
    Tiles GetTiles() const override { return entryTiles_.Snapshot(); }

    void FillTiles();
    // True when it had to.
    bool FillTilesUnlessStored();
    void ClearTiles();
    void RemoveTile(CToolTile& tile);
    void Arrange();

    ComPtr<IToviContainer> tileHost_;
    TileList<CEntryToolItem> entryTiles_;
    HWND hostWindow_ = nullptr;
};

}  // namespace kitbay
