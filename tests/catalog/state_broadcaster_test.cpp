#include "catalog/state_broadcaster.h"

#include <functional>

#include <gtest/gtest.h>

namespace kitbay {
namespace {

struct Listener final : IStateNotify {
    Listener(std::wstring& log, const wchar_t* name) : log(log), name(name) {}

    void OnStateNotify(const std::wstring& ids, StateCode code) override {
        log += name + ids + std::to_wstring(static_cast<int>(code)) + L' ';
        action();
    }

    std::wstring& log;
    const wchar_t* name;
    std::function<void()> action = [] {};
};

class Broadcaster : public testing::Test {
protected:
    std::wstring log_;
    Listener a_{log_, L"a:"};
    Listener b_{log_, L"b:"};
    Listener c_{log_, L"c:"};
    CStateBroadcaster broadcaster_;
};

TEST_F(Broadcaster, ReachesEachListenerOnceInOrderOfRegistration) {
    for (Listener* listener : {&b_, static_cast<Listener*>(nullptr), &a_, &b_}) {
        broadcaster_.AddListener(listener);
    }
    broadcaster_.Notify(L"x", StateCode::Deleted);
    EXPECT_EQ(log_, L"b:x101 a:x101 ");
}

TEST_F(Broadcaster, AListenerMayChangeTheListAndTheSendersIdMeanwhile) {
    std::wstring ids = L"x";
    Listener late(log_, L"late:");
    for (Listener* listener : {&a_, &b_, &c_}) {
        broadcaster_.AddListener(listener);
    }
    a_.action = [&] {
        broadcaster_.RemoveListener(&a_);
        broadcaster_.RemoveListener(&b_);
        broadcaster_.AddListener(&late);
        ids = L"y";
    };
    broadcaster_.Notify(ids, StateCode::Normal);
    broadcaster_.Notify(ids, StateCode::Installing);
    EXPECT_EQ(log_, L"a:x1 c:x1 c:y2 late:y2 ");
}

}  // namespace
}  // namespace kitbay
