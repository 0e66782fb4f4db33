#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "page/my_tools/my_kitbay_ui.h"
#include "page/tiles/tile_listener.h"

namespace kitbay {

class CGroupToolItem;
class CGroupToolsPart;
class CIntroducePart;
class CKitbayGroup;
struct GroupDescriptor;

// The page's scrolling column: the featured section, a section for each group, and my tools. The
// data value of a section is the index of its tab.
class CAllKitbayUI final : public CPartBase, public IDispEventBase, public TileListener {
public:
    CAllKitbayUI();
    ~CAllKitbayUI() override;

    // Builds the view under its parent, in place of an earlier build.
    void Create(win::ComRef<IToviList> tabList);
    using CPartBase::Create;
    // A view that was built before the catalogue was there gets its sections now.
    void OnCatalogLoaded(bool listChanged);

    CMyKitbayUI& MyTools() { return myTools_; }
    // The tool's tile in a group section, or else its small one in the featured section.
    std::shared_ptr<CGroupToolItem> FindTileById(std::wstring_view ids) const;
    // A tab without a section leads to where that would be.
    void ScrollToTab(int tab);

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;

private:
    struct SectionRecord {
        int groupId;
        std::unique_ptr<CGroupToolsPart> part;
    };

    Tiles GetTiles() const override;
    Tiles GetTilesOf(std::wstring_view ids) const override;

    void BuildSections();
    void RemoveSections();
    ComPtr<IToviContainer> AddSection(int tab, int indent, int position);
    void AddGroupSection(const CKitbayGroup& group, const GroupDescriptor& descriptor);
    int CurrentTab() const;
    void OnExpandGroup(ElementRef sender);
    void OnScroll();

    ComPtr<IToviList> tabList_;
    std::unique_ptr<CIntroducePart> featured_;
    std::vector<SectionRecord> sections_;
    // By the id in upper case. No tool has two tiles here.
    std::unordered_map<std::wstring, std::shared_ptr<CToolTile>> tilesById_;
    CAtlAdviser showMoreAdviser_;
    CMyKitbayUI myTools_;
    bool awaitsCatalog_ = false;
};

}  // namespace kitbay
