#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "page/edit_panel/edit_panel.h"
#include "page/tiles/delete_animation.h"
#include "page/tiles/kitbay_item.h"
#include "page/tiles/tile_listener.h"

namespace kitbay {

// The last section of the all-tools view: a tile for each tool of the user's list, eight to a row.
class CMyKitbayUI final : public CPartBase,
                          public IDispEventBase,
                          public TileListener,
                          private IOnDeleteComplete {
public:
    CMyKitbayUI();
    ~CMyKitbayUI() override;

    // Builds the view at the end of its parent, in place of an earlier build.
    void Create(win::ComRef<IToviList> tabList);
    using CPartBase::Create;
    // Hiding ends the mode.
    void Show(bool show) override;

    // Builds the tiles anew from the user's list.
    void Reload();
    // Call after every catalogue load: a view that was built before it has no tiles yet.
    void OnCatalogLoaded(bool listChanged);
    // Builds the tiles and the shortcuts anew when they are not what is stored.
    void MatchStore();

    // Puts a tile at the front, in the state under the view's mode. A tool that has one only gets
    // the state as it stands, unless that is Normal.
    void AddTool(const ToolInfo& tool, TileState state);
    void RemoveTool(std::wstring_view ids);
    // Runs the delete flow of the tool's tile, prompts included.
    void RequestDelete(std::wstring_view ids);
    std::shared_ptr<CKitbayItem> FindTileById(std::wstring_view ids) const;
    void RefreshRecentMarks();

    // Puts the overlay on every tile, and on those that come later.
    void SetMode(TileOverlay mode);
    TileOverlay GetMode() const { return mode_; }
    // Back to normal, the switches included.
    void LeaveModes();
    CEditPanel& EditPanel() { return editPanel_; }

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;

private:
    Tiles GetTiles() const override { return tiles_.Snapshot(); }
    void OnDeleteComplete() override;

    bool BuildFrame();
    void BuildEditPanel();
    void LoadItems();
    // The listed tools that the catalogue knows, each once.
    static std::vector<std::wstring> ReadStoredIds();
    // Whether the tile's install, update or delete runs.
    static bool IsAtWork(const CToolTile& tile);
    bool MayStayUnlisted(const CToolTile& tile) const;
    // The tiles in the order of the screen.
    Tiles TilesOnScreen() const;
    bool IsAsStored() const;
    void FollowStore();
    void ClearTiles();
    std::shared_ptr<CKitbayItem> MakeTile(const ToolInfo& tool);
    void UpdateEmptyState();
    // False when the height stays as it is.
    bool UpdateRows();
    void OnTileCountChanged();

    void SetDragging(bool dragging);
    void OnDragOver(ElementRef dragged, ElementRef target);
    LONG OnDrop(ElementRef dragged);
    void RememberFollowers(int firstIndex);
    void PutBack(ElementRef dragged);
    void StorePosition(const CKitbayItem& tile);

    ComPtr<IToviList> tabList_;
    ComPtr<IToviContainer> tileList_;
    TileList<CKitbayItem> tiles_;
    // What the list held when the view last compared itself with it.
    std::vector<std::wstring> seenStored_;
    TileRemovals removals_{*this};
    CEditPanel editPanel_{[this](TileOverlay mode) { SetMode(mode); }};
    // The children behind the dragged tile when its drag began.
    std::vector<ComPtr<IToviElement>> followers_;
    TileOverlay mode_ = TileOverlay::None;
    int rowCount_ = 0;
    bool awaitsCatalog_ = false;
    bool dragging_ = false;
};

}  // namespace kitbay
