#include "install/report_gate.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "win/strings.h"

namespace kitbay {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Its deliveries note their names; it counts how often it asks to be released.
class ReportGateTest : public testing::Test {
protected:
    void Deliver(const std::wstring& ids, const std::string& name) {
        gate_.Deliver(ids, [this, name] { heard_.push_back(name); });
    }

    int wakes_ = 0;
    std::vector<std::string> heard_;
    ReportGate gate_{[this] { ++wakes_; }};
};

TEST_F(ReportGateTest, HoldsAToolsReportsWhileItsLocalReportIsUnderWayAndKeepsTheirOrder) {
    {
        const auto report = gate_.BeginLocal(L"ZipTool");
        Deliver(L"ZIPTOOL", "zip installed");
        Deliver(L"Calculator", "calculator installed");
        Deliver(L"ziptool", "zip progress");
        EXPECT_THAT(heard_, ElementsAre("calculator installed"));
    }
    EXPECT_EQ(wakes_, 1);
    Deliver(L"ZipTool", "zip later");
    EXPECT_THAT(heard_, ElementsAre("calculator installed")) << "it passed those held";
    gate_.Release();
    EXPECT_THAT(heard_,
                ElementsAre("calculator installed", "zip installed", "zip progress", "zip later"));
}

TEST_F(ReportGateTest, WaitsForEveryLocalReportOfTheToolAndForTheIdAsARecordCarriesIt) {
    const std::wstring longIds(120, L'a');
    {
        const auto first = gate_.BeginLocal(longIds);
        {
            const auto second = gate_.BeginLocal(longIds);
            Deliver(std::wstring(98, L'A'), "cut as a record cuts it");
        }
        gate_.Release();
        EXPECT_THAT(heard_, IsEmpty());
    }
    gate_.Release();
    EXPECT_THAT(heard_, ElementsAre("cut as a record cuts it"));
}

TEST_F(ReportGateTest, WakesOnlyWhoWaitedAndLetsADeliveryDeliverMore) {
    { const auto report = gate_.BeginLocal(L"ZipTool"); }
    EXPECT_EQ(wakes_, 0);

    // As the prompt after a failure does: its message loop brings the next report meanwhile.
    {
        const auto report = gate_.BeginLocal(L"ZipTool");
        gate_.Deliver(L"ZipTool", [&] {
            heard_.push_back("failed");
            Deliver(L"ZipTool", "during the prompt");
            gate_.Release();
        });
        Deliver(L"ZipTool", "after the prompt");
    }
    gate_.Release();
    EXPECT_THAT(heard_, ElementsAre("failed", "after the prompt", "during the prompt"));
}

// As the executor's end is told: at once to every tool but those whose reports wait, and to each of
// those behind them.
TEST_F(ReportGateTest, QueuesADeliveryBehindEachToolThatWaitsAndOnlyThose) {
    {
        const auto zip = gate_.BeginLocal(L"ZipTool");
        {
            const auto calculator = gate_.BeginLocal(L"Calculator");
            Deliver(L"Calculator", "calculator installed");
        }
        const auto waiting = gate_.DeliverBehindEachWaiting([this](const std::wstring& key) {
            return [this, key] { heard_.push_back("end of " + win::Narrow(key)); };
        });
        EXPECT_THAT(waiting, ElementsAre(L"CALCULATOR", L"ZIPTOOL"));
        Deliver(L"ziptool", "zip later");
        gate_.Release();
        EXPECT_THAT(heard_, ElementsAre("calculator installed", "end of CALCULATOR"));
    }
    EXPECT_EQ(wakes_, 2);
    gate_.Release();
    EXPECT_THAT(heard_, ElementsAre("calculator installed", "end of CALCULATOR", "end of ZIPTOOL",
                                    "zip later"));
}

// As a retry chosen from a held failure does: the new install's local report begins inside the
// delivery of the old one's failure.
TEST_F(ReportGateTest, ANewLocalReportOfAToolDropsWhatIsStillHeldOfIt) {
    {
        const auto zip = gate_.BeginLocal(L"ZipTool");
        const auto calculator = gate_.BeginLocal(L"Calculator");
        gate_.Deliver(L"ZipTool", [this] {
            heard_.push_back("zip failed");
            const auto retry = gate_.BeginLocal(L"ZIPTOOL");
            Deliver(L"ZipTool", "retry's progress");
        });
        Deliver(L"ZipTool", "zip failed again");
        Deliver(L"Calculator", "calculator installed");
    }
    gate_.Release();
    EXPECT_THAT(heard_, ElementsAre("zip failed", "calculator installed", "retry's progress"));
}

}  // namespace
}  // namespace kitbay
