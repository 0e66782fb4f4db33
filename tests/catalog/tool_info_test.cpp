#include "catalog/tool_info.h"

#include "catalog/tool_file.h"
#include "catalog/tool_icons.h"
#include "catalog_fixture.h"
#include "support/fake_services.h"
#include "support/ui_host.h"
#include "support/ui_prompt.h"
#include "support/wait.h"
#include "win/registry.h"

namespace kitbay {
namespace {

class ToolRecord : public CatalogFolderTest {
protected:
    ToolRecord() {
        for (const std::wstring kind : {L"signed", L"unsigned"}) {
            // An earlier case's probe may still be running.
            if (!win::PathExists(Probe(kind))) {
                test::CopyFileTo(test::FixturePath(kind + L"\\probe.exe"), Probe(kind));
            }
        }
    }

    static std::wstring Probe(const std::wstring& kind) {
        return test::SuitePath(L"Probes\\" + kind + L".exe");
    }

    static ToolInfo FoundThrough(const wchar_t* root, const wchar_t* value) {
        Store(L"Folder", test::SuitePath(L"Probes"));
        ToolInfo tool;
        tool.RegAppPathRoot = root;
        tool.RegAppPathKey = L"Software\\Havrel\\Kitbays";
        tool.RegAppPathName = value;
        tool.RegAppName = L"signed.exe";
        return tool;
    }

    static bool WasStartedWith(const std::wstring& program, std::wstring_view parameters) {
        return test::WaitFor([&] {
            return win::PathExists(program + L".trace") &&
                   test::ReadUtf16(program + L".trace").find(parameters) != std::wstring::npos;
        });
    }
};

TEST_F(ToolRecord, IsInstalledWhenItsProgramsAreTrustedAndItsDataExists) {
    const std::wstring trusted = L"Probes\\signed.exe";
    const std::wstring untrusted = L"Probes\\unsigned.exe";
    const struct {
        std::vector<std::wstring> programs, data;
        bool installed;
    } cases[] = {
        {{}, {}, true},
        {{trusted}, {untrusted}, true},
        {{trusted, untrusted}, {}, false},
        {{L"gone.exe"}, {}, false},
        {{trusted}, {trusted, L"gone.dat"}, false},
        {{Probe(L"signed")}, {test::SuitePath(L"Probes")}, true},
    };
    for (const auto& [programs, data, installed] : cases) {
        ToolInfo tool;
        tool.AppPath = L"gone.exe";
        tool.CHKFile = programs;
        tool.CHKDataFile = data;
        EXPECT_EQ(tool.IsInstalled(), installed)
            << testing::PrintToString(programs) << testing::PrintToString(data);
    }
}

TEST_F(ToolRecord, IsFoundThroughTheRegistryWithoutAnAppPath) {
    ToolInfo tool = FoundThrough(L"hkey_local_machine", L"Folder");
    for (const wchar_t* appPath : {L"", L"autofind"}) {
        tool.AppPath = appPath;
        EXPECT_EQ(GetToolExePath(tool), Probe(L"signed"));
        EXPECT_TRUE(tool.IsInstalled());
    }
    tool.RegAppName = L"unsigned.exe";
    EXPECT_FALSE(tool.IsInstalled());
}

TEST_F(ToolRecord, ReadsTheRegisteredFolderAsStoredIntoA512CharacterBuffer) {
    const ToolInfo tool = FoundThrough(L"HKEY_LOCAL_MACHINE", L"Folder");
    ::SetEnvironmentVariableW(L"KITBAY_PROBES", test::SuitePath(L"Probes").c_str());
    const std::wstring expandable = L"%KITBAY_PROBES%";
    ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, tool.RegAppPathKey.c_str(), L"Folder", REG_EXPAND_SZ,
                      expandable.c_str(), (expandable.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(tool.ReadRegAppPath(), expandable);
    EXPECT_FALSE(tool.IsInstalled());

    // With its terminator.
    const std::wstring longest = L"C:\\" + std::wstring(508, L'x');
    const std::pair<std::wstring, std::wstring> cases[] = {{longest, longest},
                                                           {longest + L'x', L""}};
    for (const auto& [stored, read] : cases) {
        Store(L"Folder", stored);
        EXPECT_EQ(tool.ReadRegAppPath(), read) << stored.size();
    }
}

TEST_F(ToolRecord, WithoutARegisteredFolderIsNotLookedForInTheDrivesRoot) {
    for (ToolInfo tool :
         {FoundThrough(L"HKLM", L"Folder"), FoundThrough(L"HKEY_LOCAL_MACHINE", L"Gone")}) {
        tool.RegAppName = Probe(L"signed").substr(std::wstring_view(L"C:\\").size());
        EXPECT_EQ(GetToolExePath(tool), L"");
        EXPECT_FALSE(tool.IsInstalled());
    }
}

// The current folder changes with whatever the process does, so a relative folder names nothing.
TEST_F(ToolRecord, ARelativeRegisteredFolderIsNotTakenAgainstTheCurrentFolder) {
    const ToolInfo tool = FoundThrough(L"HKEY_LOCAL_MACHINE", L"Folder");
    const std::wstring suite = test::SuiteFolder();
    wchar_t current[MAX_PATH]{};
    ::GetCurrentDirectoryW(MAX_PATH, current);
    ::SetCurrentDirectoryW(suite.c_str());
    for (const std::wstring& folder :
         {std::wstring(L"Probes"), std::wstring(L".\\Probes"), suite.substr(2) + L"\\Probes",
          suite.substr(0, 2) + L"Probes"}) {
        Store(L"Folder", folder);
        EXPECT_EQ(GetToolExePath(tool), L"") << folder;
        EXPECT_FALSE(tool.IsInstalled()) << folder;
    }
    ::SetCurrentDirectoryW(current);
}

// Only a program below the suite folder gets the host's rights, unless the catalogue says.
TEST_F(ToolRecord, LowersTheRightsOfEveryProgramOutsideTheSuiteFolder) {
    const std::wstring suite = Locator().GetSuiteFolder();
    ::SetEnvironmentVariableW(L"HAVREL_TEST_SUITE", suite.c_str());
    const ToolInfo judged;
    ToolInfo plain;
    plain.LowExecute = 0;
    ToolInfo lowered;
    lowered.LowExecute = 1;
    const ToolInfo browser = ToolNamed(L"havrelbrowser");
    const struct {
        const ToolInfo& tool;
        std::wstring appPath;
        bool lowered;
    } cases[] = {
        {judged, L"Tools\\a.exe", false},
        {judged, suite + L"\\Tools\\a.exe", false},
        {judged, L"%HAVREL_TEST_SUITE%\\Tools\\a.exe", false},
        {judged, suite + L"2\\a.exe", true},
        {judged, suite + L" Tools\\a.exe", true},
        {judged, suite + L"\\..\\a.exe", true},
        {judged, L"..\\Elsewhere\\a.exe", true},
        {judged, L"Z:\\Tools\\a.exe", true},
        {judged, L"\\\\server\\share\\a.exe", true},
        {judged, L"\\\\server\\share\\" + suite + L"\\a.exe", true},
        {plain, L"Z:\\Tools\\a.exe", false},
        {lowered, L"Tools\\a.exe", true},
        {browser, L"Tools\\a.exe", true},
    };
    for (const auto& [record, appPath, expected] : cases) {
        ToolInfo tool = record;
        tool.AppPath = appPath;
        // As a start finds it.
        const std::wstring program = win::FullPath(GetToolExePath(tool));
        EXPECT_EQ(tool.NeedsLoweredRights(program), expected)
            << program << " " << testing::PrintToString(tool.LowExecute);
    }

    // Whatever the current folder is when a relative path is judged, it is not the start's.
    wchar_t current[MAX_PATH]{};
    ::GetCurrentDirectoryW(MAX_PATH, current);
    ::SetCurrentDirectoryW(suite.c_str());
    EXPECT_TRUE(judged.NeedsLoweredRights(L"Tools\\a.exe"));
    ::SetCurrentDirectoryW(current);
}

TEST_F(ToolRecord, LaunchesWithItsOwnOrTheGivenParameters) {
    ToolInfo tool;
    tool.AppPath = L"Probes\\signed.exe";
    tool.Param = L"/own=参数";
    EXPECT_TRUE(tool.Launch());
    EXPECT_TRUE(WasStartedWith(Probe(L"signed"), L"/own=参数"));
    EXPECT_TRUE(tool.Launch(L"/given"));
    EXPECT_TRUE(WasStartedWith(Probe(L"signed"), L"/given"));
}

TEST_F(ToolRecord, IconsLieInTheCatalogueFolderOrAreTheDefault) {
    test::WriteBytes(PathOf(L"icons\\a.png"), "");
    EXPECT_EQ(ResolveIconPath(L"icons\\a.png"), PathOf(L"icons\\a.png"));
    EXPECT_EQ(ResolveIconPath32(PathOf(L"icons\\a.png")), PathOf(L"icons\\a.png"));
    for (const std::wstring& path : {std::wstring(), folder_ + L"\\", PathOf(L"gone.png")}) {
        EXPECT_EQ(ResolveIconPath(path), PathOf(L"default.png"));
        EXPECT_EQ(ResolveIconPath32(path), PathOf(L"default_32.png"));
    }
}

// The utility library is loaded once for a process, and only when a launch needs it.
class ToolLaunchIsolated : public ToolRecord {
protected:
    // Where the launch's prompt can show.
    struct VisiblePage {
        VisiblePage() {
            ModuleState::Instance().SetHost(host.Host());
            services.hostWindow = host.Handle();
            services.pageVisible = true;
        }

        test::UiHost host;
        test::FakeServices services;
        test::PromptWatcher prompts;
    };

    static void ExpectLoweredLaunch(ToolInfo tool) {
        ToolInfo plain;
        plain.AppPath = tool.AppPath = L"Probes\\signed.exe";
        plain.Launch(L"/plain");
        ASSERT_TRUE(WasStartedWith(Probe(L"signed"), L"/plain"));
        EXPECT_FALSE(GetModuleHandleW(L"OstraUtil.dll"));

        EXPECT_TRUE(tool.Launch(L"/lowered"));
        EXPECT_TRUE(WasStartedWith(Probe(L"signed"), L"/lowered"));
        EXPECT_TRUE(GetModuleHandleW(L"OstraUtil.dll"));
    }

    // A tool that must not have the host's rights does not get them: it is not started at all.
    static void ExpectOnlyAToolWithTheHostsRightsToStart() {
        VisiblePage page;
        test::PromptWatcher& prompts = page.prompts;

        const std::wstring lowered = test::SuitePath(L"Probes\\lowered.exe");
        test::CopyFileTo(Probe(L"signed"), lowered);
        ToolInfo browser = ToolNamed(L"HavrelBrowser");
        browser.Name = L"探针";
        browser.AppPath = L"Probes\\lowered.exe";
        ToolInfo lowExecute = browser;
        lowExecute.IDS = L"Probe";
        lowExecute.LowExecute = 1;
        for (const ToolInfo& tool : {browser, lowExecute}) {
            prompts.Answer(test::PromptControl::FirstButton);
            EXPECT_FALSE(tool.Launch(L"/lowered")) << tool.IDS;
        }
        EXPECT_THAT(prompts.Texts(), testing::ElementsAre(kMissingText, kMissingText));

        ToolInfo plain;
        plain.AppPath = L"Probes\\signed.exe";
        EXPECT_TRUE(plain.Launch(L"/plain"));
        EXPECT_TRUE(WasStartedWith(Probe(L"signed"), L"/plain"));
        EXPECT_FALSE(win::PathExists(lowered + L".trace"));
    }

    static constexpr wchar_t kMissingText[] = L"探针的功能文件缺失，您可以重新安装Havrel！";
    static std::wstring UtilityLibrary() { return test::SuitePath(L"OstraUtil.dll"); }
};

TEST_F(ToolLaunchIsolated, AMissingOrUntrustedProgramIsReportedWhileThePageIsVisible) {
    test::UiHost host;
    ModuleState::Instance().SetHost(host.Host());
    test::FakeServices services;
    services.hostWindow = host.Handle();
    test::PromptWatcher prompts;
    ToolInfo tool;
    tool.Name = L"探针";
    tool.Launch();

    services.pageVisible = true;
    for (const wchar_t* program : {L"gone.exe", L"Probes\\unsigned.exe"}) {
        tool.AppPath = program;
        prompts.Answer(test::PromptControl::FirstButton);
        EXPECT_FALSE(tool.Launch());
    }
    EXPECT_THAT(prompts.Texts(), testing::ElementsAre(kMissingText, kMissingText));
}

TEST_F(ToolLaunchIsolated, LowExecuteGoesThroughTheUtilityLibrary) {
    ToolInfo tool;
    tool.LowExecute = 1;
    ExpectLoweredLaunch(tool);
}

TEST_F(ToolLaunchIsolated, TheBrowserAlwaysDoes) {
    ExpectLoweredLaunch(ToolNamed(L"HAVRELBROWSER"));
}

// Another program of the user's may point the registered folder elsewhere once the catalogue has
// been read. Without the utility library, a program that must not get the host's rights is refused.
TEST_F(ToolLaunchIsolated, RightsAreJudgedOnTheProgramThatIsStarted) {
    LoadMainThreadClub();
    test::RemovePath(UtilityLibrary());
    VisiblePage page;
    test::PromptWatcher& prompts = page.prompts;

    const std::wstring inside = test::SuitePath(L"Probes\\lowered.exe");
    const test::TempFolder elsewhere;
    const std::wstring outside = elsewhere.Path(L"Probes\\lowered.exe");
    for (const std::wstring& program : {inside, outside}) {
        test::CopyFileTo(Probe(L"signed"), program);
    }
    const auto pointAt = [](const std::wstring& folder) {
        win::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Havrel\\Probe").WriteString(L"", folder);
    };
    pointAt(win::ParentFolder(inside));
    test::WriteBytes(PathOf(L"probe.xml"),
                     ToolXml("Show='1' IDS='Probe' Name='探针' AppPath='AutoFind' "
                             "RegAppPathRoot='HKEY_CURRENT_USER' "
                             "RegAppPathKey='Software\\Havrel\\Probe' RegAppName='lowered.exe'"));
    const ToolInfo tool = ReadToolFile(PathOf(L"probe.xml")).value();
    ASSERT_TRUE(tool.Launch(L"/inside"));
    ASSERT_TRUE(WasStartedWith(inside, L"/inside"));

    // A relative folder would be taken against whatever the current folder is.
    ::SetCurrentDirectoryW(test::SuiteFolder().c_str());
    for (const std::wstring& folder : {win::ParentFolder(outside), std::wstring(L"Probes")}) {
        pointAt(folder);
        prompts.Answer(test::PromptControl::FirstButton);
        EXPECT_FALSE(tool.Launch(L"/moved")) << folder;
    }
    EXPECT_THAT(prompts.Texts(), testing::ElementsAre(kMissingText, kMissingText));
    EXPECT_EQ(test::ReadUtf16(inside + L".trace").find(L"/moved"), std::wstring::npos);
    EXPECT_FALSE(win::PathExists(outside + L".trace"));
}

TEST_F(ToolLaunchIsolated, WithoutThatLibraryTheToolIsNotStarted) {
    test::RemovePath(UtilityLibrary());
    ExpectOnlyAToolWithTheHostsRightsToStart();
}

TEST_F(ToolLaunchIsolated, NorWithALibraryOfAnotherPublisher) {
    test::CopyFileTo(test::FixturePath(L"foreign\\probe.dll"), UtilityLibrary());
    ExpectOnlyAToolWithTheHostsRightsToStart();
    EXPECT_FALSE(win::PathExists(UtilityLibrary() + L".trace"));
}

TEST_F(ToolLaunchIsolated, NorWithALibraryThatCannotStartFiles) {
    test::CopyFileTo(test::FixturePath(L"tables\\objects_only.dll"), UtilityLibrary());
    ExpectOnlyAToolWithTheHostsRightsToStart();
    EXPECT_TRUE(GetModuleHandleW(L"OstraUtil.dll"));
}

}  // namespace
}  // namespace kitbay
