#include "core/listener_list.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "win/handle.h"

namespace kitbay {
namespace {

struct Listener {
    std::function<void()> onCall;
};

using List = ListenerList<Listener>;

void CallAll(List& list) {
    list.ForEach([](Listener& listener) { listener.onCall(); });
}

void Await(const std::function<bool()>& condition) {
    while (!condition()) {
        std::this_thread::yield();
    }
}

// Calls the list on another thread, and returns once that call has reached `listener`.
std::jthread CallElsewhere(List& list, Listener& listener, std::function<void()> call) {
    std::atomic<bool> started = false;
    listener.onCall = [&started, call = std::move(call)] {
        started = true;
        call();
    };
    std::jthread caller([&list] { CallAll(list); });
    Await([&] { return started.load(); });
    return caller;
}

// Once `Remove` has taken the listener off the list, it waits for the calls under way.
void AwaitRemoval(const List& list, Listener& listener) {
    Await([&] { return !list.Contains(&listener); });
}

TEST(ListenerList, RemoveWaitsForACallThatAnotherThreadMakes) {
    List list;
    Listener listener;
    list.Add(&listener);
    const win::UniqueHandle removed(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<bool> callEnded = false;
    const std::jthread caller = CallElsewhere(list, listener, [&] {
        AwaitRemoval(list, listener);
        // A Remove that returned now would be a fault; one that waits lets this time run out.
        ::WaitForSingleObject(removed.get(), 1000);
        callEnded = true;
    });
    list.Remove(&listener);
    EXPECT_TRUE(callEnded);
    ::SetEvent(removed.get());
}

TEST(ListenerList, RemoveServesWhatTheCallSendsToThisThread) {
    List list;
    Listener listener;
    list.Add(&listener);
    const HWND window = ::CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE,
                                          nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    std::atomic<bool> answered = false;
    const std::jthread caller = CallElsewhere(list, listener, [&] {
        AwaitRemoval(list, listener);
        DWORD_PTR result = 0;
        answered = ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 20'000, &result) != 0;
    });
    list.Remove(&listener);
    EXPECT_TRUE(answered);
    ::DestroyWindow(window);
}

TEST(ListenerList, TwoThreadsThatRemoveEachOthersListenerFromInsideTheirCallsGoOn) {
    // Left behind, not destroyed, if the threads never end.
    struct Shared {
        List list;
        Listener first, second;
        std::atomic<int> inside = 0;
        std::atomic<int> removed = 0;
    };
    auto* const shared = new Shared;
    const auto meet = [shared](Listener& other) {
        ++shared->inside;
        Await([&] { return shared->inside == 2; });
        shared->list.Remove(&other);
        ++shared->removed;
    };
    // Each thread calls only its own listener, and the other thread removes that one meanwhile.
    shared->first.onCall = [=] { meet(shared->second); };
    shared->second.onCall = [=] { meet(shared->first); };
    shared->list.Add(&shared->first);
    shared->list.Add(&shared->second);
    const auto callOnly = [shared](Listener* own) {
        return std::thread([=] {
            shared->list.ForEach([&](Listener& listener) {
                if (&listener == own) {
                    listener.onCall();
                }
            });
        });
    };
    std::thread one = callOnly(&shared->first);
    std::thread two = callOnly(&shared->second);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (shared->removed < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    if (shared->removed < 2) {
        one.detach();
        two.detach();
        FAIL() << "each waits for the other";
    }
    one.join();
    two.join();
    EXPECT_FALSE(shared->list.Contains(&shared->first) || shared->list.Contains(&shared->second));
    delete shared;
}

TEST(ListenerList, ListenersMayRemoveThemselvesAndOthersFromInsideTheirCall) {
    List list;
    Listener first, second, third;
    int calls = 0;
    first.onCall = [&] {
        ++calls;
        list.Remove(&first);
        list.Remove(&second);
    };
    second.onCall = [&] { ADD_FAILURE() << "removed before its turn"; };
    third.onCall = [&] { ++calls; };
    for (Listener* listener : {&first, &second, &third, &first}) {
        list.Add(listener);
    }
    CallAll(list);
    CallAll(list);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(list.Contains(&first) || list.Contains(&second));
}

}  // namespace
}  // namespace kitbay
