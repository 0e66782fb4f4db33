#include <memory>

#include <gtest/gtest.h>

#include "engine_test.h"

namespace test {
namespace {

using Message = Listener::Message;
using Messages = std::vector<Message>;

UINT AddressOf(ElementRef element) {
    return reinterpret_cast<UINT>(element.Get());
}

class Input : public EngineTest {
protected:
    Input() { MoveMouseAway(); }
};

TEST_F(Input, AClickGoesToTheNearestListenerUnlessThatIsDisabled) {
    host_.Build(R"(<container><container id="1" rect="0,0,80,80" fill="#000000">
        <button id="2" rect="0,0,20,20"/></container><container id="3"/></container>)");
    Listener tile(Find(1));
    Click(Find(2));
    EXPECT_EQ(tile.messages, (Messages{{WM_COMMAND, 1, 0}}));

    PressMouse();
    MoveMouse(OnScreen(200, 200));
    ReleaseMouse();
    using namespace tovi;
    EXPECT_EQ(tile.states, (std::vector<Listener::States>{{kStateHover, 0},
                                                          {kStatePressed, 0},
                                                          {0, kStatePressed},
                                                          {kStatePressed, 0},
                                                          {0, kStateHover},
                                                          {0, kStatePressed}}));

    Find(1)->ModifyStyle(kStyleDisabled, 0);
    Click(Find(2));
    EXPECT_EQ(tile.messages.size(), 1u);
    EXPECT_GT(GetRValue(Pixel(50, 50)), 100);
}

TEST_F(Input, ALinkSendsItsNumber) {
    Listener line(host_.Build(R"(<container><text id="5" command="true" rect="0,0,300,20"
        text="[.]msgid=100[/.]甲甲[.][/.]乙乙[.]msgid=101;hand=true[/.]丙丙"/></container>)"));
    for (const int x : {12, 36, 60}) {
        ClickAt(OnScreen(x, 10));
    }
    EXPECT_EQ(line.messages,
              (Messages{{WM_COMMAND, 5, 100}, {WM_COMMAND, 5, 0}, {WM_COMMAND, 5, 101}}));
}

TEST_F(Input, ASinkMayRemoveItsElementAndAnotherSinkDuringAClick) {
    const int before = LiveElements();
    host_.Build("<container id='1' rect='0,0,80,80'/>");
    Listener first(Find(1));
    Listener second(Find(1));
    first.onMessage = [&](Message) {
        host_.Root()->RemoveAllChildren();
        first.Disconnect();
        second.Disconnect();
        EXPECT_EQ(LiveElements(), before + 1);
    };
    ClickAt(OnScreen(40, 40));
    EXPECT_EQ(first.messages.size(), 1u);
    EXPECT_TRUE(second.messages.empty());
    EXPECT_EQ(LiveElements(), before);
}

TEST_F(Input, APageClosedFromItsOwnEventLetsGoOfTheMouse) {
    host_.Build("<container id='1' rect='0,0,80,80'/>");
    win::ComPtr<IToviWindow> window;
    Find(1)->GetOwnerWindow(window.GetAddressOf());
    Listener listener(Find(1));
    listener.onStates = [&] { win::Query<IToviWindowPage>(window)->Close(); };

    // A touch presses without having hovered.
    ::SendMessageW(host_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
    EXPECT_EQ(listener.states.size(), 1u);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(Input, AListTellsBeforeAndAfterItSelects) {
    const auto list = win::Query<IToviList>(host_.Build(R"(<list arrange="stack" width="99">
        <container id="1" height="30"/><container id="2" height="30" fill.selected="#FF0000"/>
        </list>)"));
    SetProperty(list, ToviProperty::SelectionPicture, 1);
    list->SelectItem(Find(1).Get());

    using Notices = std::vector<std::array<int, 3>>;  // Code, item, selected item.
    Notices notices;
    bool clear = false;
    Listener listener(list);
    listener.onMessage = [&](Message message) {
        Element selected;
        list->GetSelectedItem(selected.GetAddressOf());
        notices.push_back({static_cast<int>(reinterpret_cast<NMHDR*>(message.lParam)->code),
                           reinterpret_cast<IToviElement*>(message.wParam)->GetId(),
                           selected ? selected->GetId() : 0});
        if (clear) {
            list->RemoveAllChildren();
        }
    };
    Click(Find(2));
    EXPECT_EQ(Pixel(50, 45), RGB(255, 0, 0));
    list->SelectItem(Find(2).Get());
    clear = true;
    Click(Find(1));
    EXPECT_EQ(
        notices,
        (Notices{
            {-450, 2, 1}, {-451, 2, 2}, {-450, 2, 2}, {-451, 2, 2}, {-450, 1, 2}, {-451, 1, 0}}));
}

TEST_F(Input, ACaptionMovesTheWindowWhileTheButtonIsDownExceptOnItsButtons) {
    host_.Build(R"(<container caption="true" height="32"><text rect="0,0,99,32"/>
        <button id="7" rect="200,0,32,32"/></container>)");
    const auto place = [&] {
        const RECT outer = win::WindowRect(host_.Handle());
        return POINT{outer.left, outer.top};
    };
    const auto drag = [&](POINT from, POINT by) {
        MoveMouse(from);
        PressMouse();
        MoveMouse({from.x + by.x, from.y + by.y});
        ReleaseMouse();
        // Once let go, the cursor no longer carries the window.
        MoveMouse({from.x + 2 * by.x, from.y + 2 * by.y});
    };
    const POINT start = place();
    drag(OnScreen(50, 16), {40, 30});
    EXPECT_EQ(place().x, start.x + 40);
    EXPECT_EQ(place().y, start.y + 30);
    drag(OnScreen(216, 16), {40, 30});
    drag(OnScreen(50, 60), {40, 30});
    EXPECT_EQ(place().x, start.x + 40);

    // Nothing holds on to the window after the move: the next click reaches its button.
    Listener button(Find(7));
    ClickAt(OnScreen(216, 16));
    EXPECT_EQ(button.messages, (Messages{{WM_COMMAND, 7, 0}}));
}

class Dragging : public Input {
protected:
    Dragging()
        : page_(host_.Build(R"(<container>
            <container id="10" arrange="flow" gap="8,6" rect="0,0,400,60">
              <container id="1" width="60" height="60" fill="#FF0000"/>
              <container id="2" width="60" height="60"/><container id="3" width="60" height="60"/>
            </container>
            <container id="20" arrange="flow" gap="8,0" rect="0,200,400,60" command="true">
              <container id="21" width="60" height="60"><image id="22"/></container>
            </container></container>)")),
          tiles_(Find(10)) {
        Find(10)->ModifyStyle(tovi::kStyleDragChildren, 0);
    }

    Messages LastTwo() const { return {tiles_.messages.end() - 2, tiles_.messages.end()}; }

    Element page_;
    Listener tiles_;
};

TEST_F(Dragging, TheChildIsInItsNewPlaceAtTheDropAndIsNotClicked) {
    Listener tile(Find(1));
    Drag(Find(1), Find(3));
    ASSERT_GE(tiles_.messages.size(), 3u);
    EXPECT_EQ(tiles_.messages.front(), (Message{tovi::kMessageDragStart, 0, 0}));
    EXPECT_EQ(tiles_.messages.back(), (Message{tovi::kMessageDrop, 0, AddressOf(Find(1))}));
    EXPECT_EQ(Edges(Find(1)), (Sides{136, 0, 196, 60}));
    EXPECT_TRUE(tile.messages.empty());
}

TEST_F(Dragging, ReportsTheTileOrRowUnderTheCursorAndStaysQuietOverAPlaceholder) {
    DragWithoutDrop(Find(1), OnScreen(300, 230));
    EXPECT_EQ(tiles_.messages.back(),
              (Message{tovi::kMessageDragOver, AddressOf(Find(1)), AddressOf(Find(20))}));
    EXPECT_LT(GetGValue(Pixel(300, 230)), 80) << "the child does not follow the cursor";
    EXPECT_EQ(Pixel(30, 30), RGB(255, 255, 255));
    MoveMouse(OnScreen(30, 230));
    EXPECT_EQ(tiles_.messages.back().lParam, AddressOf(Find(21)));

    const auto placeholder = MakeContainer(L"default");
    Place(placeholder, {0, 0, 60, 60});
    Find<IToviContainer>(20)->InsertChild(placeholder.Get(), 0);
    tiles_.messages.clear();
    MoveMouse(OnScreen(34, 230));
    ReleaseMouse();
    EXPECT_EQ(tiles_.messages, (Messages{{tovi::kMessageDrop, 0, AddressOf(Find(1))}}));
}

TEST_F(Dragging, AnInterruptedDragStillEndsInADrop) {
    const Element child = Find(1);
    const struct {
        std::function<void()> interrupt;
        UINT dropped;
        int index;
    } cases[] = {
        {[] { PressKey(VK_ESCAPE); }, AddressOf(child), 0},
        {[] { ::ReleaseCapture(); }, AddressOf(child), 0},
        {[] { ::SendMessageW(::GetCapture(), WM_ACTIVATEAPP, FALSE, 0); }, AddressOf(child), 0},
        {[&] { Find<IToviContainer>(10)->RemoveChild(child.Get()); }, 0, -1},
    };
    for (const auto& [interrupt, dropped, index] : cases) {
        DragWithoutDrop(child, ScreenPointOf(Find(3)));
        interrupt();
        PumpMessages();
        ASSERT_GE(tiles_.messages.size(), 3u);
        EXPECT_EQ(LastTwo(), (Messages{{tovi::kMessageDragOver, AddressOf(child), 0},
                                       {tovi::kMessageDrop, 0, dropped}}));
        EXPECT_EQ(child->GetIndex(), index);
        tiles_.messages.clear();
        ReleaseMouse();
        EXPECT_TRUE(tiles_.messages.empty());
    }
}

}  // namespace
}  // namespace test
