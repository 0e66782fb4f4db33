#include "win/key_watch.h"

#include <atomic>
#include <utility>

#include "win/process.h"

namespace win {
namespace {

constexpr DWORD kWhatChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
constexpr DWORD kStopWaitMs = 5000;

UniqueKey OpenForNotices(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_NOTIFY,
                          nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return UniqueKey(key);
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

    // Asks to be told of the next change; a key that is gone is made again once.
    bool Arm(UniqueKey& key) const {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (key && ::RegNotifyChangeKeyValue(key.get(), FALSE, kWhatChanges, changed.get(),
                                                 TRUE) == ERROR_SUCCESS) {
                return true;
            }
            key = OpenForNotices(root, path);
        }
        return false;
    }

    void Run() {
        UniqueKey key = OpenForNotices(root, path);
        const HANDLE events[] = {stop.get(), changed.get()};
        // Armed before the wait, so that a change made while `onChange` runs is not missed.
        while (Arm(key)) {
            ::SetEvent(armed.get());
            if (::WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
                break;
            }
            if (::WaitForSingleObject(stop.get(), 0) == WAIT_OBJECT_0) {
                break;
            }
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
    ::WaitForSingleObject(shared_->armed.get(), kStopWaitMs);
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
