#include <gmock/gmock.h>

#include "support/ui_input.h"
#include "toviui/adviser.h"
#include "toviui/elements.h"
#include "toviui/hosted_fixture.h"

namespace kitbay {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Real input, as a sink sees it through the decoders.
class Input : public HostedTest, public IDispEventBase {
protected:
    Input() { adviser_.Advise(*this, list_); }

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef) override {
        if (const auto notice = DecodeListNotice(message, wParam, lParam)) {
            notices_.emplace_back(notice->code, GetElementId(notice->item));
        } else if (message == WM_VSCROLL) {
            scrollPosition_ = GetScrollInfo(reinterpret_cast<IToviScrollBar*>(lParam)).value().nPos;
        } else if (message == tovi::kMessageDrop) {
            droppedId_ = GetElementId(ElementFromParam(lParam));
        }
        return 0;
    }

    const ComPtr<IToviContainer> list_ = host_.Build(R"(
        <list rect="0,0,200,250" arrange="stack">
          <container id="1" height="100"/><container id="2" height="100"/>
          <container id="3" height="100"/><container id="4" height="100"/>
        </list>)");
    CAtlAdviser adviser_;
    std::vector<std::pair<UINT, WORD>> notices_;
    int scrollPosition_ = 0;
    WORD droppedId_ = 0;
};

TEST_F(Input, AClickSelectsAListItem) {
    test::Click(GetChildAt(list_, 1));
    EXPECT_THAT(notices_, ElementsAre(Pair(tovi::kNotifyItemClick, 2),
                                      Pair(tovi::kNotifySelectionChanged, 2)));
    EXPECT_EQ(GetElementId(GetSelectedItem(list_)), 2);
}

TEST_F(Input, TheWheelScrollsAndReportsThePosition) {
    ModifyElementStyle(list_, tovi::kStyleVerticalScroll);
    LayoutAndRedraw(list_);
    test::ScrollIntoView(GetChildAt(list_, 3));
    EXPECT_GT(scrollPosition_, 0);
    EXPECT_EQ(GetElementRect(GetChildAt(list_, 0)).top, -scrollPosition_);
    ScrollTo(list_, 0);
    EXPECT_EQ(GetElementRect(GetChildAt(list_, 0)).top, 0);
}

TEST_F(Input, ADropNamesTheChildInItsNewPlace) {
    ModifyElementStyle(list_, tovi::kStyleDragChildren);
    test::Drag(GetChildAt(list_, 0), GetChildAt(list_, 1));
    EXPECT_EQ(droppedId_, 1);
    EXPECT_EQ(GetElementIndex(FindChildElement(list_, 1)), 1);
}

TEST_F(Input, KeysReachAnEditUntilThePageIsClicked) {
    const HWND edit = ::CreateWindowW(L"EDIT", L"", WS_CHILD | WS_VISIBLE, 300, 0, 200, 24,
                                      host_.Handle(), nullptr, nullptr, nullptr);
    test::ClickAt(win::Center(win::WindowRect(edit)));
    test::TypeText(L"木马ab");
    test::PressKey(VK_BACK);
    test::Click(list_);
    test::TypeText(L"c");
    EXPECT_EQ(win::WindowText(edit), L"木马a");
}

}  // namespace
}  // namespace kitbay
