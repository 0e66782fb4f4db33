#include "core/file_trust.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/library_loader.h"
#include "core/process_starter.h"
#include "core/util_library.h"
#include "support/files.h"
#include "support/wait.h"
#include "win/path.h"
#include "win/signature.h"
#include "win/strings.h"

namespace kitbay {
namespace {

using test::FixturePath;

const std::wstring kUntrustedKinds[] = {L"unsigned", L"altered", L"foreign", L"missing"};

bool HasRun(const std::wstring& file) {
    return win::PathExists(file + L".trace");
}

// The command line with which the program ran.
std::wstring TakeTrace(const std::wstring& program) {
    if (!test::WaitFor([&] { return HasRun(program); })) {
        return L"(did not run)";
    }
    const std::wstring commandLine = test::ReadUtf16(program + L".trace");
    test::RemovePath(program + L".trace");
    return commandLine;
}

TEST(FileTrust, AGoodSignatureIsNotEnoughWithoutThePinnedCertificate) {
    EXPECT_TRUE(IsFileTrusted(FixturePath(L"signed\\probe.exe")));
    EXPECT_TRUE(win::VerifiedSigner(FixturePath(L"foreign\\probe.exe")));
    EXPECT_FALSE(IsFileTrusted(FixturePath(L"foreign\\probe.exe")));
    EXPECT_FALSE(IsFileTrusted(L""));
    EXPECT_FALSE(IsFileTrusted(test::SuiteFolder()));
}

TEST(FileTrust, ThePinnedCertificateIsNotEnoughWithoutAGoodSignature) {
    const std::string genuine = test::ReadBytes(FixturePath(L"signed\\probe.exe"));
    // The file ends with the signature's value and at most seven bytes of padding.
    const size_t inSignatureValue = genuine.size() - 32;
    // This text stands beside the file's digest, which a forger would bring up to date.
    const size_t inSignedContent = genuine.rfind(std::string("O\0b\0s\0o", 7));
    ASSERT_NE(inSignedContent, genuine.npos);

    const test::TempFolder folder;
    for (const size_t offset : {inSignatureValue, inSignedContent}) {
        std::string forged = genuine;
        forged[offset] ^= 1;
        test::WriteBytes(folder.Path(L"forged.exe"), forged);
        EXPECT_FALSE(IsFileTrusted(folder.Path(L"forged.exe"))) << offset;
    }
}

TEST(FileTrust, ACheckedFileCannotBeChangedOrReplacedWhileItIsHeld) {
    const test::TempFolder folder;
    const std::wstring path = folder.Path(L"tool.exe");
    const std::wstring evil = FixturePath(L"unsigned\\probe.exe");
    test::CopyFileTo(FixturePath(L"signed\\probe.exe"), path);
    {
        const TrustedFile file(path);
        ASSERT_TRUE(file);
        EXPECT_FALSE(::CopyFileW(evil.c_str(), path.c_str(), FALSE));
        EXPECT_FALSE(::MoveFileW(path.c_str(), folder.Path(L"aside.exe").c_str()));
        EXPECT_FALSE(::DeleteFileW(path.c_str()));
    }
    EXPECT_TRUE(::CopyFileW(evil.c_str(), path.c_str(), FALSE));
    EXPECT_FALSE(TrustedFile(path));
}

TEST(LibraryLoader, LoadsOnlyTrustedLibraries) {
    for (const auto load : {LoadTrustedLibrary, SafeLoadLibrary, LoadSiblingLibrary}) {
        for (const std::wstring& kind : kUntrustedKinds) {
            const std::wstring path = FixturePath(kind + L"\\probe.dll");
            EXPECT_FALSE(load(path)) << path;
            EXPECT_FALSE(HasRun(path)) << path;
        }
        const win::UniqueModule library = load(FixturePath(L"signed\\probe.dll"));
        auto* const answer = win::FindExport<int WINAPI()>(library.get(), "ProbeAnswer");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer(), 42);
    }
}

TEST(LibraryLoader, ASiblingThatTheHostHasLoadedIsUsedWhereverItLies) {
    const test::TempFolder folder;
    test::CopyFileTo(FixturePath(L"unsigned\\probe.dll"), folder.Path(L"probe.dll"));
    const win::UniqueModule hosts(::LoadLibraryW(folder.Path(L"probe.dll").c_str()));
    ASSERT_TRUE(hosts);

    EXPECT_EQ(LoadSiblingLibrary(FixturePath(L"signed\\probe.dll")), hosts);
    EXPECT_TRUE(::GetModuleHandleW(L"probe.dll")) << "the host's own reference was used up";
    EXPECT_FALSE(SafeLoadLibrary(FixturePath(L"altered\\probe.dll")));
}

TEST(ProcessStarter, StartsOnlyTrustedPrograms) {
    const std::function<bool(const std::wstring&)> starters[] = {
        [](const auto& path) { return ShellRun(path, L"/a \"b c\""); },
        [](const auto& path) { return UtilShellOpen(path, L"/a \"b c\""); },
        [](const auto& path) { return RunProcess(path, L"/a \"b c\"", SW_SHOW, 100); },
        [](const auto& path) { return RunProcessAndWait(path, L"/a \"b c\""); },
    };
    const std::wstring trusted = FixturePath(L"signed\\probe.exe");
    for (const auto& start : starters) {
        for (const std::wstring& kind : kUntrustedKinds) {
            EXPECT_FALSE(start(FixturePath(kind + L"\\probe.exe"))) << kind;
        }
        EXPECT_FALSE(start(L""));
        EXPECT_TRUE(start(trusted));
        EXPECT_EQ(win::Trim(TakeTrace(trusted)), L'"' + trusted + L"\" /a \"b c\"");
    }
    // By now a program that was wrongly started would have left its trace.
    for (const std::wstring& kind : kUntrustedKinds) {
        EXPECT_FALSE(HasRun(FixturePath(kind + L"\\probe.exe"))) << kind;
    }
}

TEST(ProcessStarter, ShellRunTakesARelativePathAgainstTheProgramsFolder) {
    const std::wstring beside = test::SuitePath(L"Utils\\beside.exe");
    test::CopyFileTo(FixturePath(L"signed\\probe.exe"), beside);
    test::CopyFileTo(FixturePath(L"signed\\probe.exe"), test::SuitePath(L"above.exe"));

    EXPECT_FALSE(ShellRun(L"above.exe"));
    EXPECT_TRUE(ShellRun(L"./beside.exe"));
    EXPECT_EQ(win::Trim(TakeTrace(beside)), L'"' + beside + L'"');
}

}  // namespace
}  // namespace kitbay
