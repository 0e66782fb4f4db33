/*
 * Fills the hot link bar with one rich text and opens the tool whose link is clicked. Create
 * places the bar and writes the links into a single text element, each with a message number
 * counted from 100. OnMessage turns that number back into an index, and the click goes out as an
 * OpenTool event through EditEventHub. Building and clicking both use GetShownLinks, so the limit
 * of three holds for both.
 */
#include "page/main/tabs_bar.h"

#include <vector>

#include "catalog/tool_catalog.h"
#include "core/module_state.h"
#include "core/stat_reporter.h"
#include "search/edit_event_hub.h"
#include "toviui/elements.h"
#include "win/strings.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    LinkText = 2245,
    // A layout may give each link a text of its own.
    LastLinkText = 2247,
};

constexpr int kIndent = 277;
constexpr int kXpTextDrop = 3;

constexpr size_t kMaxLinks = 3;
constexpr int kFirstLinkMessage = 100;

constexpr wchar_t kLink[] =
    L"[.]fsize=13;hand=true;font=微软雅黑,宋体,Tahoma;msgid=%d;link=%d;underline=false;"
    L"color=rgb(153,153,153);hovercolor=rgb(51,51,51)[/.]%s";
constexpr wchar_t kSeparator[] =
    L"[.]fsize=9;font=微软雅黑,宋体,Tahoma;underline=false;color=rgb(153,153,153);[/.] •   ";

std::vector<ToolLink> GetShownLinks() {
    const CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    std::vector<ToolLink> links = store ? store->GetHotLinks() : std::vector<ToolLink>();
    if (links.size() > kMaxLinks) {
        links.resize(kMaxLinks);
    }
    return links;
}

// Numbers the links 100, 101 and 102 in list order, in both msgid and link, with a separator
// before each one but the first. Without a store the text stays empty.
std::wstring BuildLinkText() {
    std::wstring text;
    for (int message = kFirstLinkMessage; const ToolLink& link : GetShownLinks()) {
        text += text.empty() ? L"" : kSeparator;
        text += win::Format(kLink, message, message, link.Name);
        ++message;
    }
    return text;
}

void OpenHotLink(LPARAM index) {
    const std::vector<ToolLink> links = GetShownLinks();
    // The list is read again at the click and may be shorter than the one the text shows, so the
    // index is checked against it first.
    if (index >= 0 && index < std::ssize(links)) {
        EditEventHub::Instance().Fire(EditEventId::OpenTool, links[index].Ids);
        CStatReporter::Instance().ReportEvent(L"kitbay", L"hot_click");
    }
}

}  // namespace

void CTabsBar::Create() {
    if (!GetParent() || GetRoot() || !BuildRoot(Locator().GetHotSpotLayout())) {
        return;
    }
    // The wanted left edge less the present one gives the shift: a parent at 10 and a root at 0
    // make 287 at 96 DPI.
    const int left = GetElementRect(GetParent()).left + ScaleForDpi(kIndent);
    OffsetElement(GetRoot(), left - GetElementRect(GetRoot()).left, 0);

    const auto linkText = Find<IToviText>(ElementId::LinkText);
    NudgeTextDownOnXp(linkText, kXpTextDrop);
    Adviser().Advise(*this, linkText);
    SetElementTextByType(linkText, BuildLinkText());
}

LONG CTabsBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef) {
    const auto clicked = DecodeCommand<ElementId>(message, wParam);
    if (clicked >= ElementId::LinkText && clicked <= ElementId::LastLinkText) {
        OpenHotLink(lParam - kFirstLinkMessage);
    }
    return 0;
}

}  // namespace kitbay
