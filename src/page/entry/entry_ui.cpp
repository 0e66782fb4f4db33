#include "page/entry/entry_ui.h"

#include <algorithm>

#include "catalog/tool_catalog.h"
#include "core/module_state.h"
#include "core/settings.h"
#include "core/stat_reporter.h"
#include "page/commands/async_execute_cmd.h"
#include "page/commands/command_parser.h"
#include "page/entry/entry_list.h"
#include "page/pages.h"
#include "page/stored_lists.h"
#include "toviui/elements.h"
#include "win/immortal.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    MoreLink = 8018,
    Divider = 8020,
    TileHost = 8022,
};

// What the statistics call the strip.
constexpr wchar_t kStripPosition[] = L"examine_new";
constexpr DWORD kOneSampleIn = 100;

CEntryUI* entryStrip = nullptr;

void SampleImpression(const CToolTile& tile) {
    const auto isTile = [&](std::wstring_view ids) { return tile.HasIds(ids); };
    if (::GetTickCount() % kOneSampleIn == 1 &&
        std::ranges::any_of(settings::kSampledToolIds, isTile)) {
        CStatReporter::Instance().ReportPosition(L"kitbay", tile.GetIds(),
                                                 settings::kCheckupPagePosition);
    }
}

void OnMore() {
    CAsyncExecuteCmd::Post(std::wstring(kManageModeKeyword));
    CStatReporter::Instance().ReportEvent(L"shortcut", L"shortcut_more");
}

}  // namespace

CEntryUI& GetEntryUI() {
    static win::Immortal<CEntryUI> strip;
    entryStrip = &*strip;
    return *strip;
}

CEntryUI* FindEntryUI() {
    return entryStrip;
}

void CEntryUI::Create() {
    if (!GetParent()) {
        return;
    }
    StartListening();
    InitEntryItemTextStyles();
    ClearTiles();
    BuildRoot(Locator().GetEntryLayout());
    SetElementRect(GetRoot(), GetElementRect(GetParent()));
    Adviser().AdviseChild(*this, GetRoot(), ElementId::MoreLink);
    tileHost_ = Find<IToviContainer>(ElementId::TileHost);
    FillTiles();
    WatchStoredLists();
}

HWND CEntryUI::GetHostWnd() {
    if (!::IsWindow(hostWindow_)) {
        hostWindow_ = GetElementWindow(GetParent());
    }
    return GetParent() ? hostWindow_ : nullptr;
}

void CEntryUI::FillTiles() {
    ClearTiles();
    if (!GetRoot()) {
        return;
    }
    for (const ToolEntry& entry : GetShownEntries()) {
        const auto tile = entryTiles_.Add(tileHost_);
        tile->Create(entry);
        SampleImpression(*tile);
    }
    Arrange();
}

void CEntryUI::ClearTiles() {
    RemoveAllChildren(tileHost_);
    entryTiles_.Clear();
}

void CEntryUI::RemoveTile(CToolTile& tile) {
    tile.RemoveRoot();
    entryTiles_.Forget(tile);
}

bool CEntryUI::FillTilesUnlessStored() {
    const std::vector<ToolEntry> stored = GetShownEntries();
    const bool asStored = std::ranges::equal(
        entryTiles_, stored,
        [](const auto& tile, const ToolEntry& entry) { return tile->HasIds(entry.Ids); });
    if (!GetRoot() || asStored) {
        return false;
    }
    FillTiles();
    return true;
}

void CEntryUI::Arrange() {
    if (!ModuleState::Instance().HasCompactEntryPlace()) {
        SetElementVisible(Find(ElementId::Divider), !entryTiles_.IsEmpty());
    }
    LayoutChildren(tileHost_);
    LayoutAndRedraw(GetRoot());
}

void CEntryUI::Refresh(std::wstring_view ids, TileState state) {
    FillTiles();
    if (const auto tile = entryTiles_.FindById(ids)) {
        tile->RequestState(StateOf(ActivityOf(state), TileOverlay::None));
    }
    ModuleState::Instance().NotifyEntriesChanged();
}

void CEntryUI::SyncWithCatalog() {
    CToolCatalog& catalog = CToolCatalog::Instance();
    // Without tiles, or without tools to match them with, the user's shortcuts would all be lost.
    if (!GetRoot() || !catalog.GetEntryStore() || !catalog.HasTools()) {
        return;
    }
    PruneEntryTools();
    // The tiles that stay keep what they show.
    const std::vector<ToolEntry> stored = GetShownEntries();
    for (const auto& tile : entryTiles_.Snapshot()) {
        if (!HasEntry(stored, tile->GetIds())) {
            RemoveTile(*tile);
        }
    }
    if (!FillTilesUnlessStored()) {
        Arrange();
    }
    for (const auto& tile : entryTiles_) {
        if (const ToolInfo* tool = catalog.FindTool(tile->GetIds())) {
            tool->StatPosition = kStripPosition;
            tile->SetTool(*tool);
        }
    }
}

void CEntryUI::MatchStore() {
    if (FillTilesUnlessStored()) {
        ModuleState::Instance().NotifyEntriesChanged();
    }
}

void CEntryUI::ApplySkin(const std::wstring& themeFolder) {
    for (const auto& tile : entryTiles_) {
        tile->ApplySkin(themeFolder);
    }
}

LONG CEntryUI::OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef) {
    if (DecodeCommand<ElementId>(message, wParam) == ElementId::MoreLink) {
        OnMore();
    }
    return 0;
}

}  // namespace kitbay
