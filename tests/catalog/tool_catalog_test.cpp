#include "catalog/tool_catalog.h"

#include <cstring>

#include "catalog/update_reminders.h"
#include "catalog_fixture.h"
#include "core/common_library.h"
#include "support/editions.h"
#include "support/fake_services.h"
#include "support/wait.h"

namespace kitbay {
namespace {

class Catalog : public CatalogTest {
protected:
    Catalog() {
        // Earlier cases' loads may still have their completion queued.
        test::PumpMessages();
        services_.catalogLoads = 0;
        WriteMain("");
    }

    test::FakeServices services_;
};

TEST_F(Catalog, IsEmptyUntilLoadedAndAnnouncesALoadOnTheUiThread) {
    WriteTool("Alpha", 1);
    EXPECT_FALSE(catalog_.HasTools());
    EXPECT_FALSE(catalog_.GetGroup(0));
    EXPECT_FALSE(catalog_.FindTool(L"Alpha"));
    EXPECT_FALSE(catalog_.GetEntryStore());

    catalog_.Init();
    catalog_.Init();
    EXPECT_TRUE(catalog_.GetEntryStore());
    catalog_.WaitForLoad();
    EXPECT_TRUE(catalog_.HasTools());
    EXPECT_TRUE(catalog_.FindTool(L"aLPHA"));
    EXPECT_EQ(services_.catalogLoads, 0);
    test::PumpMessages();
    EXPECT_EQ(services_.catalogLoads, 1);
}

// What the page does with a catalogue writes the lists, and a question must write nothing.
TEST_F(Catalog, AQueryAnnouncesOnlyACatalogueThatThePageHasNotHadYet) {
    WriteTool("Alpha", 1);
    catalog_.Init();
    catalog_.WaitForLoad();
    test::PumpMessages();
    EXPECT_EQ(services_.catalogLoads, 1);
    catalog_.Reload(ListsPurpose::Query);
    catalog_.WaitForLoad();
    test::PumpMessages();
    EXPECT_EQ(services_.catalogLoads, 1);
    EXPECT_TRUE(catalog_.FindTool(L"Alpha"));
}

TEST_F(Catalog, WithoutAReadableMainFileIsEmptyAndStillAnnounced) {
    WriteTool("a", 1);
    WriteMain("<unclosed>");
    Reload();
    EXPECT_EQ(catalog_.GetGroupCount(), 0U);
    EXPECT_TRUE(test::WaitFor([&] { return services_.catalogLoads == 1; }));
}

TEST_F(Catalog, KeepsDeclaredGroupsInOrderAndAppendsHiddenOnes) {
    WriteMain(
        "<GroupList><Group Id='0'/><Group Id='6' Name='数据' Show='1' New='4'/>"
        "<Group Id='2'/><Group Id='6'/></GroupList>");
    WriteTool("stray", 9);
    WriteTool("a", 6);
    WriteTool("A", 2);
    WriteTool("zero", 0);
    WriteTool("ZERO", 2);
    Reload();

    std::string layout;
    for (const CKitbayGroup* group : catalog_.GetGroups()) {
        layout += std::to_string(group->Id) + "(" + IdsOf(group->GetTools()) + ")";
    }
    EXPECT_EQ(layout, "0()6(a)2()6()9(stray)");
    EXPECT_FALSE(catalog_.FindTool(L"zero"));
    EXPECT_EQ(catalog_.FindGroupIndex(6), 1U);
    EXPECT_EQ(catalog_.FindGroupIndex(7), std::nullopt);

    const CKitbayGroup& declared = *catalog_.GetGroup(1);
    EXPECT_EQ(std::tie(declared.Name, declared.Show, declared.New), std::tuple(L"数据", 1, 4));
    EXPECT_EQ(declared.GetTool(0), catalog_.FindTool(L"a"));
    EXPECT_FALSE(declared.GetTool(1));
    EXPECT_EQ(catalog_.GetGroup(4)->Show, 0);
}

TEST_F(Catalog, ListedToolsLeadTheirGroupAndTheRestFollowByOrder) {
    WriteMain("<GroupList><Group Id='1'>E;other;nobody;d;e</Group></GroupList>");
    WriteTool("a", 1, "Order='2'");
    WriteTool("b", 1, "Order='2'");
    WriteTool("c", 1, "Order='-1'");
    WriteTool("d", 1, "Order='3'");
    WriteTool("e", 1, "Order='4'");
    WriteTool("other", 2);
    Reload();
    EXPECT_EQ(IdsOf(catalog_.GetTools()), "e d c a b other");
}

TEST_F(Catalog, RecommendsBannersAndPlainToolsByDescendingOrder) {
    test::WriteBytes(PathOf(L"banner.png"), "");
    WriteTool("first5", 1, "Recommand='1' RecommandOrder='5'");
    WriteTool("nine", 1, "Recommand='1' RecommandOrder='9'");
    WriteTool("second5", 2, "Recommand='1' RecommandOrder='5'");
    WriteTool("banner", 1, "Recommand='1' BigImgPath='banner.png'");
    WriteTool("negative", -1, "Recommand='1'");
    WriteTool("ordinary", 1);
    Reload();
    EXPECT_EQ(IdsOf(catalog_.GetRecommendLists().imageList), "banner");

    test::RemovePath(PathOf(L"banner.png"));
    Reload();
    EXPECT_EQ(IdsOf(catalog_.GetRecommendLists().imageList), "");
    EXPECT_EQ(IdsOf(catalog_.GetRecommendLists().plainList), "nine first5 second5");
}

TEST_F(Catalog, AReloadKeepsAnUnchangedCatalogueAndOutlivesAChangedOne) {
    WriteTool("a", 1, "Name='old' Recommand='1'");
    Reload();
    const ToolInfo* const record = catalog_.FindTool(L"a");
    const CKitbayGroup* const group = catalog_.GetGroup(0);
    const CEntryToolStore* const store = catalog_.GetEntryStore();
    record->StatPosition = L"examine_new";
    Reload();
    EXPECT_EQ(catalog_.FindTool(L"a"), record);

    test::WriteBytes(record->File,
                     ToolXml("Show='1' IDS='a' GroupID='1' Name='new' Recommand='1'"));
    Reload();
    EXPECT_EQ(catalog_.FindTool(L"a")->Name, L"new");
    EXPECT_EQ(catalog_.GetRecommendLists().plainList, ToolList{catalog_.FindTool(L"a")});
    EXPECT_EQ(record->Name, L"old");
    EXPECT_EQ(group->GetTool(0), record);
    EXPECT_EQ(catalog_.GetEntryStore(), store);

    WriteMain("<GroupList><Group Id='1' Name='renamed'/></GroupList>");
    Reload();
    EXPECT_EQ(catalog_.GetGroup(0)->Name, L"renamed");
}

TEST_F(Catalog, InExternalModeLoadsAtOnceSeedsAndLeavesThePageOut) {
    ModuleState::Instance().SetExternalMode(true);
    Store(L"EntryTools", ListXml(L"xa"));
    WriteTool("a", 1, "MyTool='1' Recommand='1'");
    WriteTool("b", 1);
    WriteTool("c", -1, "MyTool='1'");
    catalog_.Init();
    EXPECT_EQ(StoredIds(L"InstalledTools"), "a");
    EXPECT_EQ(StoredIds(L"EntryTools"), "a");
    EXPECT_EQ(IdsOf(catalog_.GetRecommendLists().plainList), "");
    test::PumpMessages();
    EXPECT_EQ(services_.catalogLoads, 0);
}

TEST_F(Catalog, SeedsNothingFromACatalogueWithoutTools) {
    Reload();
    EXPECT_FALSE(catalog_.SeedInstalledTools());
    EXPECT_EQ(Stored(L"InstalledTools"), std::nullopt);
}

TEST_F(Catalog, NamesTheFirstToolDueAReminder) {
    const std::string update = " UpdateVer='2' UpdateFile='x'";
    WriteTool("current", 1, "UpdateType='2'" + update);
    WriteTool("a", 1, "Order='9' UpdateType='2'" + update);
    WriteTool("b", 1, "Order='1' UpdateType='2'" + update);
    WriteTool("c", 1, "Order='9' UpdateType='3'" + update);
    WriteTool("d", 1, "Order='1' UpdateType='3'" + update);
    for (const wchar_t* ids : {L"a", L"b", L"c", L"d"}) {
        Store(ids, L"1");
    }
    Reload();
    EXPECT_EQ(catalog_.FindToolForUpdateTip(), catalog_.FindTool(L"d"));
    EXPECT_EQ(Stored(L"UpdateToolHavrelRun"), L"a");
    EXPECT_EQ(TakeStartUpReminder(), L"a");
    Reload();
    EXPECT_EQ(TakeStartUpReminder(), L"");
}

// Holds up the first load that asks about an "ExcludeSystem" term, by lending its methods to the
// common library's query object for the rest of the process.
class LoadBrake final : public IOstraSystemQuery {
public:
    LoadBrake() {
        std::memcpy(static_cast<void*>(GetCommonInstance()), static_cast<void*>(this),
                    sizeof(void*));
    }

    STDMETHOD_(BOOL, MatchTerm)(LPCWSTR, int) override {
        if (const DWORD thread = GetCurrentThreadId(); heldThread == 0) {
            heldThread = thread;
            released.wait(false);
        }
        return FALSE;
    }
    STDMETHOD_(BOOL, Is64Bit)() override { return FALSE; }
    STDMETHOD_(BOOL, IsRemoteSession)() override { return FALSE; }

    // The thread whose load it holds up, once there is one.
    static win::UniqueHandle AwaitThread() {
        EXPECT_TRUE(test::WaitFor([] { return heldThread != 0; }));
        return win::UniqueHandle(OpenThread(SYNCHRONIZE, FALSE, heldThread));
    }

    static void Release() {
        released = true;
        released.notify_all();
    }

    static inline std::atomic<DWORD> heldThread = 0;
    static inline std::atomic<bool> released = false;
};

using CatalogIsolated = Catalog;

TEST_F(CatalogIsolated, ALoadThatIsOvertakenNeverPublishes) {
    const LoadBrake brake;
    WriteTool("old", 1, "ExcludeSystem='xp'");
    catalog_.Init();
    const win::UniqueHandle slowLoad = LoadBrake::AwaitThread();

    test::RemovePath(PathOf(L"100.xml"));
    WriteTool("new", 1);
    Reload();
    LoadBrake::Release();
    ASSERT_EQ(WaitForSingleObject(slowLoad.get(), INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(IdsOf(catalog_.GetTools()), "new");
    test::PumpMessages();
    EXPECT_EQ(services_.catalogLoads, 1);
}

// The page's own load lost to the question's, which must then bring the page its catalogue.
TEST_F(CatalogIsolated, AQueryThatOvertakesThePagesLoadAnnouncesItsCatalogue) {
    const LoadBrake brake;
    WriteTool("old", 1, "ExcludeSystem='xp'");
    catalog_.Init();
    const win::UniqueHandle slowLoad = LoadBrake::AwaitThread();
    WriteTool("new", 1);
    catalog_.Reload(ListsPurpose::Query);
    LoadBrake::Release();
    ASSERT_EQ(WaitForSingleObject(slowLoad.get(), INFINITE), WAIT_OBJECT_0);
    catalog_.WaitForLoad();
    EXPECT_TRUE(test::WaitFor([&] { return services_.catalogLoads == 1; }));
    test::PumpMessages();
    EXPECT_EQ(services_.catalogLoads, 1);
}

TEST_F(CatalogIsolated, UnderTheNewInterfaceLoadsOnTheCallersThread) {
    test::OpenGate(test::Gate::Zefa);
    const LoadBrake brake;
    LoadBrake::Release();
    WriteTool("a", 1, "ExcludeSystem='xp'");
    catalog_.Init();
    EXPECT_EQ(LoadBrake::heldThread, GetCurrentThreadId());
    EXPECT_TRUE(test::WaitFor([&] { return services_.catalogLoads == 1; }));
}

using WithoutEngineIsolated = CatalogFolderTest;

TEST_F(WithoutEngineIsolated, StoredListsSurviveAndAreReadOnceTheModuleStarts) {
    ModuleState::Instance().SetExternalMode(true);
    WriteMain("");
    WriteTool("a", 1, "MyTool='1'");
    Store(L"InstalledTools", ListXml(L"xy"));
    Store(L"EntryTools", ListXml(L"y"));
    Reload();
    ASSERT_FALSE(catalog_.HasTools());

    CEntryToolStore& store = *catalog_.GetEntryStore();
    EXPECT_FALSE(store.SeedInstalledTools({}, true));
    EXPECT_FALSE(Stores(store.EnsureInstalled(ToolNamed(L"z"))));
    Stores(store.ForgetTool(L"z"));
    Stores(store.EditEntries([](std::vector<ToolEntry>& entries) { entries.clear(); }));
    EXPECT_EQ(Stored(L"InstalledTools"), ListXml(L"xy"));
    EXPECT_EQ(Stored(L"EntryTools"), ListXml(L"y"));

    LoadMainThreadClub();
    catalog_.Init();
    EXPECT_TRUE(catalog_.HasTools());
    EXPECT_EQ(IdsOf(store.GetInstalled()), "x y");
}

}  // namespace
}  // namespace kitbay
