#include <stdexcept>

#include <gmock/gmock.h>

#include "support/ui_input.h"
#include "toviui/elements.h"
#include "toviui/hosted_fixture.h"
#include "toviui/part_base.h"

namespace kitbay {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr char kTileLayout[] = R"(<container id="7" rect="20,20,80,60"/>)";

class StatefulPart : public CPartBase {
public:
    static constexpr int kRefused = 50;
    static constexpr int kRequestForTwo = 100;

    std::vector<std::pair<int, int>> changes;

private:
    bool AdjustState(int& requested) override {
        requested = requested == kRequestForTwo ? 2 : requested;
        return requested != kRefused;
    }
    void OnStateChanged(int newState) override { changes.emplace_back(GetState(), newState); }
};

TEST(PartState, ChangesOnlyToAnAcceptedNewValueFrom1To98) {
    StatefulPart part;
    for (const int request : {0, 1, 99, StatefulPart::kRefused, StatefulPart::kRequestForTwo,
                              StatefulPart::kRequestForTwo, 98}) {
        part.SetState(request);
    }
    EXPECT_THAT(part.changes, ElementsAre(Pair(1, 2), Pair(2, 98)));
    EXPECT_EQ(part.GetState(), 98);
}

class Tile : public SharedEventSink<Tile>, public CPartBase {
public:
    Tile(ElementRef parent, std::wstring layout) : layout_(std::move(layout)) {
        CPartBase::SetParent(parent);
    }

    void Create() override {
        BuildRoot(layout_);
        Adviser().Advise(*this, GetRoot());
    }

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef sender) override {
        if (DecodeCommand(message, wParam) && win::IsSameObject(sender, GetRoot())) {
            onClick();
        }
        return 0;
    }

    LONG OnEvent(DWORD entered, DWORD left, ElementRef) override {
        stateBits = (stateBits | entered) & ~left;
        return 0;
    }

    std::function<void()> onClick = [] {};
    DWORD stateBits = 0;

private:
    std::wstring layout_;
};

class Parts : public HostedTest {
protected:
    const ComPtr<IToviContainer> parent_ = host_.AddContainer();
    std::shared_ptr<Tile> tile_ = std::make_shared<Tile>(parent_, host_.WriteLayout(kTileLayout));
};

TEST_F(Parts, ASecondBuildReplacesTheFirst) {
    tile_->Show(true);
    EXPECT_EQ(tile_->GetWidth(), 0);
    tile_->Create();
    tile_->Create();
    EXPECT_EQ(GetChildCount(parent_), 1);
    EXPECT_EQ(tile_->GetWidth(), 80);
    tile_->Show(false);
    EXPECT_FALSE(IsElementVisible(tile_->GetRoot()));
}

TEST_F(Parts, HearOfTheStatesTheirElementEntersAndLeaves) {
    tile_->Create();
    test::Hover(tile_->GetRoot());
    EXPECT_EQ(tile_->stateBits, tovi::kStateHover);
    test::PressMouse();
    EXPECT_EQ(tile_->stateBits, tovi::kStateHover | tovi::kStatePressed);
    test::ReleaseMouse();
    test::Hover(parent_);
    EXPECT_EQ(tile_->stateBits, 0u);
}

TEST_F(Parts, ATileRemovedInsideItsOwnClickDiesAfterTheHandler) {
    const std::weak_ptr<Tile> watched = tile_;
    bool aliveInHandler = false;
    tile_->Create();
    tile_->onClick = [&] {
        tile_->RemoveRoot();
        tile_.reset();
        aliveInHandler = !watched.expired();
    };
    test::Click(GetChildAt(parent_, 0));
    EXPECT_TRUE(aliveInHandler);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(GetChildCount(parent_), 0);
}

class Adviser : public HostedTest {
protected:
    ComPtr<IToviContainer> source_ = host_.Build(kTileLayout);
    ClickRecorder sink_;
};

TEST_F(Adviser, EndsEveryConnectionWhenItGoes) {
    {
        CAtlAdviser adviser;
        EXPECT_EQ(adviser.Advise(sink_, nullptr), E_INVALIDARG);
        adviser.AdviseChild(sink_, host_.Root(), 99);
        adviser.AdviseChild(sink_, host_.Root(), 7);
        EXPECT_EQ(adviser.Advise(sink_, source_), S_OK);
        test::Click(source_);
    }
    test::Click(source_);
    EXPECT_THAT(sink_.clicks, ElementsAre(7, 7));
}

TEST_F(Adviser, KeepsASourceAliveThatEverybodyElseHasDropped) {
    CAtlAdviser adviser;
    adviser.Advise(sink_, source_);
    RemoveFromParent(source_);
    ASSERT_GT(source_.Detach()->Release(), 0u);
    adviser.UnadviseAll();
    adviser.UnadviseAll();
}

TEST_F(Adviser, ASinkDisconnectedDuringAnEventNoLongerGetsIt) {
    ClickRecorder second;
    CAtlAdviser adviser;
    adviser.Advise(sink_, source_);
    adviser.Advise(second, source_);
    sink_.afterClick = [&] { adviser.UnadviseAll(); };
    test::Click(source_);
    EXPECT_THAT(sink_.clicks, ElementsAre(7));
    EXPECT_THAT(second.clicks, IsEmpty());
}

TEST_F(Adviser, WhatAHandlerThrowsDoesNotReachTheEngine) {
    ClickRecorder second;
    CAtlAdviser adviser;
    adviser.Advise(sink_, source_);
    adviser.Advise(second, source_);
    sink_.afterClick = [] { throw std::runtime_error("from a handler"); };
    test::Click(source_);
    EXPECT_THAT(second.clicks, ElementsAre(7));
}

TEST(Command, WithANoticeCodeIsNoClick) {
    EXPECT_FALSE(DecodeCommand(WM_COMMAND, MAKEWPARAM(1005, 1)));
    EXPECT_FALSE(DecodeCommand(WM_NOTIFY, 1005));
}

}  // namespace
}  // namespace kitbay
