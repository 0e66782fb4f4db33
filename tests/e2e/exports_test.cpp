#include <windows.h>

#include <sddl.h>

#include <thread>

#include "exports_fixture.h"
#include "other_program.h"
#include "support/host_process.h"
#include "support/lists_turn.h"
#include "support/statistics.h"
#include "support/tools_log.h"
#include "support/ui_input.h"
#include "win/process.h"
#include "win/rect.h"
#include "win/registry.h"

namespace test {
namespace {

using testing::ElementsAre;

constexpr wchar_t kExecutor[] = LR"(Utils\OstraKitbayExecutor.exe)";
constexpr wchar_t kReminderClass[] = L"KitbayUpdateTip";
constexpr WORD kReminderFirstLine = 2503;
constexpr WORD kReminderClose = 2509;
// Longer than any change of the lists waits for its turn, but for that of a tool that has gone.
constexpr auto kLongerThanAnyOtherWait = std::chrono::seconds(65);

// The module's key lets the caller read the user's lists, but not write them, for as long as this
// lives.
class ListsThatRefuseWrites {
public:
    ListsThatRefuseWrites() { Apply(L"D:(D;;0x2;;;WD)(A;;KA;;;WD)"); }
    ListsThatRefuseWrites(const ListsThatRefuseWrites&) = delete;
    ListsThatRefuseWrites& operator=(const ListsThatRefuseWrites&) = delete;
    ~ListsThatRefuseWrites() { Apply(L"D:(A;;KA;;;WD)"); }

private:
    static void Apply(const wchar_t* security) {
        HKEY opened = nullptr;
        ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Havrel\Kitbays)", 0, WRITE_DAC,
                                  &opened),
                  ERROR_SUCCESS);
        const win::UniqueKey key(opened);
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            security, SDDL_REVISION_1, &descriptor, nullptr));
        const win::UniqueLocal<PSECURITY_DESCRIPTOR> owned(descriptor);
        ASSERT_EQ(::RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, descriptor),
                  ERROR_SUCCESS);
    }
};

// How many starts of the suite's programs the log holds with that line.
size_t TimesLogged(std::string_view line) {
    const std::string log = "\n" + ReadToolsLog();
    const std::string wanted = "\n" + std::string(line) + "\n";
    size_t times = 0;
    for (size_t at = log.find(wanted); at != std::string::npos; at = log.find(wanted, at + 1)) {
        ++times;
    }
    return times;
}

class Exports : public PageTest {
protected:
    static BOOL IsInstalled(LPCWSTR ids, BOOL verify = TRUE) {
        return EXPORTED(ExternalIsToolInstall)(ids, verify);
    }
    static BOOL Install(LPCWSTR ids, BOOL install = TRUE) {
        return EXPORTED(ExternalZefaInstallTool)(ids, install);
    }
    static BOOL Uninstall(LPCWSTR ids) { return EXPORTED(ExternalZefaUninstallTool)(ids); }
    static int UninstallEx(LPCWSTR ids) { return EXPORTED(ExternalZefaUninstallToolEx)(ids); }
    static BOOL Remind(LPCWSTR ids, BOOL force, HWND owner = nullptr) {
        return EXPORTED(ExportToolUpdateByFlag)(ids, TRUE, force, nullptr, owner);
    }

    static std::wstring ReadAndCloseReminder() {
        const Element root = RootOf(WaitForWindow(kReminderClass));
        std::wstring text = TextOf(FindById(root, kReminderFirstLine));
        Click(FindById(root, kReminderClose));
        return text;
    }

    static win::UniqueHandle StartTool(std::wstring_view ids) {
        auto process = win::StartProcess(ToolProgram(ids), win::Format(L"/title=%s", ids));
        WaitForWindow(L"HavrelSampleTool", std::wstring(ids).c_str());
        return process;
    }

    // Uninstalls TrafficWatch on another thread, whose lists `other` keeps from the moment its
    // uninstall program runs, as another program would; returns once the tool's files have gone.
    static std::future<BOOL> UninstallThatOutlivesItsFiles(std::optional<HeldTurn>& other) {
        // The uninstall program runs until its window is closed.
        EditCatalogFile(L"TrafficWatch.xml", "/unregister=TrafficWatch", "/title=Uninstall");
        auto answer = std::async(std::launch::async, [] { return Uninstall(L"TrafficWatch"); });
        HWND program = nullptr;
        EXPECT_TRUE(WaitFor([&] { return program = ::FindWindowW(nullptr, L"Uninstall"); }));
        other.emplace();
        ::PostMessageW(program, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitFor([] { return !IsOnDisk(L"TrafficWatch"); }));
        return answer;
    }

    // Waits as a console program does, without looking at this thread's messages.
    static bool WaitWithoutMessages(const std::function<bool()>& condition) {
        return std::async(std::launch::async, [&] { return WaitFor(condition); }).get();
    }
};

TEST_F(Exports, AllFourteenHaveTheirNamesAndOrdinals) {
    const char* const names[] = {"CreateBottomUI",
                                 "CreateToolInstaller",
                                 "ExportToolUpdateByFlag",
                                 "ExportToolUpdateByRect",
                                 "ExternalZefaInstallTool",
                                 "ExternalZefaUninstallTool",
                                 "ExternalZefaUninstallToolEx",
                                 "ExternalIsToolInstall",
                                 "ExternalToolUpdateTip",
                                 "GetKitbayEntry",
                                 "GetKitbayPage",
                                 "InitPreCreateUI",
                                 "ChangeControlTheme",
                                 "GetSearchMgr"};
    int ordinal = 0;
    for (const char* name : names) {
        const FARPROC byName = ::GetProcAddress(Library(), name);
        EXPECT_TRUE(byName && byName == ::GetProcAddress(Library(), MAKEINTRESOURCEA(++ordinal)))
            << name;
    }
    EXPECT_FALSE(::GetProcAddress(Library(), MAKEINTRESOURCEA(15)));
}

TEST_F(Exports, AQueryWorksAsTheFirstCallAndStartsNothing) {
    StoreList({L"UsbGuard", L"TwinFinder", L"Retired"});
    EXPECT_EQ(IsInstalled(nullptr), 0);
    EXPECT_FALSE(::GetModuleHandleW(L"Tovis.dll"));

    EXPECT_EQ(IsInstalled(L"usbguard"), 1);
    EXPECT_EQ(IsInstalled(L"Calculator"), 0) << "on disk, but not listed";
    for (const auto* ids : {L"TwinFinder", L"Retired"}) {
        EXPECT_EQ(IsInstalled(ids, FALSE), 1);
        EXPECT_EQ(IsInstalled(ids), 0);
    }
    EXPECT_FALSE(::FindWindowW(Kitbays::kNotifyWindowClass, nullptr));

    StoreList({L"Calculator"});
    EXPECT_EQ(IsInstalled(L"Calculator"), 1);
}

TEST_F(Exports, AQueryWritesNothing) {
    const std::vector<std::wstring> eight = {L"UsbGuard", L"TwinFinder", L"ZipTool",  L"JunkClean",
                                             L"DiskMap",  L"EyeCare",    L"FileLock", L"LanView"};
    StoreList(eight);
    StoreList(eight, L"EntryTools");
    EXPECT_EQ(IsInstalled(L"UsbGuard"), 1);
    EXPECT_EQ(StoredList(L"EntryTools"), eight);

    // Not even after another call has started the module for other programs.
    EXPECT_EQ(Install(L"UsbGuard", FALSE), 1);
    const win::RegKey key =
        win::RegKey::Open(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Havrel\Kitbays)", KEY_READ | KEY_WRITE);
    ASSERT_TRUE(key.DeleteValue(L"InstalledTools"));
    IsInstalled(L"UsbGuard");
    EXPECT_FALSE(key.Read(L"InstalledTools").has_value());
    EXPECT_EQ(StoredList(L"EntryTools"), eight);
}

TEST_F(Exports, BadIdsGetTheNeutralAnswerAndChangeNothing) {
    StoreList({L"UsbGuard"});
    const std::wstring veryLong = L"UsbGuard" + std::wstring(100'000, L'x');
    for (const LPCWSTR ids : {LPCWSTR{}, L"", L"NoSuchTool", L"%s%n", veryLong.c_str()}) {
        EXPECT_THAT(
            (std::vector{
                IsInstalled(ids), Install(ids), Uninstall(ids), UninstallEx(ids), Remind(ids, TRUE),
                EXPORTED(ExportToolUpdateByRect)(ids, 0, 0, 9, 9, TRUE, nullptr, nullptr)}),
            testing::Each(0));
    }
    EXPECT_THAT(StoredList(), ElementsAre(L"UsbGuard"));
    EXPECT_FALSE(ModuleKey().ReadDword(L"ForceUpdateDate"));
    EXPECT_FALSE(Kitbays::FindPageNotifyWindow()) << "this process is no page";
}

TEST_F(Exports, InstallListsTheToolAndStartsOnlyWhatIsMissing) {
    StoreList({L"UsbGuard"});
    SetSetupSwitches(L"TwinFinder", "/time=0");
    EXPECT_EQ(Install(L"UsbGuard"), 1);
    EXPECT_EQ(Install(L"DiskMap", FALSE), 1);
    EXPECT_TRUE(ReadStatistics().empty());

    EXPECT_EQ(Install(L"twinfinder"), 1);
    EXPECT_THAT(StoredList(), ElementsAre(L"TwinFinder", L"DiskMap", L"UsbGuard"));
    EXPECT_TRUE(WasReported(L"a=function&b=TwinFinder&d=install&g=Kitbay"));
    EXPECT_TRUE(WaitFor([] { return WasStarted(L"TwinFinder"); }));
    EXPECT_FALSE(IsOnDisk(L"DiskMap"));
}

// Not even for a moment, since another program may find the tool listed meanwhile and answer 1.
TEST_F(Exports, AnInstallThatCannotStartIsRefusedAndListsNothing) {
    StoreList({L"UsbGuard"});
    EditCatalogFile(L"DiskMap.xml", R"(InstallType="0")", R"(InstallType="5")");
    CopyFileTo(FixturePath(LR"(unsigned\probe.exe)"), SuitePath(kExecutor));
    EXPECT_EQ(Install(L"UsbGuard", FALSE), 1);
    const win::RegKey key = ModuleKey();
    const win::UniqueHandle written(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_EQ(::RegNotifyChangeKeyValue(key.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, written.get(),
                                        TRUE),
              ERROR_SUCCESS);
    EXPECT_EQ(Install(L"DiskMap"), 0);
    EXPECT_EQ(Install(L"TwinFinder"), 0);
    EXPECT_EQ(::WaitForSingleObject(written.get(), 0), WAIT_TIMEOUT) << "a value was written";
    EXPECT_THAT(StoredList(), ElementsAre(L"UsbGuard"));

    const ProbeInPlaceOf executor(kExecutor);
    EXPECT_EQ(Install(L"TwinFinder"), 1);
    EXPECT_THAT(StoredList(), ElementsAre(L"TwinFinder", L"UsbGuard"));
}

// As on the page, a tool that cannot join the list is not installed either.
TEST_F(Exports, AToolThatCannotBeListedIsNeitherListedNorInstalled) {
    StoreList({L"UsbGuard", L"StickyNote"});
    const ProbeInPlaceOf executor(kExecutor);
    {
        const WritesRefused refused;
        EXPECT_EQ(Install(L"TwinFinder"), 0);
        EXPECT_EQ(Install(L"DiskMap", FALSE), 0);
        EXPECT_EQ(IsInstalled(L"TwinFinder", FALSE), 0);
        EXPECT_FALSE(executor.HasRun());
        // A tool that is listed already needs no write.
        EXPECT_EQ(Install(L"StickyNote", FALSE), 1);
        EXPECT_EQ(Install(L"StickyNote"), 1);
        EXPECT_TRUE(WaitFor([&] { return executor.HasRun(); }));
    }
    EXPECT_THAT(StoredList(), ElementsAre(L"UsbGuard", L"StickyNote"));
    EXPECT_EQ(Install(L"TwinFinder", FALSE), 1);
    EXPECT_THAT(StoredList(), ElementsAre(L"TwinFinder", L"UsbGuard", L"StickyNote"));
}

TEST_F(Exports, AProgramWithoutAMessageLoopCanInstallTheSameToolAgain) {
    SetSetupSwitches(L"TwinFinder", "/time=0");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Install(L"TwinFinder"), 1);
        ASSERT_TRUE(WaitWithoutMessages([] {
            return IsOnDisk(L"TwinFinder") &&
                   !Kitbays::SendRecord(Kitbays::FindExecutorWindow(), Kitbays::COPYDATA_TASK_IDS,
                                        Kitbays::MakeIdsRecord(L"TwinFinder"), 30'000);
        }));
        RemovePath(ToolProgram(L"TwinFinder"));
    }
}

TEST_F(Exports, UninstallFollowsTheRecordOfTheTool) {
    StoreList({L"UsbGuard", L"FileShred", L"VirusScan", L"TwinFinder"});
    StoreList({L"UsbGuard", L"FileShred"}, L"EntryTools");
    const auto closable = StartTool(L"UsbGuard");
    const auto unclosable = StartTool(L"FileShred");

    EXPECT_EQ(Uninstall(L"FileShred"), 0);
    EXPECT_FALSE(ModuleKey().ReadDword(L"ForceUpdateDate"));
    EXPECT_EQ(UninstallEx(L"FileShred"), -1);
    EXPECT_EQ(ModuleKey().ReadDword(L"ForceUpdateDate"), 1u);

    EXPECT_EQ(Uninstall(L"usbguard"), 1);
    EXPECT_EQ(UninstallEx(L"VirusScan"), 1);
    EXPECT_EQ(Uninstall(L"TwinFinder"), 1);
    EXPECT_TRUE(win::WaitFor(closable, 30'000));
    EXPECT_FALSE(IsOnDisk(L"UsbGuard"));
    EXPECT_TRUE(IsOnDisk(L"VirusScan")) << "such a tool only leaves the lists";
    EXPECT_THAT(StoredList(), ElementsAre(L"FileShred"));
    EXPECT_THAT(StoredList(L"EntryTools"), ElementsAre(L"FileShred"));
}

TEST_F(Exports, WhatIsListedDuringAnUninstallStaysListed) {
    // The uninstall program runs until its window is closed.
    EditCatalogFile(L"TrafficWatch.xml", "/unregister=TrafficWatch", "/title=Uninstall");
    StoreList({L"TrafficWatch"});
    auto meanwhile = std::async(std::launch::async, [] {
        HWND program = nullptr;
        EXPECT_TRUE(WaitFor([&] { return program = ::FindWindowW(nullptr, L"Uninstall"); }));
        StoreList({L"ZipTool", L"TrafficWatch"});
        StoreList({L"ZipTool"}, L"EntryTools");
        ::PostMessageW(program, WM_CLOSE, 0, 0);
    });

    EXPECT_EQ(Uninstall(L"TrafficWatch"), 1);
    meanwhile.get();
    EXPECT_THAT(StoredList(), ElementsAre(L"ZipTool"));
    EXPECT_THAT(StoredList(L"EntryTools"), ElementsAre(L"ZipTool"));
}

TEST_F(Exports, AnUninstallBesideAHostWaitsForTheToolsUninstallProgram) {
    // The page would not wait at all for this program, which runs until its window is closed.
    EditCatalogFile(L"TrafficWatch.xml", "/unregister=TrafficWatch", "/title=Uninstall");
    EditCatalogFile(L"TrafficWatch.xml", R"(UninstallType="3")",
                    R"(UninstallType="3" WaitExeExecute="0")");
    StoreList({L"TrafficWatch", L"ZipTool"});
    OpenPage();
    auto meanwhile = std::async(std::launch::async, [] {
        HWND program = nullptr;
        EXPECT_TRUE(WaitFor([&] { return program = ::FindWindowW(nullptr, L"Uninstall"); }));
        const bool keptWhileItRuns = IsOnDisk(L"TrafficWatch");
        // The page's thread waits, and what is sent to it still has its answer.
        EXPECT_EQ(
            Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_DELETE_TOOL,
                                Kitbays::MakeIdsRecord(L"TrafficWatch"), 5000),
            1)
            << "the removal under way takes it";
        EXPECT_EQ(
            Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_TOOL_PROGRESS,
                                Kitbays::MakeProgressRecord(L"ZipTool", 5), 5000),
            1);
        EXPECT_EQ(
            Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_DELETE_TOOL,
                                Kitbays::MakeIdsRecord(L"ZipTool"), 5000),
            1);
        ::PostMessageW(program, WM_CLOSE, 0, 0);
        return keptWhileItRuns;
    });
    // The request that was taken meanwhile asks only once the export has returned.
    bool returned = false;
    Prompts().OnNext([&](const Prompt& prompt) {
        EXPECT_TRUE(returned) << "asked inside the export's wait";
        prompt.Click(PromptControl::FirstButton);
    });

    EXPECT_EQ(UninstallEx(L"TrafficWatch"), 1);
    returned = true;
    EXPECT_TRUE(meanwhile.get());
    EXPECT_FALSE(IsOnDisk(L"TrafficWatch"));
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(Prompts().Texts(), std::vector<std::wstring>{L"您确定要删除解压缩吗？"});
    EXPECT_TRUE(WaitFor([] { return StoredList().empty(); }));
}

// One removal of a tool at a time in a process: an uninstall that comes while the page deletes the
// tool starts no second one, and answers from the page's.
TEST_F(Exports, AnUninstallDuringThePagesDeleteOfTheToolAnswersFromIt) {
    // The uninstall program runs until its window is closed.
    EditCatalogFile(L"TrafficWatch.xml", "/unregister=TrafficWatch", "/title=Uninstall");
    StoreList({L"TrafficWatch", L"ZipTool"});
    OpenPage();
    Prompts().Answer(PromptControl::FirstButton);
    RequestDelete(L"TrafficWatch");
    HWND pages = nullptr;
    ASSERT_TRUE(WaitFor([&] { return pages = ::FindWindowW(nullptr, L"Uninstall"); }));

    auto answer = std::async(std::launch::async, [] { return UninstallEx(L"TrafficWatch"); });
    // The page's program runs on until the call has answered; any other is closed at once.
    ASSERT_TRUE(WaitFor(
        [&] {
            for (HWND other = nullptr;
                 (other = ::FindWindowExW(nullptr, other, nullptr, L"Uninstall"));) {
                if (other != pages) {
                    ::PostMessageW(other, WM_CLOSE, 0, 0);
                }
            }
            return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        },
        kLongerThanAnyOtherWait));
    ::PostMessageW(pages, WM_CLOSE, 0, 0);
    EXPECT_EQ(answer.get(), 1);
    EXPECT_EQ(TimesLogged("SampleTool.exe /title=Uninstall"), 1) << "runs of the uninstall program";
    EXPECT_FALSE(IsOnDisk(L"TrafficWatch"));
    EXPECT_TRUE(WaitFor([] { return StoredList() == std::vector<std::wstring>{L"ZipTool"}; }));
    EXPECT_EQ(Prompts().Texts(), std::vector<std::wstring>{L"您确定要删除流量监控吗？"});
}

// Another program keeps the lists' turn for longer than any wait: the caller hears at once, with
// nothing touched.
TEST_F(Exports, AnUninstallThatCannotChangeTheListsTouchesNothingAndAnswers0) {
    StoreList({L"ScreenSnip", L"UsbGuard"});
    const HeldTurn other;
    EXPECT_EQ(OnAnotherThread([] { return Uninstall(L"ScreenSnip"); }), 0);
    EXPECT_EQ(OnAnotherThread([] { return UninstallEx(L"UsbGuard"); }), 0);
    EXPECT_TRUE(IsOnDisk(L"ScreenSnip"));
    EXPECT_TRUE(IsOnDisk(L"UsbGuard"));
    EXPECT_THAT(StoredList(), ElementsAre(L"ScreenSnip", L"UsbGuard"));
}

TEST_F(Exports, AnUninstallThatMayNotWriteTheListsTouchesNothingAndAnswers0) {
    StoreList({L"ScreenSnip", L"UsbGuard"});
    {
        const ListsThatRefuseWrites refused;
        ASSERT_FALSE(ModuleKey().WriteString(L"Probe", L"x"));
        EXPECT_EQ(Uninstall(L"ScreenSnip"), 0);
        EXPECT_EQ(UninstallEx(L"UsbGuard"), 0);
    }
    EXPECT_TRUE(IsOnDisk(L"ScreenSnip"));
    EXPECT_TRUE(IsOnDisk(L"UsbGuard"));
    EXPECT_THAT(StoredList(), ElementsAre(L"ScreenSnip", L"UsbGuard"));
}

// The lists come free only after the tool has left the machine: the answer comes within its bound
// all the same, and says that the tool has gone, and the lists follow while the program lives.
TEST_F(Exports, AnUninstallAnswersInTimeAndTheListsOfAToolThatHasGoneFollow) {
    StoreList({L"TrafficWatch", L"ZipTool"});
    std::optional<HeldTurn> other;
    auto answer = UninstallThatOutlivesItsFiles(other);

    ASSERT_EQ(answer.wait_for(kLongerThanAnyOtherWait), std::future_status::ready);
    EXPECT_EQ(answer.get(), 1);
    EXPECT_THAT(StoredList(), ElementsAre(L"TrafficWatch", L"ZipTool"));
    // Another call of the same program is not held up by the change that waits.
    EXPECT_EQ(IsInstalled(L"ZipTool", FALSE), 1);
    other.reset();
    EXPECT_TRUE(WaitFor([] { return StoredList() == std::vector<std::wstring>{L"ZipTool"}; }));
}

// Ending a tool cannot be undone, so a tool that only leaves the lists ends in the turn that takes
// it off them: another program that takes the turn the moment the tool has ended finds the change
// stored.
TEST_F(Exports, ARunningToolThatOnlyLeavesTheListsEndsInTheTurnOfItsChange) {
    EditCatalogFile(L"VirusScan.xml", R"(UninstallType="0")",
                    R"(UninstallType="0" RuningKillMode="1")");
    StoreList({L"VirusScan", L"ZipTool"});
    const auto tool = StartTool(L"VirusScan");
    const HeldTurn other(tool.get());

    EXPECT_EQ(UninstallEx(L"VirusScan"), 1);
    EXPECT_TRUE(other.WaitUntilHeld(30'000));
    EXPECT_TRUE(win::WaitFor(tool, 0));
    EXPECT_THAT(StoredList(), ElementsAre(L"ZipTool"));
}

// A second program that uninstalls the tool while the first waits for the lists after the tool's
// files have gone hears that it has gone, and the first program's change follows.
TEST_F(Exports, ASecondUninstallOfAToolThatHasGoneAnswersThatItHasGone) {
    StoreList({L"TrafficWatch", L"ZipTool"});
    PlaceCaller();
    std::optional<HeldTurn> other;
    auto first = UninstallThatOutlivesItsFiles(other);

    EXPECT_EQ(Call(L"uninstall TrafficWatch"), 1);
    EXPECT_THAT(StoredList(), ElementsAre(L"TrafficWatch", L"ZipTool"));
    other.reset();
    EXPECT_EQ(first.get(), 1);
    EXPECT_TRUE(WaitFor([] { return StoredList() == std::vector<std::wstring>{L"ZipTool"}; }));
}

// While another program keeps the lists, what changes neither of them goes on: the install of a
// tool that is listed already, and the uninstall of one that neither list holds.
TEST_F(Exports, WhatChangesNoListGoesOnWhileAnotherProgramKeepsThem) {
    SetSetupSwitches(L"DiskMap", "/time=0");
    StoreList({L"DiskMap", L"UsbGuard"});
    StoreList({L"UsbGuard"}, L"EntryTools");
    const HeldTurn other;
    EXPECT_EQ(Install(L"DiskMap"), 1);
    EXPECT_EQ(Uninstall(L"ScreenSnip"), 1);
    EXPECT_EQ(UninstallEx(L"ZipTool"), 1);
    EXPECT_TRUE(WaitFor([] { return IsOnDisk(L"DiskMap"); }));
    EXPECT_FALSE(IsOnDisk(L"ScreenSnip"));
    EXPECT_FALSE(IsOnDisk(L"ZipTool"));
    EXPECT_THAT(StoredList(), ElementsAre(L"DiskMap", L"UsbGuard"));
    EXPECT_THAT(StoredList(L"EntryTools"), ElementsAre(L"UsbGuard"));
}

TEST_F(Exports, AFailedUninstallKeepsTheToolAndItsInstall) {
    // No such type, so the uninstaller fails. The tool is not listed, so it is installed anew.
    EditCatalogFile(L"UsbGuard.xml", R"(UninstallType="2")", R"(UninstallType="4")");
    SetSetupSwitches(L"UsbGuard", "/time=100000");
    SetSetupSwitches(L"TwinFinder", "/time=100000");
    StoreList({L"ZipTool"});
    const auto executorHas = [](std::wstring_view ids) {
        return Kitbays::SendRecord(Kitbays::FindExecutorWindow(), Kitbays::COPYDATA_TASK_IDS,
                                   Kitbays::MakeIdsRecord(ids), 30'000) == 1;
    };
    ASSERT_TRUE(Install(L"UsbGuard") && Install(L"TwinFinder"));
    ASSERT_TRUE(WaitFor([&] { return executorHas(L"UsbGuard") && executorHas(L"TwinFinder"); }));

    EXPECT_EQ(Uninstall(L"UsbGuard"), 0);
    EXPECT_EQ(UninstallEx(L"UsbGuard"), 0);
    EXPECT_EQ(Uninstall(L"TwinFinder"), 1);
    EXPECT_THAT(StoredList(), ElementsAre(L"UsbGuard", L"ZipTool"));
    EXPECT_TRUE(executorHas(L"UsbGuard"));
    EXPECT_FALSE(executorHas(L"TwinFinder")) << "cancelled before the call returned";
}

TEST_F(Exports, OnlyAKnownIdIsHandedToARunningPage) {
    OpenPage();
    const ProbeInPlaceOf mainProgram(L"Havrel.exe");
    EXPECT_EQ(Install(L"x /rmtool=UsbGuard"), 0);
    EXPECT_EQ(Install(L"TwinFinder /rmtool=UsbGuard"), 0);
    EXPECT_FALSE(mainProgram.HasRun());
    EXPECT_EQ(Install(L"twinfinder"), 1);
    EXPECT_TRUE(mainProgram.WaitForLineWith(L"/funname=TwinFinder"));

    const std::wstring path = SuitePath(L"Havrel.exe");
    ASSERT_TRUE(WaitFor([&] { return ::DeleteFileW(path.c_str()); }));
    EXPECT_EQ(Install(L"TwinFinder"), 0);
}

TEST_F(Exports, AnUninstallThatAHostsPageDoesNotTakeIsRefused) {
    StoreList({L"UsbGuard", L"ZipTool"});
    const HostProcess host;
    auto first = std::async(std::launch::async, [] { return Uninstall(L"UsbGuard"); });
    const HWND question = WaitForWindow(L"#32770");
    EXPECT_EQ(first.get(), 1) << "taken, with its question up";

    EXPECT_EQ(Uninstall(L"ZipTool"), 0) << "dropped while the question is up";
    EXPECT_TRUE(IsOnDisk(L"ZipTool"));
    ClickIn(question, {245, win::ClientRect(question).bottom - 26});
    EXPECT_TRUE(WaitFor([] { return WasReported(L"a=kitbay_delete&b=UsbGuard"); }));
    EXPECT_THAT(StoredList(), ElementsAre(L"ZipTool"));
}

TEST_F(Exports, CallsInsideTheHostLeaveItsPageAndListsIntact) {
    OpenPage();
    ClickTab(Tab::MyTools);
    const auto tiles = MyTiles();
    const auto listed = StoredList();
    const auto pinned = StoredList(L"EntryTools");

    EXPECT_EQ(IsInstalled(L"UsbGuard"), 1);
    EXPECT_EQ(OnAnotherThread([] { return IsInstalled(L"TwinFinder"); }), 0);
    EXPECT_EQ(Install(L"NoSuchTool"), 0);
    PumpMessages();
    EXPECT_TRUE(MyTiles() == tiles);
    EXPECT_EQ(StoredList(), listed);
    EXPECT_EQ(StoredList(L"EntryTools"), pinned);

    Prompts().Answer(PromptControl::FirstButton);
    EXPECT_EQ(OnAnotherThread([] { return Uninstall(L"TaskView"); }), 1);
    EXPECT_TRUE(WaitFor([&] { return StoredList().size() == listed.size() - 1; }));
    // Last, because the tool's window would cover the prompt.
    ScrollAndClick(MyTile(L"U盘卫士"));
    EXPECT_TRUE(WaitFor([] { return WasStarted(L"UsbGuard"); }));
}

TEST_F(Exports, CallsFromSeveralThreadsLoseNoChange) {
    StoreList({L"UsbGuard"});
    const auto tools = {L"TwinFinder", L"DiskMap", L"PadTest", L"StickyNote"};
    {
        std::vector<std::jthread> threads;
        for (const wchar_t* ids : tools) {
            threads.emplace_back([ids] {
                EXPECT_TRUE(Install(ids, FALSE) && Uninstall(ids) && !IsInstalled(ids, FALSE) &&
                            Install(ids, FALSE));
            });
        }
    }
    EXPECT_EQ(StoredList().size(), tools.size() + 1);
}

TEST_F(Exports, RemindersShowWhatIsDueOneAtATime) {
    const HWND owner = Host().Handle();
    EXPECT_EQ(EXPORTED(ExternalToolUpdateTip)(owner), 1);
    WaitForWindow(kReminderClass);
    EXPECT_EQ(Remind(L"ZipTool", TRUE), 0);
    EXPECT_EQ(ReadAndCloseReminder(), L"硬件检测有新版本了");
    EXPECT_EQ(EXPORTED(ExternalToolUpdateTip)(owner), 0) << "it has been reminded of";

    EXPECT_EQ(Remind(L"UsbGuard", FALSE), 0);
    EXPECT_EQ(Remind(L"UsbGuard", TRUE), 0);
    EXPECT_EQ(ReadAndCloseReminder(), L"U盘卫士已经是最新版本了!");

    const auto references = [&] { return Host().Host()->AddRef(), Host().Host()->Release(); };
    const ULONG before = references();
    EXPECT_EQ(EXPORTED(ExportToolUpdateByRect)(L"HardwareInfo", 50, 60, 410, 246, FALSE,
                                               Host().Host(), owner),
              1);
    const RECT rect = win::WindowRect(WaitForWindow(kReminderClass));
    EXPECT_THAT((std::vector{rect.left, rect.top, rect.right, rect.bottom}),
                ElementsAre(50, 60, 410, 246));
    EXPECT_EQ(references(), before + 1);
    Remind(nullptr, FALSE);
    EXPECT_EQ(references(), before);
}

TEST_F(Exports, TheRemindersThreadServesAnotherWhileItWaitsForItsTurn) {
    EXPECT_EQ(Remind(L"UsbGuard", TRUE), 0);
    ReadAndCloseReminder();

    auto other = std::async(std::launch::async, [] { return Remind(L"HardwareInfo", FALSE); });
    // The other thread has the turn now, and is waiting for this one.
    ASSERT_EQ(::MsgWaitForMultipleObjects(0, nullptr, FALSE, 30'000, QS_SENDMESSAGE),
              WAIT_OBJECT_0);
    EXPECT_EQ(IsInstalled(L"UsbGuard"), 1);
    EXPECT_EQ(other.get(), 1);
    EXPECT_EQ(ReadAndCloseReminder(), L"硬件检测有新版本了");
}

}  // namespace
}  // namespace test
