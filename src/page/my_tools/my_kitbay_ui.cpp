#include "page/my_tools/my_kitbay_ui.h"

#include <algorithm>

#include "catalog/recent_tools.h"
#include "catalog/tool_catalog.h"
#include "core/module_state.h"
#include "core/suite_registry.h"
#include "page/main/tabs.h"
#include "page/my_tools/stored_order.h"
#include "page/pages.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    TileList = 2144,
    PanelHost = 2145,
    TileArea = 2146,
    Placeholder = 2219,
};

constexpr int kIndent = 22;
constexpr int kScrollBarRoom = 15;

constexpr int kTilesPerRow = 8;
constexpr SIZE kTileGap{8, 6};
constexpr int kRowPitch = 98;
// What the layout has room for.
constexpr int kFewestRows = 2;

CMyKitbayUI* builtView = nullptr;

// The state that a tile gets when it joins the view in a mode.
TileState InMode(TileState state, TileOverlay mode) {
    const bool idleOrInstalling = state == TileState::Normal || state == TileState::Installing;
    return idleOrInstalling ? StateOf(ActivityOf(state), mode) : state;
}

}  // namespace

CMyKitbayUI* FindMyToolsView() {
    return builtView;
}

CMyKitbayUI::CMyKitbayUI() = default;

CMyKitbayUI::~CMyKitbayUI() {
    SetDragging(false);
    if (builtView == this) {
        builtView = nullptr;
    }
}

void CMyKitbayUI::Create(win::ComRef<IToviList> tabList) {
    SetDragging(false);
    editPanel_.Reset();
    ClearTiles();
    RemoveRoot();
    tileList_.Reset();
    tabList_ = tabList.Get();
    mode_ = TileOverlay::None;
    rowCount_ = kFewestRows;
    if (!BuildFrame()) {
        return;
    }
    builtView = this;
    StartListening();
    BuildEditPanel();
    LoadItems();
    UpdateRows();
}

bool CMyKitbayUI::BuildFrame() {
    const std::wstring layout = Locator().GetMyToolsLayout();
    if (!BuildRoot(layout)) {
        return false;
    }
    OpenResources(layout);
    const ComPtr<IToviContainer> root = GetRoot();
    SetElementIntProperty(root, ToviProperty::Indent, kIndent);
    ModifyElementFormat(root, tovi::kFormatContainerFitChildren);
    const int width = GetElementWidth(GetParent()) - ScaleForDpi(kScrollBarRoom);
    SetElementRect(root, win::WithWidth(GetElementRect(root), width));
    SetElementData(root, kMyToolsTab);
    SetElementData(GetChildAt(tabList_, kMyToolsTab), kMyToolsTab);

    tileList_ = Find<IToviContainer>(ElementId::TileList);
    ModifyElementStyle(tileList_, tovi::kStyleTransparent | tovi::kStyleDragChildren);
    ModifyElementFormat(tileList_, 0, tovi::kFormatContainerBuilding);
    SetElementIntProperty(tileList_, ToviProperty::TileListFlag, 1);
    SetArrangement(tileList_, kTileGap.cx, kTileGap.cy);
    return SUCCEEDED(Adviser().Advise(*this, tileList_));
}

void CMyKitbayUI::BuildEditPanel() {
    editPanel_.BindModeButtons(GetRoot());
    if (!IsSpeedEdition()) {
        editPanel_.Create(Find(ElementId::PanelHost), Resources());
    }
}

void CMyKitbayUI::Show(bool show) {
    CPartBase::Show(show);
    if (show) {
        RefreshOwnerWindow(tileList_);
    } else {
        LeaveModes();
    }
}

void CMyKitbayUI::Reload() {
    if (tileList_) {
        LoadItems();
        UpdateRows();
        LayoutAndRedraw(GetParent());
    }
}

void CMyKitbayUI::OnCatalogLoaded(bool listChanged) {
    if (listChanged || awaitsCatalog_) {
        Reload();
    }
    editPanel_.OnCatalogLoaded();
}

void CMyKitbayUI::LoadItems() {
    ClearTiles();
    CToolCatalog& catalog = CToolCatalog::Instance();
    CEntryToolStore* store = catalog.GetEntryStore();
    // Against no catalogue every entry would look unknown, and the user's list would be lost.
    awaitsCatalog_ = !store || !catalog.HasTools();
    if (!awaitsCatalog_) {
        for (const ToolEntry& entry : store->GetInstalled()) {
            const ToolInfo* tool = catalog.FindTool(entry.Ids);
            if (!tool) {
                store->RemoveInstalled(entry.Ids);
            } else if (!FindTileById(tool->IDS)) {
                MakeTile(*tool);
            }
        }
        store->SaveInstalledTools();
    }
    LayoutAndRedraw(tileList_);
    UpdateEmptyState();
}

void CMyKitbayUI::ClearTiles() {
    removals_.Abandon();
    RemoveAllChildren(tileList_);
    tiles_.Clear();
}

std::shared_ptr<CKitbayItem> CMyKitbayUI::MakeTile(const ToolInfo& tool) {
    auto tile = tiles_.Add(tileList_);
    tile->Init(tool);
    if (mode_ != TileOverlay::None) {
        tile->RequestState(StateOf(TileActivity::Idle, mode_));
    }
    return tile;
}

void CMyKitbayUI::AddTool(const ToolInfo& tool, TileState state) {
    if (!tileList_) {
        return;
    }
    if (const auto tile = FindTileById(tool.IDS)) {
        if (state != TileState::Normal) {
            tile->RequestState(state);
        }
        return;
    }
    // Also Normal: the new tile may have picked up a failure that is past.
    const auto tile = MakeTile(tool);
    tile->RequestState(InMode(state, mode_));
    MoveChild(tileList_, GetElementIndex(tile->GetRoot()), 0);
    LayoutAndRedraw(tileList_);
    OnTileCountChanged();
}

void CMyKitbayUI::RemoveTool(std::wstring_view ids) {
    if (const auto tile = FindTileById(ids)) {
        tiles_.Forget(*tile);
        removals_.Remove(tileList_, tile);
    }
}

void CMyKitbayUI::OnDeleteComplete() {
    OnTileCountChanged();
}

void CMyKitbayUI::RequestDelete(std::wstring_view ids) {
    if (const auto tile = FindTileById(ids)) {
        tile->DeleteTool();
    }
}

std::shared_ptr<CKitbayItem> CMyKitbayUI::FindTileById(std::wstring_view ids) const {
    return tiles_.FindById(ids);
}

void CMyKitbayUI::RefreshRecentMarks() {
    for (const auto& tile : tiles_) {
        const TileState state = tile->CurrentState();
        if (state == TileState::Normal || state == TileState::Recent) {
            const bool recent = CRecentTools::Instance().Contains(tile->GetIds());
            tile->RequestState(recent ? TileState::Recent : TileState::Normal);
        }
    }
}

void CMyKitbayUI::SetMode(TileOverlay mode) {
    mode_ = mode;
    tiles_.SetStateAll(TileState::LeaveOverlay);
    if (mode != TileOverlay::None) {
        tiles_.SetStateAll(StateOf(TileActivity::Idle, mode));
    }
    editPanel_.ApplyModeLook(mode);
}

void CMyKitbayUI::LeaveModes() {
    SetMode(TileOverlay::None);
}

void CMyKitbayUI::OnTileCountChanged() {
    UpdateEmptyState();
    if (!UpdateRows()) {
        return;
    }
    LayoutAndRedraw(GetParent());
    // The column has a new height: selecting the tab again scrolls back to its section.
    if (const auto tab = GetSelectedItem(tabList_)) {
        SelectItem(tabList_, tab);
    }
}

void CMyKitbayUI::UpdateEmptyState() {
    const bool empty = tiles_.IsEmpty();
    SetElementVisible(Find(ElementId::Placeholder), empty);
    SetElementVisible(Find(ElementId::TileArea), !empty);
    LayoutAndRedraw(GetRoot());
    if (empty) {
        LeaveModes();
    }
}

bool CMyKitbayUI::UpdateRows() {
    const int rows = (tiles_.Count() + kTilesPerRow - 1) / kTilesPerRow;
    if (rows == rowCount_ || rows < kFewestRows) {
        return false;
    }
    const int growth = ScaleForDpi(kRowPitch) * (rows - rowCount_);
    rowCount_ = rows;
    GrowElement(GetRoot(), growth);
    GrowElement(Find(ElementId::TileArea), growth);
    GrowElement(tileList_, growth);
    return true;
}

LONG CMyKitbayUI::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef) {
    switch (message) {
    case tovi::kMessageDragStart:
        SetDragging(true);
        RememberFollowers(static_cast<int>(lParam));
        if (EditDragController* controller = editPanel_.DragController()) {
            controller->OnDragStart();
        }
        return 0;
    case tovi::kMessageDragOver:
        OnDragOver(ElementFromParam(wParam), ElementFromParam(lParam));
        return 0;
    case tovi::kMessageDrop:
        return OnDrop(ElementFromParam(lParam));
    default:
        return 0;
    }
}

void CMyKitbayUI::SetDragging(bool dragging) {
    if (std::exchange(dragging_, dragging) != dragging) {
        ModuleState::Instance().SetBusy(dragging);
    }
}

void CMyKitbayUI::OnDragOver(ElementRef dragged, ElementRef target) {
    EditDragController* controller = editPanel_.DragController();
    if (const auto tile = tiles_.FindByRoot(dragged); tile && controller) {
        controller->OnDragOver(*tile, target);
    }
}

LONG CMyKitbayUI::OnDrop(ElementRef dragged) {
    SetDragging(false);
    const auto tile = tiles_.FindByRoot(dragged);
    EditDragController* controller = editPanel_.DragController();
    if (controller && controller->OnDrop(tile.get())) {
        PutBack(dragged);
        LayoutAndRedraw(tileList_);
    } else if (tile) {
        StorePosition(*tile);
    }
    followers_.clear();
    return dragged ? 0 : 1;
}

void CMyKitbayUI::RememberFollowers(int firstIndex) {
    followers_ = GetChildren(tileList_);
    followers_.erase(followers_.begin(),
                     followers_.begin() + std::clamp<int>(firstIndex + 1, 0, followers_.size()));
}

// In front of the tile that followed it: the place where it began may have moved since, when a
// tile before it has gone.
void CMyKitbayUI::PutBack(ElementRef dragged) {
    if (!dragged) {
        return;
    }
    RemoveFromParent(dragged);
    const auto follower = std::ranges::find_if(followers_, [&](const auto& element) {
        return win::IsSameObject(GetParentElement(element), tileList_);
    });
    InsertChild(tileList_, dragged, follower != followers_.end() ? GetElementIndex(*follower) : -1);
}

void CMyKitbayUI::StorePosition(const CKitbayItem& tile) {
    std::vector<std::wstring> followers;
    const int position = GetElementIndex(tile.GetRoot());
    for (const auto& other : tiles_) {
        if (GetElementIndex(other->GetRoot()) > position) {
            followers.push_back(other->GetIds());
        }
    }
    if (CEntryToolStore* store = CToolCatalog::Instance().GetEntryStore()) {
        MoveInstalledBefore(*store, tile.GetIds(), followers);
    }
}

}  // namespace kitbay
