// The search that other programs get from GetSearchMgr.
#include <gmock/gmock.h>
#include <kitbay/search.h>

#include "page_fixture.h"
#include "support/editions.h"
#include "support/files.h"
#include "support/wait.h"
#include "win/path.h"

namespace test {
namespace {

using testing::ElementsAre;

// Checks the search manager through the library's export table, as a separate program would reach
// it, on the catalogue and page that the fixture prepares.
class SearchExport : public PageTest {
protected:
    static IToolSearchMgr& Manager() {
        // The export is looked up by ordinal 14, not by name, so renumbering the exports breaks
        // this lookup.
        return *win::FindExport<decltype(GetSearchMgr)>(Library(), MAKEINTRESOURCEA(14))();
    }

    static std::vector<std::wstring> IdsFound(const wchar_t* keyword) {
        ToolSearchResults results;
        Manager().Search(keyword, &results);
        std::vector<std::wstring> ids;
        for (const auto& item : results) {
            wchar_t id[32];
            item->GetId(id, std::size(id));
            ids.emplace_back(id);
        }
        return ids;
    }
};

TEST_F(SearchExport, AppendsTheMatchesByNameBestFirst) {
    // The emptied group name matters to the last of the three searches below.
    EditCatalogFile(L"OstraKitbays.xml", "Name=\"游戏\"", "Name=\"\"");
    EXPECT_THAT(IdsFound(L" WenJian "),
                ElementsAre(L"FileLock", L"FileRescue", L"FileShred", L"TwinFinder"));
    EXPECT_THAT(IdsFound(L"故障隐患"), ElementsAre()) << "Descriptions are for the box alone";
    EXPECT_THAT(IdsFound(L"手柄测试"), ElementsAre()) << "Its group has no name";

    // Search returns the size of the whole list, not the number of matches: three null entries
    // plus two matches give 5. The later 5s show that calls answering 0 leave the list as it was,
    // and that a lone surrogate or a huge keyword just matches nothing.
    ToolSearchResults results(3);
    EXPECT_EQ(Manager().Search(L"体检", &results), 5);
    EXPECT_EQ(Manager().Search(nullptr, &results), 0);
    EXPECT_EQ(Manager().Search(L"", &results), 0);
    EXPECT_EQ(Manager().Search(L"体检", nullptr), 0);
    EXPECT_EQ(Manager().Search(L"\xD800", &results), 5);
    EXPECT_EQ(Manager().Search(std::wstring(100'000, L'a').c_str(), &results), 5);
}

TEST_F(SearchExport, FillsOnlyABufferThatHoldsTheWholeText) {
    EditCatalogFile(L"DiskHealth.xml", "Name=\"", "Name=\"[新]");
    ToolSearchResults results;
    ASSERT_EQ(Manager().Search(L"yptj", &results), 1);
    IToolSearchItem& item = *results.front();

    // The name comes back without its [新] mark: four characters and a terminator need 5. At 4 the
    // text is emptied rather than cut short, and at 0 or below the buffer is untouched.
    for (const auto& [capacity, expected] :
         {std::pair(5, L"硬盘体检"), std::pair(4, L""), std::pair(0, L"as it was"),
          std::pair(-1, L"as it was")}) {
        wchar_t buffer[] = L"as it was";
        item.GetName(buffer, capacity);
        EXPECT_STREQ(buffer, expected);
    }
    item.GetName(nullptr, 5);
    wchar_t secondary[] = L"x";
    item.GetSecondary(secondary, 2);
    EXPECT_STREQ(secondary, L"");
}

TEST_F(SearchExport, LeavesThePageOfItsOwnProcessWhole) {
    const auto container = Host().AddContainer();
    win::FindExport<decltype(InitPreCreateUI)>(Library(), "InitPreCreateUI")(
        Host().Host(), container.Get(), &Host());
    // The search runs between the module's start and the building of the page, in the same
    // process.
    EXPECT_THAT(IdsFound(L"jsq"), ElementsAre(L"Calculator"));

    OpenPage();
    EXPECT_TRUE(FindShownText(Container(), L"告别烦人的广告弹窗"));
    EXPECT_EQ(ChildrenOf(Column()).size(), 8U);
    EXPECT_EQ(MyTiles().size(), 12U);
}

TEST_F(SearchExport, SupplementsWhatAPageCommandTellsTheModuleUpdater) {
    OpenGate(Gate::Zefa);
    BuildPage();
    Page().OnPageCommand(L"/funname=HeatWatch /moduleupate=1 /searchtool=1", 0, 0);
    const std::wstring log = SuitePath(LR"(Logs\tools.log)");
    // The log is read just once, so the updater's start has to be seen first.
    ASSERT_TRUE(WaitFor([&] { return WasStarted(L"ModuleUpdate"); }));
    EXPECT_THAT(ReadBytes(log), testing::HasSubstr("/updateid=HardwareInfo"));
}

}  // namespace
}  // namespace test
