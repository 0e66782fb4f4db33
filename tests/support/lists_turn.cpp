#include "support/lists_turn.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "win/named_mutex.h"

namespace test {
namespace {

win::UniqueHandle OpenTurn() {
    return win::UniqueHandle(
        ::CreateMutexExW(nullptr, kitbay::settings::kUserListsMutex, 0, win::kTurnAccess));
}

}  // namespace

HeldTurn::HeldTurn()
    : taken_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      letGo_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    holder_ = std::thread([this] {
        const win::NamedMutexLock turn(kitbay::settings::kUserListsMutex, INFINITE);
        EXPECT_TRUE(turn.IsHeld());
        ::SetEvent(taken_.get());
        ::WaitForSingleObject(letGo_.get(), INFINITE);
    });
    ::WaitForSingleObject(taken_.get(), INFINITE);
}

HeldTurn::~HeldTurn() {
    ::SetEvent(letGo_.get());
    holder_.join();
}

AbandonedTurn::AbandonedTurn() : kept_(OpenTurn()) {
    std::thread([this] { EXPECT_EQ(::WaitForSingleObject(kept_.get(), 0), WAIT_OBJECT_0); }).join();
}

RefusedTurn::RefusedTurn()
    : other_(::CreateEventW(nullptr, TRUE, FALSE, kitbay::settings::kUserListsMutex)) {
    EXPECT_TRUE(other_);
}

}  // namespace test
