#include "install/install_tracker.h"

#include "core/settings.h"
#include "install/executor_client.h"
#include "install/install_fixture.h"
#include "install/kitbay_status.h"
#include "install/running_tools.h"
#include "install/tool_removal.h"
#include "support/files.h"
#include "support/statistics.h"
#include "support/wait.h"
#include "win/path.h"

namespace kitbay {
namespace {

using enum InstallState;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class TrackerIsolated : public InstallFixture {
protected:
    TrackerIsolated() { CExecutorClient::Instance().Init(); }

    void Report(const wchar_t* ids, InstallState state) {
        tracker_.OnStateMessage(Kitbays::MakeStateRecord(ids, state));
    }

    CInstallTracker& tracker_ = CInstallTracker::Instance();
    CKitbayStatus& status_ = CKitbayStatus::Instance();
};

TEST_F(TrackerIsolated, StartsTheFirstToolThatIsReallyInstalled) {
    for (const InstallState state : {Installing, Installed}) {
        for (const wchar_t* ids : {L"Unknown", L"TwinFinder", L"Calculator", L"SpeedTest"}) {
            Report(ids, state);
        }
    }
    EXPECT_TRUE(test::WaitFor([] { return IsToolRunning(Sample(L"Calculator")); }));
    EXPECT_FALSE(IsToolRunning(Sample(L"SpeedTest")));
}

TEST_F(TrackerIsolated, OffersAnUnseenFailureAgainAtTheExecutorsEnd) {
    Report(L"DiskMap", Failed);
    Report(L"TwinFinder", Installing);
    EXPECT_THAT(broadcasts_, IsEmpty());
    EXPECT_THAT(test::ReadStatistics(), ElementsAre(HasSubstr(L"d=fail")));

    ShowPage().Answer(test::PromptControl::FirstButton);
    tracker_.OnExecutorExit({});
    EXPECT_THAT(broadcasts_, ElementsAre(Broadcast(L"DiskMap", StateCode::Retrying),
                                         Broadcast(L"DiskMap", StateCode::ClearFailures),
                                         Broadcast(L"DiskMap", StateCode::ExecutorEnded)));
    EXPECT_EQ(status_.GetState(L"DiskMap"), Installing);
    EXPECT_EQ(status_.GetState(L"TwinFinder"), None);
}

TEST_F(TrackerIsolated, TheLinkStartsNetworkRepairAndForgetsEveryFailure) {
    const std::wstring repair = test::SuitePath(L"Utils\\") + settings::kNetworkRepairProgram;
    test::CopyFileTo(test::FixturePath(L"signed\\probe.exe"), repair);
    ShowPage().OnNext([&](const test::Prompt& prompt) {
        Report(L"TwinFinder", Failed);
        prompt.Click(test::PromptControl::Link);
    });
    Report(L"DiskMap", Failed);

    EXPECT_THAT(test::ReadStatistics(), SizeIs(2));
    EXPECT_THAT(broadcasts_, ElementsAre(Broadcast(L"", StateCode::ClearFailures)));
    EXPECT_EQ(status_.FirstActiveId(), L"");
    EXPECT_TRUE(test::WaitFor([&] { return win::PathExists(repair + L".trace"); }));
}

TEST_F(TrackerIsolated, DeletingAToolCancelsItsInstall) {
    const ToolInfo& tool = AddTool(L"Slow", L"/time=100000");
    CExecutorClient::Instance().Dispatch(tool);
    AnnounceToolDeleted(tool.IDS);
    EXPECT_EQ(status_.GetState(tool.IDS), None);
    EXPECT_THAT(broadcasts_, ElementsAre(Broadcast(L"Slow", StateCode::Deleted)));
    EXPECT_TRUE(WaitForState(tool, Cancelled));
}

}  // namespace
}  // namespace kitbay
