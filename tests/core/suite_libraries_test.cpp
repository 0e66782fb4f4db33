#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/common_library.h"
#include "core/editions.h"
#include "core/module_state.h"
#include "core/stat_reporter.h"
#include "core/util_library.h"
#include "support/files.h"
#include "support/registry.h"
#include "support/statistics.h"
#include "win/path.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/system.h"

namespace kitbay {
namespace {

using test::FixturePath;
using test::SuitePath;
using testing::ElementsAre;

// Puts a library of another publisher in the place of one of the suite's, until Restore.
class ForeignLibrary {
public:
    explicit ForeignLibrary(const wchar_t* name) : path_(SuitePath(name)) {
        test::CopyFileTo(path_, path_ + L".kept");
        test::CopyFileTo(FixturePath(L"foreign\\probe.dll"), path_);
    }

    void Restore() const {
        EXPECT_FALSE(win::PathExists(path_ + L".trace")) << "it was loaded";
        test::CopyFileTo(path_ + L".kept", path_);
    }

private:
    std::wstring path_;
};

TEST(CommonLibrary, AConditionHoldsWhenAllTermsOfOneAlternativeDo) {
    const std::wstring yes(win::MachineName());
    const std::pair<std::wstring, bool> cases[] = {
        {L"", false},
        {yes, true},
        {L"no", false},
        {yes + L"+" + yes, true},
        {yes + L"+no", false},
        {yes + L"+no;" + yes, true},
        {L"no;;" + yes, true},
        {yes + L"++no", false},
        {L"no;no+" + yes, false},
        {L"no;+", true},
    };
    for (const auto& [condition, holds] : cases) {
        EXPECT_EQ(MatchExcludeSystem(condition), holds) << condition;
    }
}

TEST(CommonLibraryIsolated, IsNeutralWhileRefusedAndIsTriedAgain) {
    const ForeignLibrary foreign(ostra::kCommonLibraryName);
    ModuleState::Instance().SetCommonLibraryDepth(1);
    EXPECT_FALSE(MatchExcludeSystem(win::MachineName()));
    EXPECT_EQ(IsSystem64(), std::nullopt);
    EXPECT_FALSE(LoadCommonInstanceFrom(SuitePath(ostra::kCommonLibraryName)));
    EXPECT_EQ(CStatReporter::Instance().ReportEvent(L"kitbay", L"lost"), -1);

    foreign.Restore();
    EXPECT_TRUE(MatchExcludeSystem(win::MachineName()));
    EXPECT_EQ(IsSystem64(), win::MachineName() != L"x86");
    EXPECT_EQ(CStatReporter::Instance().ReportEvent(L"kitbay", L"kept"), 1);
    EXPECT_THAT(test::ReadStatisticsWithoutVersion(), ElementsAre(L"a=kitbay&b=kept"));
}

TEST(CommonLibraryIsolated, AProgramElsewhereGetsAnswersOnceItIsLoadedByPath) {
    EXPECT_EQ(IsRemoteSession(), std::nullopt) << "this program lies one folder below it";

    EXPECT_FALSE(LoadCommonInstanceFrom(FixturePath(L"signed\\probe.dll")));
    EXPECT_FALSE(::GetModuleHandleW(L"probe.dll")) << "a library without the export stayed loaded";

    EXPECT_TRUE(LoadCommonInstanceFrom(SuitePath(ostra::kCommonLibraryName)));
    EXPECT_EQ(IsRemoteSession(), false);
}

TEST(CommonLibraryIsolated, ManyThreadsMayBeTheFirstToUseIt) {
    constexpr size_t kThreads = 6;
    const win::UniqueHandle go(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::vector<win::UniqueHandle> threads;
    for (size_t count = 0; count < kThreads; ++count) {
        threads.push_back(win::StartThread([&] {
            win::WaitFor(go, INFINITE);
            EXPECT_EQ(Locator().GetConfigDir(), SuitePath(L"Config\\kitbays"));
            EXPECT_FALSE(IsCompatHostNewUi() || IsZefaHost());
            EXPECT_TRUE(MatchExcludeSystem(win::MachineName()));
            CStatReporter::Instance().ReportEvent(L"kitbay", L"race");
        }));
    }
    ::SetEvent(go.get());
    for (const win::UniqueHandle& thread : threads) {
        win::WaitFor(thread, INFINITE);
    }
    EXPECT_EQ(test::ReadStatisticsWithoutVersion(),
              std::vector<std::wstring>(kThreads, L"a=kitbay&b=race"));
}

TEST(StatReporter, FillsItsTemplatesWithValuesThatCannotAddFieldsOrLines) {
    test::ClearStatistics();
    CStatReporter& reporter = CStatReporter::Instance();
    reporter.ReportEvent(L"kitbay_delete", L"解压缩");
    reporter.ReportFunction(L"ZipTool", L"run", L"Kitbay_Banner");
    reporter.ReportPosition(L"kitbay", L"ZipTool", L"Checkup");
    reporter.ReportFunction(L"x&a=evil", L"run", L"%26#\r\na=1");

    EXPECT_THAT(
        test::ReadStatisticsWithoutVersion(),
        ElementsAre(L"a=kitbay_delete&b=解压缩", L"a=function&b=ZipTool&d=run&g=Kitbay_Banner",
                    L"a=kitbay&b=ZipTool&g=Checkup",
                    L"a=function&b=x%26a%3Devil&d=run&g=%2526%23%0D%0Aa%3D1"));
}

TEST(TableLibrary, IsKeptOnlyWhenItInitialisesOrMakesObjects) {
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"tables\\objects_only.dll", true},
        {L"tables\\failing.dll", false},
        {L"signed\\probe.dll", false},
    };
    for (const auto& [file, kept] : cases) {
        ASSERT_TRUE(win::PathExists(FixturePath(file)));
        COstraPublicDLLHelper helper;
        EXPECT_EQ(helper.LoadPublicDll(FixturePath(file)), kept) << file;
        EXPECT_EQ(::GetModuleHandleW(FixturePath(file).c_str()) != nullptr, kept) << file;
        EXPECT_FALSE(helper.Entry<ostra::ShellOpenProc>(ostra::kShellOpenEntry));
    }
}

TEST(UtilLibraryIsolated, AFailedLoadIsNotTriedAgain) {
    const ForeignLibrary foreign(ostra::kUtilLibraryName);
    EXPECT_FALSE(LoadUtilLibraryOnce());

    foreign.Restore();
    EXPECT_FALSE(LoadUtilLibraryOnce());
    EXPECT_FALSE(UtilShellOpen(FixturePath(L"signed\\probe.exe"), L""));
}

TEST(VersionLibraryIsolated, SaysWhetherTheSuiteIsLiteOnceItIsTrusted) {
    const auto suite = win::RegKey::Create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Havrel");
    suite.WriteDword(L"LiteEdition", 1);
    const ForeignLibrary foreign(L"Ostraver.dll");
    EXPECT_FALSE(IsLiteEdition());

    foreign.Restore();
    EXPECT_TRUE(IsLiteEdition());
    suite.DeleteValue(L"LiteEdition");
    EXPECT_FALSE(IsLiteEdition());
}

}  // namespace
}  // namespace kitbay
