#include "page/edit_panel/edit_panel.h"

#include "core/stat_reporter.h"
#include "toviui/elements.h"
#include "toviui/res_loader.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    TipText = 2148,
    EditButton = 2149,
    Markers = 2195,
    Row = 2196,
    EditSwitch = 3248,
    ManageSwitch = 3249,
};

struct ModeSwitch {
    ElementId id;
    TileOverlay mode;
    const wchar_t* text;
};

constexpr ModeSwitch kSwitches[] = {
    {ElementId::EditSwitch, TileOverlay::Edit, L"编辑"},
    {ElementId::ManageSwitch, TileOverlay::Manage, L"管理"},
};
constexpr wchar_t kDoneText[] = L"完成";

}  // namespace

void CEditPanel::Reset() {
    adviser_.UnadviseAll();
    entryTip_.reset();
    drag_.reset();
    row_.reset();
    viewRoot_.Reset();
    mode_ = TileOverlay::None;
    editButton_.Reset();
    tipText_.Reset();
}

void CEditPanel::BindModeButtons(ElementRef viewRoot) {
    viewRoot_ = viewRoot.Get();
    for (const ModeSwitch& modeSwitch : kSwitches) {
        adviser_.AdviseChild(*this, viewRoot_, modeSwitch.id);
    }
}

void CEditPanel::Create(ElementRef host, win::ComRef<IToviResLoader> resources) {
    const auto row = FindChildElement<IToviContainer>(host, ElementId::Row);
    if (!row) {
        return;
    }
    resources_ = resources.Get();
    row_.emplace(row, GetResImage(resources, L"IDI_SHORT_PANEL_BKG"));
    drag_.emplace(*row_, FindChildElement(host, ElementId::Markers), resources,
                  [this] { ShowEntryTip(); });
    entryTip_.emplace();

    editButton_ = FindChildElement<IToviButton>(host, ElementId::EditButton);
    tipText_ = FindChildElement<IToviText>(host, ElementId::TipText);
    adviser_.Advise(*this, editButton_);
    adviser_.Advise(*this, tipText_);
    ApplyModeLook(mode_);
    ShowElement(host);
}

void CEditPanel::OnCatalogLoaded() {
    MatchStore();
}

void CEditPanel::MatchStore() {
    if (row_) {
        row_->MatchStore();
    }
}

void CEditPanel::Toggle(TileOverlay mode) {
    if (mode_ != TileOverlay::None) {
        setMode_(TileOverlay::None);
        return;
    }
    CStatReporter::Instance().ReportEvent(L"kitbay", L"kitbay_edit");
    setMode_(mode);
}

void CEditPanel::ApplyModeLook(TileOverlay mode) {
    mode_ = mode;
    RefreshModeButtons(mode);
    if (!row_) {
        return;
    }
    const bool editing = mode == TileOverlay::Edit;
    row_->SetEditing(editing);
    SetElementPicture(editButton_,
                      GetResImage(resources_, editing ? L"IDI_EDIT_COMPLETE" : L"IDI_EDITING"));
    SetElementTextByType(
        tipText_, GetResString(resources_, editing ? L"IDS_EXIT_EDIT_TIP" : L"IDS_EDIT_TIP"));
}

void CEditPanel::RefreshModeButtons(TileOverlay mode) {
    for (const ModeSwitch& modeSwitch : kSwitches) {
        const auto text = FindChildElement<IToviText>(viewRoot_, modeSwitch.id);
        const bool disabled = mode != TileOverlay::None && mode != modeSwitch.mode;
        ModifyElementStyle(text, disabled ? tovi::kStyleDisabled : 0,
                           disabled ? 0 : tovi::kStyleDisabled);
        SetElementTextByType(text, mode == modeSwitch.mode ? kDoneText : modeSwitch.text);
    }
}

void CEditPanel::OnTilePicked(CToolTile& tile) {
    if (!row_) {
        return;
    }
    // Full or not as stored, not as the row shows it.
    const bool refused = tile.EnsureTool() && !row_->FindShortcutById(tile.GetIds()) &&
                         row_->Pin(tile) == ShortcutRow::PinResult::RowFull;
    if (refused) {
        ShowEntryTip();
    }
}

void CEditPanel::ShowEntryTip() {
    if (entryTip_ && row_) {
        entryTip_->Show(GetElementWindow(row_->Element()));
    }
}

LONG CEditPanel::OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef) {
    const auto id = DecodeCommand<ElementId>(message, wParam);
    if (id == ElementId::ManageSwitch) {
        ToggleManageMode();
    } else if (id == ElementId::EditSwitch || id == ElementId::EditButton ||
               id == ElementId::TipText) {
        ToggleEditMode();
    }
    return 0;
}

}  // namespace kitbay
