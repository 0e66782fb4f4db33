#include "install/kitbay_status.h"

#include <gtest/gtest.h>

namespace kitbay {
namespace {

using enum InstallState;

TEST(Status, OnlyAKnownStateOtherThanNoneClearsTheProgress) {
    for (int value = -1; value <= 5; ++value) {
        CKitbayStatus status;
        status.MarkInstalling(L"a");
        status.OnProgress(L"a", 40);
        status.OnState(L"a", InstallState{value});
        EXPECT_EQ(status.GetState(L"a"), InstallState{value});
        EXPECT_EQ(status.GetProgress(L"a"), value >= 1 && value <= 4 ? 0 : 40) << value;
    }
}

TEST(Status, IgnoresAToolThatNeverStarted) {
    CKitbayStatus status;
    status.OnProgress(L"a", 40);
    status.SetState(L"a", Cancelled);
    EXPECT_EQ(status.GetProgress(L"a"), 0);
    EXPECT_EQ(status.GetState(L"a"), None);
}

TEST(Status, KeysAreExactButOthersAreToldApartIgnoringCase) {
    CKitbayStatus status;
    status.OnState(L"foo", Installing);
    status.OnState(L"Foo", Installing);
    status.OnState(L"bar", Failed);
    EXPECT_FALSE(status.IsInstalling(L"FOO"));
    EXPECT_EQ(status.CountOtherInstalling(L"FOO"), 0);
    EXPECT_EQ(status.CountOtherInstalling(L"bar"), 2);
    EXPECT_EQ(status.FirstActiveId(), L"Foo");

    status.ResetAllExcept(L"FOO");
    EXPECT_EQ(status.CountOtherInstalling(L""), 2);
    EXPECT_EQ(status.GetState(L"bar"), None);
    status.ResetAllExcept(L"");
    EXPECT_EQ(status.FirstActiveId(), L"");
}

TEST(Status, OnlyFailuresOfOtherToolsAreForgotten) {
    CKitbayStatus status;
    for (const InstallState state : {None, Installing, Installed, Failed, Cancelled}) {
        status.OnState(std::to_wstring(static_cast<int>(state)), state);
    }
    status.OnState(L"kept", Failed);
    status.ResetFailedExcept(L"KEPT");
    for (const InstallState state : {None, Installing, Installed, Cancelled}) {
        EXPECT_EQ(status.GetState(std::to_wstring(static_cast<int>(state))), state);
    }
    EXPECT_EQ(status.GetState(L"3"), None);
    EXPECT_EQ(status.GetState(L"kept"), Failed);
    status.ResetFailedExcept(L"");
    EXPECT_EQ(status.FirstActiveId(), L"1");
}

TEST(Status, TheExecutorsEndFailsOnlyWhatWasInstalling) {
    for (const InstallState state : {None, Installing, Installed, Failed, Cancelled}) {
        CKitbayStatus status;
        status.OnState(L"a", state);
        status.OnExecutorExit({});
        EXPECT_EQ(status.GetState(L"a"), state == Installing ? Failed : state);
    }
}

TEST(Status, AHeldToolIsEndedApart) {
    CKitbayStatus status;
    status.OnState(L"held", Installing);
    status.OnState(L"other", Installing);
    const ExecutorEnd others = ExecutorEnd::AllBut({L"HELD"});
    EXPECT_EQ(status.FirstActiveId(others), L"other");
    status.OnExecutorExit(others);
    EXPECT_EQ(status.GetState(L"held"), Installing);
    EXPECT_EQ(status.GetState(L"other"), Failed);

    status.OnState(L"other", Installing);
    const ExecutorEnd held = ExecutorEnd::Only(L"Held");
    EXPECT_EQ(status.FirstActiveId(held), L"held");
    status.OnExecutorExit(held);
    EXPECT_EQ(status.GetState(L"held"), Failed);
    EXPECT_EQ(status.GetState(L"other"), Installing);
}

}  // namespace
}  // namespace kitbay
