#include <gtest/gtest.h>

#include "engine_test.h"

namespace test {
namespace {

using Layout = EngineTest;

std::string Repeated(std::string_view text, int times) {
    std::string all;
    while (times-- > 0) {
        all += text;
    }
    return all;
}

TEST_F(Layout, ChildrenFollowTheSidesThatHoldThem) {
    const auto box = host_.Build(R"(<container rect="10,10,200,100">
        <text id="1" rect="5,5,20,20"/>
        <text id="2" right="5" bottom="5" width="20" height="20"/>
        <text id="3" left="30" right="30" height="20"/></container>)");
    Place(box, {0, 0, 0, 0});
    Place(box, {100, 50, 400, 250});
    EXPECT_EQ(Edges(Find(1)), (Sides{105, 55, 125, 75}));
    EXPECT_EQ(Edges(Find(2)), (Sides{375, 225, 395, 245}));
    EXPECT_EQ(Edges(Find(3)), (Sides{130, 50, 370, 70}));
}

TEST_F(Layout, AChildKeepsItsPlaceWhenItChangesParentAndNoneHoldsItself) {
    host_.Build(R"(<container><container id="1" rect="10,10,99,99"><container id="2"
        rect="5,5,20,20"/></container><container id="3" rect="200,0,99,99"/></container>)");
    EXPECT_TRUE(FAILED(Find<IToviContainer>(2)->InsertChild(Find(1).Get(), 0)));
    ASSERT_EQ(Find<IToviContainer>(3)->InsertChild(Find(2).Get(), -1), S_OK);
    EXPECT_EQ(Edges(Find(2)), (Sides{15, 15, 35, 35}));
    EXPECT_EQ(Find<IToviContainer>(1)->GetChildCount(), 0);
    EXPECT_TRUE(FAILED(Find<IToviContainer>(1)->RemoveChild(Find(2).Get())));
}

TEST_F(Layout, AFlowWrapsAndLeavesOutWhatIsHidden) {
    const auto flow = host_.Build(R"(<container arrange="flow" rect="0,0,120,200">
        <text id="1" width="45" height="20"/><text id="2" width="45" height="30"/>
        <text id="3" width="45" height="20"/><text id="4" height="9" margin="1,2,3,4"/>
        </container>)");
    flow->SetArrangement(8, 6);
    SetProperty(flow, ToviProperty::Indent, 22);
    flow->Layout();
    EXPECT_EQ(Edges(Find(2)), (Sides{75, 0, 120, 30}));
    EXPECT_EQ(Edges(Find(3)), (Sides{22, 36, 67, 56}));
    EXPECT_EQ(Edges(Find(4)), (Sides{23, 64, 117, 73}));

    Find(1)->ModifyStyle(0, tovi::kStyleVisible);
    flow->MoveChild(1, -1);
    flow->Layout();
    EXPECT_EQ(Edges(Find(3)), (Sides{22, 0, 67, 20}));
    EXPECT_EQ(Find(2)->GetIndex(), 3);
}

TEST(LayoutAtScale, RoundingDoesNotBreakARow) {
    if (RerunAtScale(125)) {
        return;
    }
    UiHost host;
    // 86 becomes 108 and 6 becomes 8, so the row is 7 pixels longer than its container.
    const auto tiles =
        ChildrenOf(host.Build("<container arrange='flow' gap='6,6' width='730' height='300'>" +
                              Repeated("<text width='86' height='92'/>", 9) + "</container>"));
    EXPECT_EQ(Edges(tiles[7]), (Sides{812, 0, 920, 115}));
    EXPECT_EQ(Edges(tiles[8]), (Sides{0, 123, 108, 238}));
}

TEST_F(Layout, TheLastSectionReachesTheTopAndOnlyScrollingIsReported) {
    const auto column = host_.Build(R"(<container scroll="true" rect="0,0,300,200">
        <container id="1" height="150"/><container id="2" height="150"/>
        <container id="3" height="40"/></container>)");
    Listener listener(column);
    win::ComPtr<IToviScrollBar> bar;
    ASSERT_EQ(column->GetScrollBar(bar.GetAddressOf()), S_OK);
    const auto position = [&] {
        SCROLLINFO info{};
        bar->GetInfo(&info);
        return std::pair(info.nPos, info.nMax);
    };

    win::Query<IToviPropertyBag>(column)->Scroll(ToviScrollAction::ToPosition, 1LL << 40, 0);
    EXPECT_EQ(Edges(Find(3)), (Sides{0, 0, 285, 40}));
    EXPECT_EQ(position(), std::pair(300, 340));

    Place(Find(1), win::WithHeight(RectOf(Find(1)), 50));
    column->Layout();
    EXPECT_EQ(position(), std::pair(200, 240));
    ASSERT_EQ(listener.messages.size(), 1u);
    EXPECT_EQ(listener.messages[0].message, UINT{WM_VSCROLL});
    EXPECT_EQ(listener.messages[0].lParam, reinterpret_cast<UINT>(bar.Get()));

    bar->SetLinesPerNotch(5);
    Wheel(column, -1);
    EXPECT_EQ(position().first, 120);
    MoveMouse(OnScreen(292, 100));
    PressMouse();
    MoveMouse(OnScreen(350, 0));
    ReleaseMouse();
    EXPECT_EQ(position().first, 0);
}

TEST_F(Layout, ATextFitsItselfToWhatItHolds) {
    host_.Build(R"(<container><text id="1" wrap="true" rect="0,0,125,1000"/>
        <text id="2" right="20" width="300" height="20" text="四个汉字"/></container>)");
    const auto heightFor = [&](const std::wstring& text) {
        Place(Find(1), {0, 0, 125, 1000});
        SetProperty(Find(1), ToviProperty::FitToText, 1);
        Find(1)->SetText(win::Bstr(text).Get());
        return win::Height(RectOf(Find(1)));
    };
    const int line = heightFor(std::wstring(10, L'字'));
    EXPECT_LT(line, 20);
    EXPECT_EQ(heightFor(std::wstring(21, L'字')), 3 * line);
    EXPECT_EQ(heightFor(L"one\r\ntwo"), 2 * line);
    EXPECT_GT(heightFor(L"[.]fsize=24;nonsense[/.]字"), line);

    Find<IToviText>(2)->SetSizeToText(TRUE);
    EXPECT_EQ(Edges(Find(2)), (Sides{852, 0, 900, 20}));
}

TEST_F(Layout, ElementsGoWithTheirLastReference) {
    const int before = LiveElements();
    {
        const auto column =
            host_.Build("<list scroll='true'><text id='1' height='99'/><text height='9'/></list>");
        Click(Find(1));
        EXPECT_EQ(LiveElements(), before + 3);
    }
    host_.Root()->RemoveAllChildren();
    EXPECT_EQ(LiveElements(), before);
}

}  // namespace
}  // namespace test
