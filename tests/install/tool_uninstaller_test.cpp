#include "install/tool_uninstaller.h"

#include "core/settings.h"
#include "core/suite_paths.h"
#include "install/executor_client.h"
#include "install/file_deletion.h"
#include "install/install_fixture.h"
#include "install/stored_command.h"
#include "install/tool_removal.h"
#include "support/files.h"
#include "support/registry.h"
#include "support/wait.h"
#include "win/path.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/strings.h"

namespace kitbay {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

bool HasKey(const std::wstring& path) {
    return static_cast<bool>(win::RegKey::Open(HKEY_LOCAL_MACHINE, path));
}

std::wstring RecordKey(const std::wstring& section) {
    return settings::kUpdaterRecordsKey + (L'\\' + section);
}

class FileDeletion : public testing::Test {
protected:
    void Write(const wchar_t* name, const char* text) { test::WriteBytes(suite_.Path(name), text); }
    std::string Read(const wchar_t* name) { return test::ReadBytes(suite_.Path(name)); }
    bool Exists(const wchar_t* name) { return win::PathExists(suite_.Path(name)); }
    std::vector<std::wstring> Backups() {
        return win::ListFolder(suite_.Path(settings::kBackupFolder), L"*.txt*");
    }

    win::UniqueHandle Open(const wchar_t* name, DWORD sharing) {
        return win::AdoptHandle(CreateFileW(suite_.Path(name).c_str(), GENERIC_READ, sharing,
                                            nullptr, OPEN_EXISTING, 0, nullptr));
    }

    bool Delete(const std::vector<std::wstring>& entries) {
        return DeleteUninstallFiles(suite_.Path(), entries);
    }

    test::TempFolder suite_;
};

TEST_F(FileDeletion, DeletesWhatExistsAndLeavesNoBackup) {
    Write(L"a.txt", "a");
    Write(L"env\\b.txt", "b");
    SetEnvironmentVariableW(L"TOOL_HOME", suite_.Path(L"env").c_str());
    EXPECT_TRUE(Delete({L"a.txt", L"", L"missing.txt", L"A.TXT", L"%TOOL_HOME%\\b.txt"}));
    EXPECT_FALSE(Exists(L"a.txt") || Exists(L"env\\b.txt"));
    EXPECT_THAT(Backups(), IsEmpty());
}

TEST_F(FileDeletion, DeletesNothingWhenAFileIsLockedOrUnreadable) {
    // The first two would have the same backup name.
    Write(L"a%.txt", "one");
    Write(L"a_.txt", "two");
    Write(L"locked.txt", "");
    for (const DWORD sharing : {FILE_SHARE_READ, 0}) {
        const auto lock = Open(L"locked.txt", sharing);
        EXPECT_FALSE(Delete({L"a%.txt", L"a_.txt", L"locked.txt"}));
        EXPECT_EQ(Read(L"a%.txt") + Read(L"a_.txt"), "onetwo");
        EXPECT_THAT(Backups(), IsEmpty());
    }
}

TEST_F(FileDeletion, KeepsABackupThatCannotBePutBackAndNeverUsesAnOldOne) {
    Write(L"a.txt", "a");
    Write(L"locked.txt", "");
    const auto lock = Open(L"locked.txt", FILE_SHARE_READ);
    // A file that is open like this can be deleted, but its name stays taken until it is closed.
    auto reader = Open(L"a.txt", FILE_SHARE_READ | FILE_SHARE_DELETE);
    EXPECT_FALSE(Delete({L"a.txt", L"locked.txt"}));
    reader.reset();
    EXPECT_EQ(Read(L"Utils\\Kitbays_Backup\\a.txt"), "a");

    EXPECT_FALSE(Delete({L"a.txt", L"locked.txt"}));
    EXPECT_FALSE(Exists(L"a.txt"));
    EXPECT_THAT(Backups(), ElementsAre(L"a.txt"));
}

TEST_F(FileDeletion, AFullPathNamesNoFileOfTheTool) {
    Write(L"a.txt", "a");
    Write(L"suite\\a.txt", "b");
    EXPECT_TRUE(DeleteUninstallFiles(suite_.Path(L"suite"), {suite_.Path(L"a.txt"), L"a.txt"}));
    EXPECT_EQ(Read(L"a.txt"), "a");
    EXPECT_FALSE(Exists(L"suite\\a.txt"));
}

TEST_F(FileDeletion, NoBackupLeavesItsFolder) {
    Write(L"a.txt", "outside the suite");
    Write(L"suite\\Utils\\a.txt", "bystander");
    EXPECT_TRUE(DeleteUninstallFiles(suite_.Path(L"suite"), {L"..\\a.txt"}));
    EXPECT_FALSE(Exists(L"a.txt"));
    EXPECT_EQ(Read(L"suite\\Utils\\a.txt"), "bystander");
}

TEST(StoredCommand, FindsTheProgramWithOrWithoutQuotes) {
    const test::TempFolder folder;
    const std::wstring program = folder.Path(L"my tool\\un install.exe");
    test::WriteBytes(program, "");
    test::WriteBytes(folder.Path(L"my"), "");
    const std::pair<std::wstring, std::optional<StoredCommand>> cases[] = {
        {L'"' + program + L"\" /S \"x y\"", StoredCommand{program, L"/S \"x y\"", SW_SHOW}},
        {L'"' + program, StoredCommand{program, L"", SW_SHOW}},
        {program, StoredCommand{program, L"", SW_SHOW}},
        {program + L" /S x.exe", StoredCommand{program, L" /S x.exe", SW_HIDE}},
        {L'"' + program + L" /S\"", std::nullopt},
        {folder.Path() + L" /S", std::nullopt},
        {L"cmd.exe /c exit", std::nullopt},
        // Relative to the current folder, where such a file lies, or to its drive.
        {L"un.exe /S", std::nullopt},
        {L"\"un.exe\" /S", std::nullopt},
        {L".\\un.exe", std::nullopt},
        {folder.Path().substr(2) + L"\\my tool\\un install.exe", std::nullopt},
        {L" ", std::nullopt},
        {L"\"", std::nullopt},
        {L"", std::nullopt},
    };
    test::WriteBytes(folder.Path(L"un.exe"), "");
    wchar_t current[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, current);
    ::SetCurrentDirectoryW(folder.Path().c_str());
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(ParseStoredCommand(line), expected) << win::Narrow(line);
    }
    ::SetCurrentDirectoryW(current);
}

TEST(StoredCommand, StartsOnlyTheFileThatWasChecked) {
    const test::TempFolder folder;
    const std::wstring trusted = folder.Path(L"un.exe");
    const std::wstring untrusted = folder.Path(L"un.exe x.exe");
    test::CopyFileTo(test::FixturePath(L"signed\\probe.exe"), trusted);
    test::CopyFileTo(test::FixturePath(L"foreign\\probe.exe"), untrusted);
    EXPECT_FALSE(RunCommandLine(untrusted));
    // Given this line, Windows would add ".exe" and start the untrusted file.
    EXPECT_FALSE(RunCommandLine(L'"' + trusted + L" x\""));
    ASSERT_TRUE(RunCommandLine(trusted + L" x"));
    ASSERT_TRUE(test::WaitFor([&] { return win::PathExists(trusted + L".trace"); }));
    EXPECT_EQ(test::ReadUtf16(trusted + L".trace"), L'"' + trusted + L"\"  x");
    EXPECT_FALSE(win::PathExists(untrusted + L".trace"));
}

using Uninstaller = test::CleanRegistryTest;

TEST_F(Uninstaller, KeepsTheUpdatersRecordsOfAToolThatIsStillThere) {
    const std::wstring file = MakeAbsolutePath(settings::kUpdaterRecordsFile);
    ToolInfo tool;
    tool.UninstDelCfgSect = {L"", L"\\", L"Tool"};
    tool.UninstallExe = L"refused.exe";
    tool.UninstallFile = {L"Tools"};  // A folder, which cannot be deleted.
    test::CopyFileTo(test::FixturePath(L"foreign\\probe.exe"), test::SuitePath(tool.UninstallExe));
    win::RegKey::Create(HKEY_LOCAL_MACHINE, RecordKey(L"Other"));

    for (tool.UninstallType = 0; tool.UninstallType <= 7; ++tool.UninstallType) {
        SCOPED_TRACE(tool.UninstallType);
        win::RegKey::Create(HKEY_LOCAL_MACHINE, RecordKey(L"Tool\\Below"));
        WritePrivateProfileStringW(L"Tool", L"ver", L"1", file.c_str());
        EXPECT_FALSE(CToolUninstaller::Instance().Uninstall(tool));

        const bool kept =
            tool.UninstallType != 0 && tool.UninstallType != 4 && tool.UninstallType != 7;
        EXPECT_EQ(HasKey(RecordKey(L"Tool")), kept);
        EXPECT_EQ(GetPrivateProfileIntW(L"Tool", L"ver", 0, file.c_str()) == 1, kept);
        EXPECT_TRUE(HasKey(RecordKey(L"Other")));
    }
    tool.UninstallType = 3;
    tool.UninstallFile.clear();
    EXPECT_TRUE(CToolUninstaller::Instance().Uninstall(tool));
}

using UninstallerIsolated = InstallFixture;

TEST_F(UninstallerIsolated, InExternalModeTheFilesGoOnlyOnceTheProgramHasEnded) {
    ToolInfo tool;
    tool.UninstallType = 3;
    tool.WaitExeExecute = 0;
    tool.UninstallExe = L"remover.exe";
    tool.UninstallFile = {L"remover.exe", L"remover.exe.trace"};
    const std::wstring program = test::SuitePath(tool.UninstallExe);
    test::CopyFileTo(test::FixturePath(L"signed\\probe.exe"), program);
    ModuleState::Instance().SetExternalMode(true);

    EXPECT_TRUE(CToolUninstaller::Instance().Uninstall(tool));
    EXPECT_FALSE(win::PathExists(program) || win::PathExists(program + L".trace"));
}

TEST_F(UninstallerIsolated, RemovesASampleOfEachType) {
    CExecutorClient::Instance().Init();
    EXPECT_FALSE(NeedsUninstall(Sample(L"NetDoctor")));
    for (const std::wstring ids :
         {L"PasswordBox", L"CloudBackup", L"UsbGuard", L"TrafficWatch", L"Sandbox", L"GameBoost"}) {
        SCOPED_TRACE(win::Narrow(ids));
        const ToolInfo& tool = Sample(ids);
        const auto setup = win::StartProcess(
            test::SuitePath(tool.Pdown32), L"/time=0 /ids=" + ids + L' ' + tool.InstallSilentParam,
            SW_HIDE, test::SuiteFolder());
        ASSERT_TRUE(win::WaitFor(setup, 30'000) && NeedsUninstall(tool));

        EXPECT_TRUE(CToolUninstaller::Instance().Uninstall(tool));
        EXPECT_EQ(HasKey(RecordKey(ids)), UninstallFinishesElsewhere(tool));
        EXPECT_TRUE(test::WaitFor([&] {
            return !win::PathExists(test::SuitePath(L"Tools\\" + ids + L".exe")) &&
                   !HasKey(L"Software\\Havrel\\SampleTools\\" + ids);
        }));
        EXPECT_FALSE(NeedsUninstall(tool));
    }
    EXPECT_TRUE(test::WaitFor([&] { return services_.deleteRequests.size() == 2; }));
    EXPECT_THAT(services_.deleteRequests, ElementsAre(L"Sandbox", L"GameBoost"));
}

}  // namespace
}  // namespace kitbay
