/*
 * Puts the mutex that guards the user's lists into the states a case wants to meet: held,
 * abandoned or out of reach. A mutex belongs to the thread that took it, so HeldTurn keeps a
 * thread alive for it, while AbandonedTurn lets its thread end. Two events steer the holder:
 * `taken_` reports that it has the turn, and `letGo_` tells it to give the turn back.
 */
#include "support/lists_turn.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include "catalog/user_lists_lock.h"
#include "core/settings.h"

namespace test {
namespace {

// Everyone may do all but set values.
constexpr wchar_t kWritesRefused[] = L"D:P(D;;0x2;;;WD)(A;;KA;;;WD)";

// How often a holder that waits looks whether it is let go meanwhile.
constexpr DWORD kLetGoLookMs = 100;

win::UniqueHandle OpenTurn() {
    return win::UniqueHandle(
        ::CreateMutexExW(nullptr, kitbay::settings::kUserListsMutex, 0, win::kTurnAccess));
}

}  // namespace

HeldTurn::HeldTurn() : HeldTurn(nullptr) {
    EXPECT_TRUE(WaitUntilHeld(INFINITE));
}

HeldTurn::HeldTurn(HANDLE after)
    : taken_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      letGo_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    holder_ = std::thread([this, after] {
        if (after) {
            TakeOnce(after);
            return;
        }
        const kitbay::UserListsLock turn(INFINITE);
        EXPECT_TRUE(turn.IsHeld());
        Hold();
    });
}

bool HeldTurn::WaitUntilHeld(DWORD milliseconds) const {
    return ::WaitForSingleObject(taken_.get(), milliseconds) == WAIT_OBJECT_0;
}

// One wait for both, so that nobody else can take the turn between the two.
void HeldTurn::TakeOnce(HANDLE after) const {
    const win::UniqueHandle turn = OpenTurn();
    const HANDLE both[] = {after, turn.get()};
    for (;;) {
        // The mutex is taken only once `after` is signalled too, so others can use the turn until
        // then. Without the timeout, the destructor's join would hang when `after` never comes.
        const DWORD waited = ::WaitForMultipleObjects(2, both, TRUE, kLetGoLookMs);
        // An abandoned mutex passes to the waiter as well, so both results mean that the turn is
        // held.
        if (waited < WAIT_OBJECT_0 + 2 ||
            (waited >= WAIT_ABANDONED_0 && waited < WAIT_ABANDONED_0 + 2)) {
            break;
        }
        if (waited != WAIT_TIMEOUT || ::WaitForSingleObject(letGo_.get(), 0) == WAIT_OBJECT_0) {
            return;
        }
    }
    Hold();
    ::ReleaseMutex(turn.get());
}

void HeldTurn::Hold() const {
    ::SetEvent(taken_.get());
    ::WaitForSingleObject(letGo_.get(), INFINITE);
}

HeldTurn::~HeldTurn() {
    ::SetEvent(letGo_.get());
    // The thread uses the events until it ends, so it must be gone before they are closed.
    holder_.join();
}

AbandonedTurn::AbandonedTurn() : kept_(OpenTurn()) {
    // The thread ends without a release, so the next wait for the mutex reports it abandoned.
    std::thread([this] { EXPECT_EQ(::WaitForSingleObject(kept_.get(), 0), WAIT_OBJECT_0); }).join();
}

RefusedTurn::RefusedTurn(By by) {
    if (by == By::OtherObject) {
        // Events and mutexes share one namespace, so no mutex of this name can be made or opened
        // meanwhile.
        other_.reset(::CreateEventW(nullptr, TRUE, FALSE, kitbay::settings::kUserListsMutex));
    } else {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        EXPECT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"O:SYD:P(A;;0x100001;;;SY)", SDDL_REVISION_1, &descriptor, nullptr));
        const win::UniqueLocal<PSECURITY_DESCRIPTOR> owned(descriptor);
        SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
        other_.reset(::CreateMutexW(&attributes, FALSE, kitbay::settings::kUserListsMutex));
    }
    EXPECT_TRUE(other_);
}

WritesRefused::WritesRefused()
    : AccessList(HKEY_LOCAL_MACHINE, kitbay::settings::kModuleKey, kWritesRefused) {}

}  // namespace test
