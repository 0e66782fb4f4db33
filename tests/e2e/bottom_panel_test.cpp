// The bottom panel through its export, in a module that nobody has initialised.
#include <gmock/gmock.h>
#include <kitbay/bottom_panel.h>

#include "support/ui_host.h"
#include "support/ui_input.h"
#include "support/wait.h"
#include "win/library.h"
#include "win/path.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;

constexpr WORD kTile = 1005;
constexpr WORD kLink = 3240;
constexpr WORD kTileBox = 3241;

class BottomPanel : public testing::Test {
protected:
    BottomPanel() {
        test::CopyFileTo(test::FixturePath(L"signed\\probe.exe"), test::SuitePath(L"Havrel.exe"));
        test::WriteBytes(groupFile_, R"(<Groups>
            <Group name="other"><Tool name="Wrong"/></Group>
            <Group name="HOME">
              <Tool ids="Plain" name="One" desc="First"/>
              <More><Tool ids="WithArg" name="Two" execarg="/a=???"/></More>
              <Tool/>
            </Group>
            <Group name="home"><Tool name="Late"/></Group></Groups>)");
    }

    static IBottomPanelUI* NewPanel() {
        const HMODULE module = ::LoadLibraryW(test::SuitePath(L"Utils\\Kitbay.dll").c_str());
        return win::FindExport<decltype(CreateBottomUI)>(module, "CreateBottomUI")();
    }

    static std::wstring LineStartedBy(test::ElementRef element) {
        const std::wstring trace = test::SuitePath(L"Havrel.exe.trace");
        test::RemovePath(trace);
        test::Click(element);
        return test::WaitFor([&] { return win::PathExists(trace); }) ? test::ReadUtf16(trace) : L"";
    }

    const std::wstring groupFile_ = test::SuitePath(L"Config\\BottomGroupCfg.xml");
    test::UiHost host_;
    const win::ComPtr<IToviContainer> place_ = host_.AddContainer(1, {10, 380, 910, 508});
};

TEST_F(BottomPanel, ShowsTheFirstGroupOfThatNameAndStartsTheMainProgram) {
    IBottomPanelUI* const panel = NewPanel();
    ASSERT_TRUE(panel->Create(place_.Get(), L"home"));

    const RECT box = test::RectOf(test::FindById(place_, kTileBox));
    const auto tiles = test::FindAllById(place_, kTile);
    std::vector<std::pair<LONG, LONG>> offsets;
    for (const auto& tile : tiles) {
        offsets.emplace_back(test::RectOf(tile).left - box.left, test::RectOf(tile).top - box.top);
    }
    ASSERT_THAT(offsets, ElementsAre(std::pair(40L, 5L), std::pair(253L, 5L), std::pair(466L, 5L)));
    EXPECT_THAT(test::ShownTexts(tiles[0]), ElementsAre(L"One", L"First"));

    EXPECT_THAT(LineStartedBy(tiles[0]), EndsWith(L" /funname=Plain /MODULEUPATE=1"));
    EXPECT_THAT(LineStartedBy(tiles[1]),
                EndsWith(L" /funname=WithArg /MODULEUPATE=1 /execarg=L2E9Pz8/"));
    EXPECT_THAT(LineStartedBy(test::FindById(place_, kLink)), EndsWith(L" /funname=kitbay"));

    // The elements outlive the panel, and must not call it.
    panel->Destroy();
    test::Click(tiles[1]);
}

TEST_F(BottomPanel, FailsOnlyWithoutAParentOrAFileThatHasGroups) {
    const auto create = [&](IToviElement* parent, const wchar_t* group) {
        IBottomPanelUI* const panel = NewPanel();
        const BOOL created = panel->Create(parent, group);
        panel->Destroy();
        return created;
    };
    EXPECT_TRUE(create(place_.Get(), L"unknown"));
    EXPECT_TRUE(create(place_.Get(), nullptr));
    EXPECT_FALSE(create(nullptr, L"home"));
    for (const char* file : {"<Groups/>", "<Groups><Group name='home'>"}) {
        test::WriteBytes(groupFile_, file);
        EXPECT_FALSE(create(place_.Get(), L"home"));
    }
    EXPECT_TRUE(test::FindAllById(place_, kTile).empty());

    place_->RemoveAllChildren();
    test::RemovePath(groupFile_);
    EXPECT_FALSE(create(place_.Get(), L"home"));
    EXPECT_EQ(place_->GetChildCount(), 0);
}

}  // namespace
