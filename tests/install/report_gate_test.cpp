#include "install/report_gate.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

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
        EXPECT_FALSE(gate_.IsClearElseWake());
    }
    EXPECT_EQ(wakes_, 1);
    Deliver(L"ZipTool", "zip later");
    EXPECT_THAT(heard_, ElementsAre("calculator installed")) << "it passed those held";
    gate_.Release();
    EXPECT_THAT(heard_,
                ElementsAre("calculator installed", "zip installed", "zip progress", "zip later"));
    EXPECT_TRUE(gate_.IsClearElseWake());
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
    {
        const auto report = gate_.BeginLocal(L"ZipTool");
        EXPECT_FALSE(gate_.IsClearElseWake());
    }
    EXPECT_EQ(wakes_, 1) << "the one who asked whether it was clear";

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

}  // namespace
}  // namespace kitbay
