#include "page/bottom/bottom_panel_ui.h"

#include <algorithm>
#include <memory>

#include "core/module_state.h"
#include "core/process_starter.h"
#include "core/settings.h"
#include "page/commands/command_parser.h"
#include "toviui/elements.h"
#include "toviui/layout.h"
#include "win/border.h"
#include "win/path.h"
#include "win/strings.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    Tile = 1005,
    Icon = 1006,
    Title = 1007,
    Description = 1008,
    Link = 3240,
    TileBox = 3241,
};

constexpr int kFirstTileLeft = 40;
constexpr int kTilePitch = 213;
constexpr int kTileTop = 5;

// Always from the default theme: the module may never have been told the host's.
ComPtr<IToviContainer> BuildLayout(const wchar_t* fileName, ElementRef parent) {
    return BuildLayoutUnder(Locator().GetDefaultThemeDir() + LR"(\Kitbay\xml\)" + fileName, parent);
}

}  // namespace

BOOL CBottomPanelUI::Create(IToviElement* parent, LPCWSTR groupName) {
    return win::AtBorder(false, [&] { return Build(parent, win::ViewOf(groupName)); });
}

void CBottomPanelUI::Destroy() {
    const std::unique_ptr<CBottomPanelUI> self(this);
}

LONG CBottomPanelUI::OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef sender) {
    const auto id = DecodeCommand<ElementId>(message, wParam);
    if (id == ElementId::Tile) {
        OnTileClick(sender);
    } else if (id == ElementId::Link) {
        ShellRun(settings::kMainProgram, win::Format(L"/funname=%s", kShowWindowKeyword));
    }
    return 0;
}

// A tile's data is the number of its record, counted from 1.
void CBottomPanelUI::OnTileClick(ElementRef tile) const {
    const size_t number = GetElementData(tile);
    if (number == 0 || number > records_.size()) {
        return;
    }
    const BottomToolRecord& record = records_[number - 1];
    std::wstring arguments = win::Format(L"/funname=%s /MODULEUPATE=1", record.ids);
    if (!record.execarg.empty()) {
        arguments += L" /execarg=" + EncodeExecArg(record.execarg);
    }
    ShellRun(settings::kMainProgram, arguments);
}

bool CBottomPanelUI::Build(ElementRef parent, std::wstring_view groupName) {
    const std::wstring groupFile = Locator().JoinSuiteDir(LR"(\Config\BottomGroupCfg.xml)");
    if (!win::PathExists(groupFile)) {
        return false;
    }
    const ComPtr<IToviContainer> root = BuildLayout(L"BottomPanelWnd.xml", parent);
    if (!root) {
        return false;
    }
    SetElementRect(root, GetElementRect(parent));
    adviser_.AdviseChild(*this, root, ElementId::Link);
    tileBox_ = FindChildElement<IToviContainer>(root, ElementId::TileBox);

    const std::vector<XmlElement> groups = XmlDocument::FromFile(groupFile).ElementsByTag(L"Group");
    const auto group = std::ranges::find_if(groups, [&](const XmlElement& candidate) {
        return win::EqualsNoCase(GetXmlAttribute(candidate, L"name"), groupName);
    });
    if (group != groups.end()) {
        for (const XmlElement& tool : GetXmlElementsByTag(*group, L"Tool")) {
            AddTile(tool);
        }
    }
    return !groups.empty();
}

void CBottomPanelUI::AddTile(const XmlElement& tool) {
    const int index = static_cast<int>(records_.size());
    const BottomToolRecord& record = records_.emplace_back(BottomToolRecord{
        .name = GetXmlAttribute(tool, L"name"),
        .desc = GetXmlAttribute(tool, L"desc"),
        .ids = GetXmlAttribute(tool, L"ids"),
        .icon = GetXmlAttribute(tool, L"icon"),
        .execarg = GetXmlAttribute(tool, L"execarg"),
    });

    const ComPtr<IToviContainer> tile = BuildLayout(L"KitbayContainer.xml", tileBox_);
    SetElementData(tile, index + 1);
    SetChildImageById(tile, ElementId::Icon, Locator().JoinSuiteDir(LR"(\config\)") + record.icon);
    SetChildTextById(tile, ElementId::Title, record.name);
    if (const auto description = FindChildElement<IToviText>(tile, ElementId::Description)) {
        description->ModifyTextFormat(DT_SINGLELINE | DT_END_ELLIPSIS, 0);
        SetElementTextByType(description, record.desc);
    }
    adviser_.Advise(*this, tile);

    const RECT box = GetElementRect(tileBox_);
    SetElementRect(tile, win::MovedTo(GetElementRect(tile),
                                      box.left + ScaleForDpi(kFirstTileLeft + kTilePitch * index),
                                      box.top + ScaleForDpi(kTileTop)));
}

}  // namespace kitbay
