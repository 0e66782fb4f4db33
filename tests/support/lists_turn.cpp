#include "support/lists_turn.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include "catalog/user_lists_lock.h"
#include "core/settings.h"

namespace test {
namespace {

// Everyone may do all but set values.
constexpr wchar_t kWritesRefused[] = L"D:P(D;;0x2;;;WD)(A;;KA;;;WD)";

win::UniqueHandle OpenTurn() {
    return win::UniqueHandle(
        ::CreateMutexExW(nullptr, kitbay::settings::kUserListsMutex, 0, win::kTurnAccess));
}

}  // namespace

HeldTurn::HeldTurn()
    : taken_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      letGo_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    holder_ = std::thread([this] {
        const kitbay::UserListsLock turn(INFINITE);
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

RefusedTurn::RefusedTurn(By by) {
    if (by == By::OtherObject) {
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
