#include "page/all_tools/all_kitbay_ui.h"

#include <algorithm>

#include "catalog/tool_catalog.h"
#include "core/module_state.h"
#include "page/all_tools/group_tools_part.h"
#include "page/all_tools/introduce_part.h"
#include "page/all_tools/rows.h"
#include "page/main/tab_sync_scope.h"
#include "page/main/tabs.h"
#include "toviui/elements.h"
#include "toviui/layout.h"
#include "win/strings.h"

namespace kitbay {

struct GroupDescriptor {
    int id;
    const wchar_t* name;
    const wchar_t* image;
};

namespace {

enum class ElementId : WORD {
    TitleImage = 2127,
    TitleName = 9025,
};

constexpr GroupDescriptor kGroups[] = {
    {1, L"安全", LR"(Kitbay\Images\computesafe.png)"},
    {6, L"数据", LR"(Kitbay\Images\datasafe.png)"},
    {2, L"网络", LR"(Kitbay\Images\networkopt.png)"},
    {3, L"系统", LR"(Kitbay\Images\systemtool.png)"},
    {4, L"游戏", LR"(Kitbay\Images\gameopt.png)"},
    {5, L"实用", LR"(Kitbay\Images\usefulltools.png)"},
};

constexpr wchar_t kNoCatalogLayout[] = LR"(Kitbay\Xml\NoCatalog.xml)";

constexpr int kScrollBarRoom = 15;
constexpr int kLinesPerNotch = 5;
constexpr int kFeaturedIndent = 15;
constexpr int kGroupIndent = 18;
constexpr int kSpaceAboveTitle = 16;
// A section of which no more than half a tile is left at the top has been scrolled past.
constexpr int kScrolledPast = CGroupToolItem::kSize.cy / 2;

const GroupDescriptor* FindGroupDescriptor(int id) {
    const auto* found = std::ranges::find(kGroups, id, &GroupDescriptor::id);
    return found != std::end(kGroups) ? found : nullptr;
}

// Answers the height that the title takes.
int AddGroupTitle(ElementRef section, const GroupDescriptor& descriptor) {
    const auto title = LoadLayoutUnder(Locator().GetGroupTitleLayout(), section);
    SetChildImageById(title, ElementId::TitleImage, Locator().ResolveThemePath(descriptor.image));
    SetChildTextById(title, ElementId::TitleName, descriptor.name);
    return title ? ScaleForDpi(kSpaceAboveTitle) + GetElementHeight(title) : 0;
}

}  // namespace

CAllKitbayUI::CAllKitbayUI() = default;
CAllKitbayUI::~CAllKitbayUI() = default;

void CAllKitbayUI::Create(win::ComRef<IToviList> tabList) {
    RemoveSections();
    tabList_ = tabList.Get();
    BuildRoot(Locator().GetAllToolsLayout());
    const ComPtr<IToviContainer> root = GetRoot();
    HideElement(root);
    SetElementRect(root, GetElementRect(GetParent()));
    ModifyElementFormat(root, tovi::kFormatContainerBuilding);
    Adviser().Advise(*this, root);
    StartListening();

    BuildSections();
    myTools_.SetParent(root);
    myTools_.Create(tabList_);
    myTools_.Show(true);

    ModifyElementStyle(root, tovi::kStyleVerticalScroll);
    LayoutAndRedraw(root);
    ModifyElementFormat(root, 0, tovi::kFormatContainerBuilding);
    if (const auto bar = GetScrollBar(root)) {
        bar->SetLinesPerNotch(kLinesPerNotch);
    }
}

void CAllKitbayUI::OnCatalogLoaded(bool listChanged) {
    myTools_.OnCatalogLoaded(listChanged);
    if (awaitsCatalog_) {
        RemoveSections();
        BuildSections();
        LayoutAndRedraw(GetRoot());
        ScrollToTab(TabOf(GetSelectedItem(tabList_)));
    }
}

void CAllKitbayUI::BuildSections() {
    const CToolCatalog& catalog = CToolCatalog::Instance();
    awaitsCatalog_ = GetRoot() && !catalog.HasTools();
    if (!GetRoot()) {
        return;
    }
    featured_ = std::make_unique<CIntroducePart>();
    featured_->SetParent(AddSection(kFeaturedTab, kFeaturedIndent, 0));
    if (awaitsCatalog_) {
        LoadLayoutUnder(Locator().ResolveThemePath(kNoCatalogLayout), featured_->GetParent());
        return;
    }
    featured_->Create();
    for (const CKitbayGroup* group : catalog.GetGroups()) {
        const GroupDescriptor* descriptor = FindGroupDescriptor(group->Id);
        if (descriptor && !group->Name.empty() && group->Show != 0) {
            AddGroupSection(*group, *descriptor);
        }
    }
    for (const auto& tile : GetTiles()) {
        tilesById_.emplace(win::ToUpper(tile->GetIds()), tile);
    }
}

void CAllKitbayUI::RemoveSections() {
    showMoreAdviser_.UnadviseAll();
    for (const SectionRecord& section : sections_) {
        RemoveFromParent(section.part->GetParent());
    }
    if (featured_) {
        RemoveFromParent(featured_->GetParent());
    }
    tilesById_.clear();
    sections_.clear();
    featured_.reset();
}

ComPtr<IToviContainer> CAllKitbayUI::AddSection(int tab, int indent, int position) {
    auto section = CreateContainerElement();
    const int width = GetWidth() - ScaleForDpi(kScrollBarRoom);
    SetElementRect(section, win::WithWidth(GetElementRect(GetRoot()), width));
    ModifyElementFormat(section, tovi::kFormatContainerSection);
    SetElementIntProperty(section, ToviProperty::Indent, indent);
    SetElementData(section, tab);
    InsertChild(GetRoot(), section, position);
    return section;
}

void CAllKitbayUI::AddGroupSection(const CKitbayGroup& group, const GroupDescriptor& descriptor) {
    const ToolList tools = featured_->ToolsNotIntroduced(group);
    const std::optional<int> tab = TabOfGroup(group.Id);
    if (tools.empty() || !tab) {
        return;
    }
    const auto section = AddSection(*tab, kGroupIndent, static_cast<int>(sections_.size()) + 1);
    const int titleHeight = AddGroupTitle(section, descriptor);

    auto part = std::make_unique<CGroupToolsPart>();
    part->SetParent(section);
    part->Build(tools);
    SetElementHeight(section, titleHeight + GetElementHeight(part->GetRoot()));
    for (const ShowMoreId id : {ShowMoreId::Link, ShowMoreId::Button}) {
        const auto control = FindChildElement(part->GetShowMore(), id);
        SetElementData(control, group.Id);
        showMoreAdviser_.Advise(*this, control);
    }
    sections_.push_back({group.Id, std::move(part)});
}

Tiles CAllKitbayUI::GetTiles() const {
    Tiles tiles = featured_ ? featured_->GetTiles() : Tiles();
    for (const SectionRecord& section : sections_) {
        const TileList<CGroupToolItem>& ofSection = section.part->GetTiles();
        tiles.insert(tiles.end(), ofSection.begin(), ofSection.end());
    }
    return tiles;
}

Tiles CAllKitbayUI::GetTilesOf(std::wstring_view ids) const {
    const auto found = tilesById_.find(win::ToUpper(ids));
    return found != tilesById_.end() ? Tiles{found->second} : Tiles();
}

std::shared_ptr<CGroupToolItem> CAllKitbayUI::FindTileById(std::wstring_view ids) const {
    for (const SectionRecord& section : sections_) {
        if (auto tile = section.part->GetTiles().FindById(ids)) {
            return tile;
        }
    }
    return featured_ ? featured_->FindGroupTile(ids) : nullptr;
}

LONG CAllKitbayUI::OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef sender) {
    const auto command = DecodeCommand<ShowMoreId>(message, wParam);
    if (command == ShowMoreId::Link || command == ShowMoreId::Button) {
        OnExpandGroup(sender);
    } else if (message == WM_VSCROLL) {
        OnScroll();
    }
    return 0;
}

void CAllKitbayUI::OnExpandGroup(ElementRef sender) {
    const auto section =
        std::ranges::find(sections_, GetElementData(sender), &SectionRecord::groupId);
    if (section == sections_.end()) {
        return;
    }
    CGroupToolsPart& part = *section->part;
    const int heightBefore = GetElementHeight(part.GetRoot());
    part.ShowAll();
    GrowElement(part.GetParent(), GetElementHeight(part.GetRoot()) - heightBefore);
    if (win::Query<IToviButton>(sender) && OpenResources(Locator().GetGroupTitleLayout())) {
        SetElementPicture(sender, GetResImage(Resources(), L"IDI_BTN_FOLD"));
    }

    // Only what lies below the section moves, so the same position shows the same tiles.
    const auto scroll = GetScrollInfo(GetScrollBar(GetRoot()));
    LayoutChildren(GetRoot());
    ScrollTo(GetRoot(), scroll ? scroll->nPos : 0);
    RedrawElement(GetRoot());
}

void CAllKitbayUI::ScrollToTab(int tab) {
    if (awaitsCatalog_ && tab != kMyToolsTab) {
        tab = kFeaturedTab;  // The notice there speaks for every group.
    }
    const auto sections = GetChildren(GetRoot());
    auto target = std::ranges::find(sections, tab, TabOf);
    if (target == sections.end()) {
        target = std::ranges::find_if(sections, [&](ElementRef s) { return TabOf(s) > tab; });
    }
    if (target != sections.end()) {
        const TabSyncScope syncing(tabList_);
        ScrollTo(GetRoot(), GetElementRect(*target).top - GetElementRect(sections.front()).top);
    }
}

void CAllKitbayUI::OnScroll() {
    if (TabSyncScope::IsActive(tabList_)) {
        return;
    }
    const auto tabs = GetChildren(tabList_);
    const auto tab = std::ranges::find(tabs, CurrentTab(), TabOf);
    if (tab != tabs.end() && *tab != GetSelectedItem(tabList_)) {
        const TabSyncScope syncing(tabList_);
        SelectItem(tabList_, *tab);
    }
}

int CAllKitbayUI::CurrentTab() const {
    const auto scroll = GetScrollInfo(GetScrollBar(GetRoot()));
    if (!scroll || scroll->nPos == 0) {
        return kFeaturedTab;
    }
    const int line = GetElementRect(GetRoot()).top + ScaleForDpi(kScrolledPast);
    for (const auto& section : GetChildren(GetRoot())) {
        if (GetElementRect(section).bottom > line) {
            return TabOf(section);
        }
    }
    return kMyToolsTab;
}

}  // namespace kitbay
