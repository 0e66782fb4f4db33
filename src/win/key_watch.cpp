#include "win/key_watch.h"

#include <atomic>
#include <utility>

#include "win/process.h"
#include "win/wait.h"

namespace win {
namespace {

constexpr DWORD kWhatChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
constexpr DWORD kStopWaitMs = 5000;

UniqueKey OpenForNotices(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_NOTIFY, &key) != ERROR_SUCCESS) {
        return nullptr;
    }
    return UniqueKey(key);
}

// The nearest key above the path that exists; the root itself at the end.
UniqueKey OpenAbove(HKEY root, std::wstring path) {
    for (;;) {
        const size_t cut = path.rfind(L'\\');
        path.resize(cut == std::wstring::npos ? 0 : cut);
        if (UniqueKey above = OpenForNotices(root, path); above || path.empty()) {
            return above;
        }
    }
}

}  // namespace

struct KeyWatch::Shared {
    HKEY root;
    std::wstring path;
    std::function<void()> onChange;
    UniqueHandle stop{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    // One event for each registration: asking for a notice resets the event it is given, which
    // would swallow what the other registration had just told.
    UniqueHandle keyChanged{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    UniqueHandle aboveChanged{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    UniqueHandle armed{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<bool> watching{true};
    UniqueKey key;
    UniqueKey above;

    bool Created() const { return stop && keyChanged && aboveChanged && armed; }

    // A notice asked for is told once. The key's handle is kept while its key lives, since closing
    // a handle that waits for a notice tells it.
    bool ArmKey() {
        if (key && ::RegNotifyChangeKeyValue(key.get(), FALSE, kWhatChanges, keyChanged.get(),
                                             TRUE) == ERROR_SUCCESS) {
            return true;
        }
        key.reset();
        return false;
    }

    // The key above tells of the key's coming and going, which not every system tells the key's
    // own watchers. So the key is opened anew after each such notice, and a missing key is waited
    // for, never made.
    bool ArmAbove() {
        above = OpenAbove(root, path);
        const bool armedAbove =
            above && ::RegNotifyChangeKeyValue(above.get(), FALSE, REG_NOTIFY_CHANGE_NAME,
                                               aboveChanged.get(), TRUE) == ERROR_SUCCESS;
        key = OpenForNotices(root, path);
        // Made or deleted while this ran: told now, since the key above no longer tells it.
        if (!ArmKey() && OpenForNotices(root, path)) {
            ::SetEvent(aboveChanged.get());
        }
        return armedAbove || key;
    }

    void Run() {
        const HANDLE events[] = {stop.get(), keyChanged.get(), aboveChanged.get()};
        bool watched = ArmAbove();
        ::SetEvent(armed.get());
        while (watched) {
            const DWORD woke = ::WaitForMultipleObjects(3, events, FALSE, INFINITE);
            if (woke != WAIT_OBJECT_0 + 1 && woke != WAIT_OBJECT_0 + 2) {
                break;
            }
            if (::WaitForSingleObject(stop.get(), 0) == WAIT_OBJECT_0) {
                break;
            }
            // Armed again before telling, so that a change made while `onChange` runs is told.
            watched = woke == WAIT_OBJECT_0 + 2 ? ArmAbove() : (ArmKey() || ArmAbove());
            try {
                onChange();
            } catch (...) {
            }
        }
        watching = false;
        ::SetEvent(armed.get());
    }
};

KeyWatch::KeyWatch(HKEY root, std::wstring path, std::function<void()> onChange)
    : shared_(std::make_shared<Shared>()) {
    shared_->root = root;
    shared_->path = std::move(path);
    shared_->onChange = std::move(onChange);
    if (shared_->Created()) {
        thread_ = StartThread([shared = shared_] { shared->Run(); });
    }
    if (!thread_) {
        shared_->watching = false;
        return;
    }
    // From here on no change is missed.
    WaitServingSentMessages(shared_->armed.get(), kStopWaitMs);
}

KeyWatch::~KeyWatch() {
    ::SetEvent(shared_->stop.get());
    if (thread_) {
        ::WaitForSingleObject(thread_.get(), kStopWaitMs);
    }
}

bool KeyWatch::IsWatching() const {
    return shared_->watching;
}

}  // namespace win
