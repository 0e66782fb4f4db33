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
    UniqueHandle changed{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    UniqueHandle armed{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<bool> watching{true};
    UniqueKey key;
    UniqueKey above;

    // Opens anew every time, so that a key deleted and made again is watched as it is now. The
    // key above tells of the key's coming and going, which not every system tells the key's
    // own watchers. A missing key is waited for, never made.
    bool Arm() {
        key = OpenForNotices(root, path);
        above = OpenAbove(root, path);
        const LONG onKey =
            key ? ::RegNotifyChangeKeyValue(key.get(), FALSE, kWhatChanges, changed.get(), TRUE)
                : ERROR_FILE_NOT_FOUND;
        const bool names =
            above && ::RegNotifyChangeKeyValue(above.get(), FALSE, REG_NOTIFY_CHANGE_NAME,
                                               changed.get(), TRUE) == ERROR_SUCCESS;
        // Made or deleted between the opening and the asking, which the key above no longer tells.
        if (onKey == ERROR_KEY_DELETED || (!key && OpenForNotices(root, path))) {
            ::SetEvent(changed.get());
        }
        return onKey == ERROR_SUCCESS || names;
    }

    void Run() {
        const HANDLE events[] = {stop.get(), changed.get()};
        bool watched = Arm();
        ::SetEvent(armed.get());
        while (watched &&
               ::WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1 &&
               ::WaitForSingleObject(stop.get(), 0) != WAIT_OBJECT_0) {
            // Armed again before telling, so that a change made while `onChange` runs is told.
            watched = Arm();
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
    if (shared_->stop && shared_->changed && shared_->armed) {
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
