// Whether a tool may have the host's rights is decided at its start, on the program that is
// started, on every road by which the page starts a tool.
#include <gmock/gmock.h>
#include <kitbay/installer.h>
#include <kitbay/page.h>

#include "page_fixture.h"
#include "support/files.h"
#include "support/ui_input.h"
#include "support/wait.h"
#include "win/library.h"
#include "win/path.h"

namespace test {
namespace {

constexpr WORD kShortcut = 2170;
constexpr WORD kShortcutRow = 2196;
constexpr WORD kEditHost = 2222;
constexpr WORD kSearchRows = 2224;
constexpr WORD kSearchRowTemplate = 2225;
constexpr WORD kReminderButton = 2502;
constexpr WORD kStripTiles = 8022;

// A sample found through the registry. Its record is made to read the folder from HKCU, which any
// program of the user's may write.
constexpr wchar_t kIds[] = L"CloudBackup";
constexpr wchar_t kName[] = L"云端备份";
constexpr wchar_t kFolderKey[] = LR"(Software\Havrel\SampleTools\CloudBackup)";
constexpr wchar_t kRefusedText[] = L"云端备份的功能文件缺失，您可以重新安装Havrel！";

class ToolRights : public PageTest {
protected:
    ToolRights() {
        // Without the utility library a tool that must not have the host's rights is not started
        // at all, which is what a test can see.
        RemovePath(SuitePath(L"OstraUtil.dll"));
        EditCatalogFile(L"CloudBackup.xml", R"(RegAppPathRoot="HKEY_LOCAL_MACHINE")",
                        R"(RegAppPathRoot="HKEY_CURRENT_USER")");
        CopyFileTo(SuitePath(LR"(Tools\Calculator.exe)"), outside_);
        PointAt(inside_);
        StoreList({kIds});
        ModuleKey().WriteString(L"EntryTools",
                                LR"(<Tools><Tool Ids="CloudBackup" Name="云端备份"/></Tools>)");
    }

    static void PointAt(const std::wstring& program) {
        win::RegKey::Create(HKEY_CURRENT_USER, kFolderKey)
            .WriteString(L"InstallDir", win::ParentFolder(program));
    }
    // What another program of the user's may do once the catalogue has been read.
    void MoveOutOfTheSuite() const {
        if (movesOut_) {
            PointAt(outside_);
        }
    }

public:
    // Each opens the page with the tool in the suite, and starts it after MoveOutOfTheSuite.
    void ByMyToolsTile() {
        OpenInstalled();
        ClickTab(Tab::MyTools);
        MoveOutOfTheSuite();
        Click(MyTile(kName));
    }
    void BySectionTile() {
        OpenInstalled();
        MoveOutOfTheSuite();
        ScrollAndClick(SectionTile(kName));
    }
    void ByEntryStrip() {
        OpenInstalled();
        const Element strip = Host().AddContainer(Kitbays::kEntryPlaceLarge, {380, 424, 900, 508});
        win::FindExport<decltype(GetKitbayEntry)>(Library(), "GetKitbayEntry")(
            Host().Host(), strip.Get(), &Host());
        MoveOutOfTheSuite();
        Click(ChildrenOf(FindById(strip, kStripTiles)).at(0));
    }
    void ByShortcut() {
        OpenInstalled();
        ClickTab(Tab::MyTools);
        MoveOutOfTheSuite();
        Click(FindById(Find(kShortcutRow), kShortcut));
    }
    void BySearchBox() {
        // Typed into the edit itself.
        RemovePath(SuitePath(LR"(Utils\SimpleIME.exe)"));
        OpenInstalled();
        Click(Find(kEditHost));
        TypeText(kName);
        const auto rows = [] { return FindById(FindWindowRoot(kSearchRowTemplate), kSearchRows); };
        ASSERT_TRUE(
            WaitFor([&] { return ShownTexts(rows()) == std::vector<std::wstring>{kName}; }));
        MoveOutOfTheSuite();
        Click(ChildrenOf(rows()).at(0));
    }
    void ByPageCommand() {
        OpenInstalled();
        MoveOutOfTheSuite();
        Page().OnPageCommand(L"/funname=CloudBackup", 0, 0);
    }
    // The line that a tile of the bottom panel hands to the host.
    void ByBottomPanelsCommand() {
        OpenInstalled();
        MoveOutOfTheSuite();
        Page().OnPageCommand(L"/funname=CloudBackup /MODULEUPATE=1", 0, 0);
    }
    // The reminder's update, whose updater cannot run, starts the tool as it is.
    void ByUpdateThatFallsBack() {
        EditCatalogFile(L"CloudBackup.xml", R"(Param="/title=云端备份")",
                        R"(Param="/title=云端备份" UpdateType="1" UpdateVer="2.0.0.0" )"
                        R"(UpdateFile="Tools\CloudBackup.ver" UpdateExe="Packages\Gone.exe" )"
                        R"(UpdateTip="云端备份有新版本了|备份更快|")");
        ModuleKey().WriteString(kIds, L"1.0.0.0");
        OpenInstalled();
        ClickTab(Tab::MyTools);
        MoveOutOfTheSuite();
        Click(MyTile(kName));
        ASSERT_TRUE(WaitFor([] { return bool(FindWindowRoot(kReminderButton)); }));
        Click(FindById(FindWindowRoot(kReminderButton), kReminderButton));
    }
    // The folder is moved while the tool installs into the suite.
    void ByInstallTracker() {
        OpenPage();
        ScrollAndClick(SectionTile(kName));
        MoveOutOfTheSuite();
    }
    // As another program's installer of the tool would, beside the page.
    void ByInstallerInterface() {
        OpenPage();
        Kitbays::IKitbayInstaller* const installer = win::FindExport<decltype(CreateToolInstaller)>(
            Library(), "CreateToolInstaller")(kIds, 0);
        ASSERT_TRUE(installer);
        EXPECT_TRUE(installer->Install(nullptr, 0));
        installer->Release();
        MoveOutOfTheSuite();
    }

protected:
    bool movesOut_ = false;
    const std::wstring inside_ = SuitePath(LR"(Tools\CloudBackup.exe)");
    const TempFolder elsewhere_;
    const std::wstring outside_ = elsewhere_.Path(LR"(Tools\CloudBackup.exe)");

private:
    void OpenInstalled() {
        CopyFileTo(SuitePath(LR"(Tools\Calculator.exe)"), inside_);
        OpenPage();
    }
};

struct Road {
    const char* name;
    void (ToolRights::*start)();
};

const Road kRoads[] = {
    {"MyToolsTile", &ToolRights::ByMyToolsTile},
    {"SectionTile", &ToolRights::BySectionTile},
    {"EntryStrip", &ToolRights::ByEntryStrip},
    {"Shortcut", &ToolRights::ByShortcut},
    {"SearchBox", &ToolRights::BySearchBox},
    {"PageCommand", &ToolRights::ByPageCommand},
    {"BottomPanelsCommand", &ToolRights::ByBottomPanelsCommand},
    {"UpdateThatFallsBack", &ToolRights::ByUpdateThatFallsBack},
    {"InstallTracker", &ToolRights::ByInstallTracker},
    {"InstallerInterface", &ToolRights::ByInstallerInterface},
};

class EveryRoad : public ToolRights, public testing::WithParamInterface<Road> {};

INSTANTIATE_TEST_SUITE_P(Roads, EveryRoad, testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(EveryRoad, AToolInTheSuiteStartsWithTheHostsRights) {
    (this->*GetParam().start)();
    EXPECT_TRUE(WaitFor([] { return WasStarted(kIds); }));
}

TEST_P(EveryRoad, AToolMovedOutOfTheSuiteAfterTheReadDoesNotGetThem) {
    movesOut_ = true;
    const std::wstring outsideLog = elsewhere_.Path(LR"(Logs\tools.log)");
    Prompts().Answer(PromptControl::FirstButton);
    (this->*GetParam().start)();
    // Either the start is refused, or the program runs with the host's rights.
    ASSERT_TRUE(WaitFor([&] { return !Prompts().Texts().empty() || win::PathExists(outsideLog); }));
    EXPECT_FALSE(win::PathExists(outsideLog)) << "Started with the host's rights";
    EXPECT_THAT(Prompts().Texts(), testing::ElementsAre(kRefusedText));
    EXPECT_FALSE(WasStarted(kIds));
}

}  // namespace
}  // namespace test
