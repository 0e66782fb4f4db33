#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "page/tiles/delete_animation.h"
#include "page/tiles/shortcut_item.h"
#include "page/tiles/tile_listener.h"

namespace kitbay {

// The shortcuts of the edit panel, which the user reorders by dragging. Its element may also hold
// placeholders, so whatever is counted or stored is found through the living tiles.
class ShortcutRow final : public IDispEventBase, public TileListener, private IOnDeleteComplete {
public:
    ShortcutRow(ElementRef element, win::ComRef<IToviPicture> panelImage);
    ~ShortcutRow();

    ElementRef Element() const { return element_; }
    std::shared_ptr<CShortCutItem> FindShortcutById(std::wstring_view ids) const;

    // Builds the shortcuts anew, unless they are those of the stored list.
    void MatchStore();
    // Shows or hides the delete buttons, also for the shortcuts that come later.
    void SetEditing(bool editing);
    void AllowReordering(bool allow);

    enum class PinResult { Pinned, RowFull, NotListed };
    // Puts the tool of a my-tools tile in front of the child `successor`, or at the end for null.
    // A tool that is pinned already moves. As the lists are stored at that moment, a new one is
    // refused when four are pinned, and any is when the user's list has lost the tool; the row
    // then shows what is stored.
    PinResult Pin(CToolTile& source, ElementRef successor = nullptr);

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;
    void OnStateNotify(const std::wstring& ids, StateCode code) override;

private:
    // In the order of the row.
    Tiles GetTiles() const override;
    void OnDeleteComplete() override {}

    bool IsAsStored() const;
    // The first tool pinned at or after the child, other than `exceptIds`; empty for none.
    std::wstring PinnedFrom(ElementRef child, std::wstring_view exceptIds) const;
    void BuildShortcutRow();
    std::shared_ptr<CShortCutItem> AddShortcut(const ToolEntry& entry);
    void RemoveShortcut(const CShortCutItem& shortcut);
    void RemoveShortcutNow(CToolTile& shortcut);
    // Stores the tool in front of the shortcut that follows it in the row, as the row now stands.
    void StorePlace(const ToolEntry& entry, TileState state = TileState::Normal);
    // The tile of `changedIds` takes over `state`, which speaks of the tool's install.
    void ShowStored(std::wstring_view changedIds = {}, TileState state = TileState::Normal);

    void OnDragStart(int index);
    void OnDrop(ElementRef dragged);

    ComPtr<IToviElement> element_;
    ComPtr<IToviPicture> panelImage_;
    TileList<CShortCutItem> shortcuts_;
    TileRemovals removals_{*this};
    CAtlAdviser adviser_;
    bool editing_ = false;
    bool dragging_ = false;
};

}  // namespace kitbay
