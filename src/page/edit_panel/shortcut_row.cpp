#include "page/edit_panel/shortcut_row.h"

#include <algorithm>

#include "catalog/entry_tool_store.h"
#include "catalog/tool_catalog.h"
#include "core/module_state.h"
#include "install/install_listing.h"
#include "page/entry/entry_list.h"
#include "page/entry/entry_ui.h"
#include "page/pages.h"
#include "page/stored_lists.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

constexpr SIZE kShortcutGap{8, 15};

}  // namespace

ShortcutRow::ShortcutRow(ElementRef element, win::ComRef<IToviPicture> panelImage)
    : element_(element.Get()), panelImage_(panelImage.Get()) {
    SetArrangement(element_, kShortcutGap.cx, kShortcutGap.cy);
    BuildShortcutRow();
    StartListening();
    adviser_.Advise(*this, element_);
    AllowReordering(true);
}

ShortcutRow::~ShortcutRow() {
    // A shortcut that is inside its own click outlives the row.
    for (const auto& shortcut : shortcuts_) {
        shortcut->Disconnect();
    }
    if (dragging_) {
        ModuleState::Instance().SetBusy(false);
    }
}

std::shared_ptr<CShortCutItem> ShortcutRow::FindShortcutById(std::wstring_view ids) const {
    return shortcuts_.FindById(ids);
}

Tiles ShortcutRow::GetTiles() const {
    Tiles tiles = shortcuts_.Snapshot();
    std::ranges::stable_sort(tiles, {},
                             [](const auto& tile) { return GetElementIndex(tile->GetRoot()); });
    return tiles;
}

bool ShortcutRow::IsAsStored() const {
    return std::ranges::equal(
        GetTiles(), GetShownEntries(),
        [](const auto& tile, const ToolEntry& entry) { return tile->HasIds(entry.Ids); });
}

void ShortcutRow::MatchStore() {
    if (!IsAsStored()) {
        BuildShortcutRow();
    }
}

void ShortcutRow::BuildShortcutRow() {
    removals_.Abandon();
    shortcuts_.Clear();
    RemoveAllChildren(element_);
    for (const ToolEntry& entry : GetShownEntries()) {
        AddShortcut(entry);
    }
    LayoutAndRedraw(element_);
}

std::shared_ptr<CShortCutItem> ShortcutRow::AddShortcut(const ToolEntry& entry) {
    auto shortcut =
        shortcuts_.Add(element_, [this](const CShortCutItem& self) { RemoveShortcut(self); });
    shortcut->CreateFromEntry(entry);
    SetElementBackground(shortcut->GetRoot(), panelImage_);
    if (editing_) {
        shortcut->RequestState(TileState::Manage);
    }
    return shortcut;
}

void ShortcutRow::SetEditing(bool editing) {
    if (std::exchange(editing_, editing) != editing) {
        shortcuts_.SetStateAll(editing ? TileState::Manage : TileState::LeaveOverlay);
    }
}

void ShortcutRow::AllowReordering(bool allow) {
    ModifyElementStyle(element_, allow ? tovi::kStyleDragChildren : 0,
                       allow ? 0 : tovi::kStyleDragChildren);
}

// Judged on the lists as they show, with the changes on their way; a change that the turn then
// refuses, or that another program's change makes moot, is followed by the row.
ShortcutRow::PinResult ShortcutRow::Pin(CToolTile& source, ElementRef successor) {
    const ToolEntry& entry = source.GetEntry();
    const std::wstring successorIds = PinnedFrom(successor, entry.Ids);
    const CEntryToolStore* store = CToolCatalog::Instance().GetEntryStore();
    const std::vector<ToolEntry> entries = store ? store->GetEntries() : std::vector<ToolEntry>();
    PinResult result = PinResult::Pinned;
    if (!HasEntry(entries, entry.Ids) && CountShown(entries) >= kMaxShortcuts) {
        result = PinResult::RowFull;
    } else {
        SayIfNotStored(EditEntryTools([entry, successorIds](std::vector<ToolEntry>& pinned) {
            if (HasEntry(pinned, entry.Ids) || CountShown(pinned) < kMaxShortcuts) {
                PlaceEntry(pinned, entry, successorIds);
            }
        }));
        if (!HasEntry(GetShownEntries(), entry.Ids)) {
            result = PinResult::NotListed;
        }
    }
    if (result != PinResult::Pinned) {
        ShowStored();
        // The tile of a tool that has left the list goes too.
        FollowStoredListsSoon();
        return result;
    }
    auto shortcut = FindShortcutById(entry.Ids);
    if (!shortcut) {
        shortcut = AddShortcut(entry);
    }
    const auto root = shortcut->GetRoot();
    RemoveFromParent(root);
    InsertChild(element_, root, successor ? GetElementIndex(successor) : -1);
    LayoutAndRedraw(element_);
    ShowStored(entry.Ids, source.CurrentState());
    return result;
}

std::wstring ShortcutRow::PinnedFrom(ElementRef child, std::wstring_view exceptIds) const {
    if (!child) {
        return {};
    }
    const int from = GetElementIndex(child);
    for (const auto& tile : GetTiles()) {
        if (GetElementIndex(tile->GetRoot()) >= from && !tile->HasIds(exceptIds)) {
            return tile->GetIds();
        }
    }
    return {};
}

// The change is stored before the animation, which may never end.
void ShortcutRow::RemoveShortcut(const CShortCutItem& shortcut) {
    const auto held = shortcuts_.FindByRoot(shortcut.GetRoot());
    if (!held) {
        return;
    }
    if (IsElementVisible(held->GetRoot())) {
        shortcuts_.Forget(*held);
        removals_.Remove(element_, held);
    } else {
        RemoveShortcutNow(*held);
    }
    SayIfNotStored(EditEntryTools(
        [ids = held->GetIds()](std::vector<ToolEntry>& entries) { RemoveEntries(entries, ids); }));
    ShowStored();
}

void ShortcutRow::RemoveShortcutNow(CToolTile& shortcut) {
    shortcut.RemoveRoot();
    shortcuts_.Forget(shortcut);
}

void ShortcutRow::StorePlace(const ToolEntry& entry, TileState state) {
    const Tiles tiles = GetTiles();
    const auto placed =
        std::ranges::find_if(tiles, [&](const auto& tile) { return tile->HasIds(entry.Ids); });
    const std::wstring successor =
        placed != tiles.end() && placed + 1 != tiles.end() ? (*(placed + 1))->GetIds() : L"";
    SayIfNotStored(EditEntryTools([entry, successor](std::vector<ToolEntry>& entries) {
        PlaceEntry(entries, entry, successor);
    }));
    ShowStored(entry.Ids, state);
}

void ShortcutRow::ShowStored(std::wstring_view changedIds, TileState state) {
    MatchStore();
    if (CEntryUI* strip = FindEntryUI()) {
        strip->Refresh(changedIds, state);
    }
}

void ShortcutRow::OnStateNotify(const std::wstring& ids, StateCode code) {
    if (code != StateCode::Deleted) {
        TileListener::OnStateNotify(ids, code);
    } else if (const auto shortcut = FindShortcutById(ids)) {
        RemoveShortcut(*shortcut);
    }
}

LONG ShortcutRow::OnMessage(UINT message, WPARAM, LPARAM lParam, ElementRef) {
    if (message == tovi::kMessageDragStart) {
        OnDragStart(static_cast<int>(lParam));
    } else if (message == tovi::kMessageDrop) {
        OnDrop(ElementFromParam(lParam));
        return lParam ? 0 : 1;
    }
    return 0;
}

void ShortcutRow::OnDragStart(int index) {
    dragging_ = true;
    ModuleState::Instance().SetBusy(true);
    SetElementBackground(GetChildAt(element_, index), nullptr);
}

void ShortcutRow::OnDrop(ElementRef dragged) {
    dragging_ = false;
    ModuleState::Instance().SetBusy(false);
    SetElementBackground(dragged, panelImage_);
    // The index from before the drag says nothing once a neighbour has been deleted.
    const auto shortcut = shortcuts_.FindByRoot(dragged);
    if (shortcut && !IsAsStored()) {
        StorePlace(shortcut->GetEntry());
    }
    // What another program stored meanwhile has waited for the drop.
    FollowStoredListsSoon();
}

}  // namespace kitbay
