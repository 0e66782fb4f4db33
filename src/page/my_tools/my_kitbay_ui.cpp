/*
 * Keeps a grid of tiles in step with the stored list of installed tools, and writes the order back
 * after a drag. Create and Reload build the tiles anew through LoadItems, while MatchStore
 * compares the screen with the store and lets FollowStore move, add or drop single tiles.
 * seenStored_ joins these paths: it remembers what was listed at the last look, which tells a tool
 * that has left the list from one that was never on it. A drag runs from RememberFollowers through
 * OnDragOver to OnDrop, which either puts the tile back or stores its new place.
 */
#include "page/my_tools/my_kitbay_ui.h"

#include <algorithm>

#include "catalog/recent_tools.h"
#include "catalog/tool_catalog.h"
#include "core/module_state.h"
#include "core/suite_registry.h"
#include "install/install_listing.h"
#include "page/main/tabs.h"
#include "page/my_tools/stored_order.h"
#include "page/pages.h"
#include "page/stored_lists.h"
#include "toviui/elements.h"
#include "win/strings.h"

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
    // Only these two states have a counterpart under an overlay here; a tile in another state,
    // such as Recent, joins with that state unchanged.
    const bool idleOrInstalling = state == TileState::Normal || state == TileState::Installing;
    return idleOrInstalling ? StateOf(ActivityOf(state), mode) : state;
}

bool IsAmong(const std::vector<std::wstring>& list, std::wstring_view ids) {
    return std::ranges::any_of(
        list, [&](const std::wstring& other) { return win::EqualsNoCase(other, ids); });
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

// The old build is taken down from the inside out: ClearTiles still needs tileList_, so it runs
// before the root goes and the pointer is reset. rowCount_ starts at two because the fresh layout
// has that height, and UpdateRows grows the section only by the difference.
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
    WatchStoredLists();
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
    // The section and its tab get the same data value, which is how TabOf leads from either one to
    // the tab's index.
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
    // The mode buttons work in each edition, but the panel is left out of the speed edition, so
    // the drag handlers test DragController for null.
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
    CToolCatalog& catalog = CToolCatalog::Instance();
    CEntryToolStore* store = catalog.GetEntryStore();
    // Against no catalogue every entry would look unknown, and the user's list would be lost.
    awaitsCatalog_ = !store || !catalog.HasTools();
    if (!awaitsCatalog_) {
        // A tool that another program listed after this catalogue was read may be newer.
        const auto outdated = [&catalog, store](const ToolEntry& entry) {
            return !catalog.FindTool(entry.Ids) && store->WasInstalledAtLoad(entry.Ids);
        };
        // Looking first keeps a list without outdated entries from being edited, and so stored,
        // for nothing.
        if (std::ranges::any_of(store->GetInstalled(), outdated)) {
            store->EditInstalled(
                [outdated](std::vector<ToolEntry>& entries) { std::erase_if(entries, outdated); });
        }
    }
    ClearTiles();
    if (!awaitsCatalog_) {
        for (const ToolEntry& entry : store->GetInstalled()) {
            const ToolInfo* tool = catalog.FindTool(entry.Ids);
            // An entry that the catalogue does not know stays in the list without a tile, and a
            // tool listed twice gets one tile, at its first place.
            if (!tool || FindTileById(tool->IDS)) {
                continue;
            }
            const auto tile = MakeTile(*tool);
            // A reload does not end the mode, so the new tiles have to take on its overlay here.
            if (mode_ != TileOverlay::None) {
                tile->RequestState(StateOf(TileActivity::Idle, mode_));
            }
        }
    }
    // Read after the edit above, so that it names what the new tiles were built from and not the
    // entries just dropped.
    seenStored_ = ReadStoredIds();
    LayoutAndRedraw(tileList_);
    UpdateEmptyState();
}

void CMyKitbayUI::MatchStore() {
    if (tileList_ && !awaitsCatalog_ && !IsAsStored()) {
        FollowStore();
    }
    // Another program may have started tools too.
    RefreshRecentMarks();
    // A tile kept for its work counts as listed still, so that it goes once the work ends.
    std::vector<std::wstring> seen = ReadStoredIds();
    for (const auto& tile : tiles_) {
        // Say X is updating when another program unlists it. X is kept in the seen list, so once
        // the update ends MayStayUnlisted answers false and the next MatchStore drops the tile.
        // Without this X would pass for a tool that was never listed, and its tile would stay.
        if (IsAmong(seenStored_, tile->GetIds()) && !IsAmong(seen, tile->GetIds()) &&
            IsAtWork(*tile)) {
            seen.push_back(tile->GetIds());
        }
    }
    seenStored_ = std::move(seen);
    editPanel_.MatchStore();
}

bool CMyKitbayUI::IsAtWork(const CToolTile& tile) {
    return tile.IsDeleting() || ActivityOf(tile.CurrentState()) == TileActivity::Installing;
}

std::vector<std::wstring> CMyKitbayUI::ReadStoredIds() {
    CToolCatalog& catalog = CToolCatalog::Instance();
    const CEntryToolStore* store = catalog.GetEntryStore();
    std::vector<std::wstring> stored;
    for (const ToolEntry& entry : store ? store->GetInstalled() : std::vector<ToolEntry>()) {
        if (!IsAmong(stored, entry.Ids) && catalog.FindTool(entry.Ids)) {
            stored.push_back(entry.Ids);
        }
    }
    return stored;
}

// A tile whose install, update or delete runs stays, and so does one of a tool that was never
// listed, such as one whose update a section's tile started. One whose tool has left the list
// since the view last looked goes.
bool CMyKitbayUI::MayStayUnlisted(const CToolTile& tile) const {
    return !IsAmong(seenStored_, tile.GetIds()) || IsAtWork(tile);
}

Tiles CMyKitbayUI::TilesOnScreen() const {
    Tiles shown = tiles_.Snapshot();
    // Sorts a snapshot, so the order inside tiles_ is not touched; after a drag only the element
    // index tells where a tile stands.
    std::ranges::stable_sort(shown, {},
                             [](const auto& tile) { return GetElementIndex(tile->GetRoot()); });
    return shown;
}

// Two things must hold: no tile is due to go, and the listed tiles stand in the stored order with
// none missing. Unlisted tiles that may stay are left out of the comparison. With A, B stored, a
// screen of X, A, B matches if X was never listed, while B, A or A alone does not.
bool CMyKitbayUI::IsAsStored() const {
    const std::vector<std::wstring> stored = ReadStoredIds();
    Tiles shown = TilesOnScreen();
    std::erase_if(shown, [&](const auto& tile) { return !IsAmong(stored, tile->GetIds()); });
    const bool noneToGo = std::ranges::all_of(tiles_, [&](const auto& tile) {
        return IsAmong(stored, tile->GetIds()) || MayStayUnlisted(*tile);
    });
    return noneToGo && std::ranges::equal(shown, stored, [](const auto& tile, const auto& ids) {
               return tile->HasIds(ids);
           });
}

// In place, so that the tiles that stay keep what they show: those that may stay unlisted first,
// as they came, then the list in its order.
void CMyKitbayUI::FollowStore() {
    const std::vector<std::wstring> stored = ReadStoredIds();
    Tiles order;
    // The loop runs over a snapshot, so Forget can take tiles out of tiles_ on the way.
    for (const auto& tile : TilesOnScreen()) {
        if (IsAmong(stored, tile->GetIds())) {
            continue;
        }
        if (MayStayUnlisted(*tile)) {
            order.push_back(tile);
        } else {
            tile->RemoveRoot();
            tiles_.Forget(*tile);
        }
    }
    CToolCatalog& catalog = CToolCatalog::Instance();
    for (const std::wstring& ids : stored) {
        std::shared_ptr<CToolTile> tile = FindTileById(ids);
        const ToolInfo* tool = catalog.FindTool(ids);
        if (!tile && tool) {
            tile = MakeTile(*tool);
            if (mode_ != TileOverlay::None) {
                tile->RequestState(StateOf(TileActivity::Idle, mode_));
            }
        }
        if (tile) {
            order.push_back(tile);
        }
    }
    // Going up from 0 leaves the places already filled alone, since each tile comes from its
    // target or from behind it. With B, X, A on the screen, A, B stored and X never listed, the
    // order is X, A, B: X moves from 1 to 0, then A from 2 to 1, and B is in place.
    for (int position = 0; position < std::ssize(order); ++position) {
        MoveChild(tileList_, GetElementIndex(order[position]->GetRoot()), position);
    }
    LayoutAndRedraw(tileList_);
    OnTileCountChanged();
}

void CMyKitbayUI::ClearTiles() {
    // Removals still under way work on children of tileList_, so they are given up before the list
    // is emptied.
    removals_.Abandon();
    RemoveAllChildren(tileList_);
    tiles_.Clear();
}

std::shared_ptr<CKitbayItem> CMyKitbayUI::MakeTile(const ToolInfo& tool) {
    auto tile = tiles_.Add(tileList_);
    // Asks for the view anew: a tile may outlive it, by its own click or by its removal.
    tile->SetPickHandler([](CKitbayItem& picked) {
        if (CMyKitbayUI* view = FindMyToolsView()) {
            view->EditPanel().OnTilePicked(picked);
        }
    });
    tile->Init(tool);
    return tile;
}

void CMyKitbayUI::AddTool(const ToolInfo& tool, TileState state) {
    if (!tileList_) {
        return;
    }
    // A tool keeps to one tile: a second call changes its state at most and neither moves it to
    // the front nor applies the mode.
    if (const auto tile = FindTileById(tool.IDS)) {
        if (state != TileState::Normal) {
            tile->RequestState(state);
        }
        return;
    }
    // A listed tool that another program takes off the list before the view next looks is to go.
    const CEntryToolStore* store = CToolCatalog::Instance().GetEntryStore();
    if (store && store->ContainsInstalled(tool.IDS) && !IsAmong(seenStored_, tool.IDS)) {
        seenStored_.push_back(tool.IDS);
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
        // Forgotten first, the tile no longer counts or turns up in FindTileById while its removal
        // runs; the shared pointer handed over keeps it alive. The rows and the placeholder follow
        // in OnDeleteComplete.
        tiles_.Forget(*tile);
        removals_.Remove(tileList_, tile);
    }
}

void CMyKitbayUI::OnDeleteComplete() {
    OnTileCountChanged();
}

void CMyKitbayUI::RequestDelete(std::wstring_view ids) {
    // The local pointer keeps the tile alive through its prompts, during which a reload may clear
    // tiles_. Nothing of the view is used after the call.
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
        // Tiles that are installing, have failed or wear an overlay are passed over, as a recent
        // mark would overwrite what they show.
        if (state == TileState::Normal || state == TileState::Recent) {
            const bool recent = CRecentTools::Instance().Contains(tile->GetIds());
            tile->RequestState(recent ? TileState::Recent : TileState::Normal);
        }
    }
}

void CMyKitbayUI::SetMode(TileOverlay mode) {
    mode_ = mode;
    // The old overlay comes off before the new one goes on, so a switch between two modes passes
    // through the plain state.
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
    // Rounds up: 16 tiles need (16 + 7) / 8 = 2 rows and 17 need 3. Going from 2 to 3 adds one
    // scaled pitch of 98, and going back gives a negative growth that takes it off again. Root,
    // tile area and list are nested, so all three change by the same amount.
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
    // Only a change reaches SetBusy, so Create, the destructor and OnDrop can pass false without a
    // drag under way.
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
    // When the controller takes the drop, the tile was dragged onto something of the panel and not
    // to a new place, so it returns to where it was and nothing is stored.
    if (controller && controller->OnDrop(tile.get())) {
        PutBack(dragged);
        LayoutAndRedraw(tileList_);
    } else if (tile) {
        StorePosition(*tile);
    }
    followers_.clear();
    // What another program stored meanwhile has waited for the drop.
    FollowStoredListsSoon();
    return dragged ? 0 : 1;
}

void CMyKitbayUI::RememberFollowers(int firstIndex) {
    // Drops the children up to and including the dragged one: of A, B, C, D with index 1, C and D
    // remain. The clamp keeps the range valid for an index outside the list, where -1 keeps all
    // children and one past the end keeps none.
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
    // Taken out first, so that the follower's index is counted without the dragged tile. If B of
    // A, B, C was dragged to the front, C stands at 2 before the removal and at 1 after it, and 1
    // is where B belongs. A follower that has left tileList_ is skipped for the next one.
    RemoveFromParent(dragged);
    const auto follower = std::ranges::find_if(followers_, [&](const auto& element) {
        return win::IsSameObject(GetParentElement(element), tileList_);
    });
    InsertChild(tileList_, dragged, follower != followers_.end() ? GetElementIndex(*follower) : -1);
}

void CMyKitbayUI::StorePosition(const CKitbayItem& tile) {
    // Passes on ids instead of a position, because stored entries without a tile and tiles without
    // an entry make the two orders differ. With A, Z, B, C stored, Z unknown to the catalogue, and
    // C dropped before B, the follower is B and the list becomes A, Z, C, B. The followers need no
    // order of their own, since MoveInstalledBefore looks for the earliest.
    std::vector<std::wstring> followers;
    const int position = GetElementIndex(tile.GetRoot());
    for (const auto& other : tiles_) {
        if (GetElementIndex(other->GetRoot()) > position) {
            followers.push_back(other->GetIds());
        }
    }
    if (CEntryToolStore* store = CToolCatalog::Instance().GetEntryStore()) {
        SayIfNotStored(
            store->EditInstalled([ids = tile.GetIds(), followers](std::vector<ToolEntry>& entries) {
                MoveInstalledBefore(entries, ids, followers);
            }));
    }
}

}  // namespace kitbay
