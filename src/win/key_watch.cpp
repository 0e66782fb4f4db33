#include "win/key_watch.h"

#include <atomic>
#include <utility>

#include "win/process.h"
#include "win/wait.h"

namespace win {
namespace {

constexpr DWORD kKeyChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
// A key above the watched one matters only for the keys that come and go below it.
constexpr DWORD kLevelChanges = REG_NOTIFY_CHANGE_NAME;
constexpr DWORD kStopWaitMs = 5000;

// The path of the key above; the root's is empty.
std::wstring PathAbove(const std::wstring& path) {
    const size_t cut = path.rfind(L'\\');
    return path.substr(0, cut == std::wstring::npos ? 0 : cut);
}

// One key of the way down to the watched one, opened for notices if it grants them.
struct Level {
    std::wstring path;
    UniqueKey key;
    // A key that refuses notices is there all the same.
    bool missing = false;
};

Level OpenLevel(HKEY root, std::wstring path) {
    HKEY key = nullptr;
    const LONG opened = ::RegOpenKeyExW(root, path.c_str(), 0, KEY_NOTIFY, &key);
    return {std::move(path), UniqueKey(opened == ERROR_SUCCESS ? key : nullptr),
            opened == ERROR_FILE_NOT_FOUND};
}

// The deepest key on the way to the path that exists: the key itself, or one above it.
Level DeepestExisting(HKEY root, const std::wstring& path) {
    Level level = OpenLevel(root, path);
    while (level.missing && !level.path.empty()) {
        level = OpenLevel(root, PathAbove(level.path));
    }
    return level;
}

// One request for the next change of one key, with an event of its own: asking resets the event
// that it is given, which would swallow what another request had just told.
struct Request {
    UniqueKey key;
    // Also of the keys below it, when it stands in for a key that refuses notices.
    BOOL tree = FALSE;
    DWORD what = 0;
    UniqueHandle changed{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};

    // For the level itself, or, when it refuses notices, for the nearest key above that grants
    // them, with all the keys below: so the level's changes are still told, and the next request
    // comes back to the level once it grants them. No key when not even the root grants them.
    void Open(HKEY root, Level level, DWORD changes) {
        tree = level.key ? FALSE : TRUE;
        while (!level.key && !level.path.empty()) {
            level = OpenLevel(root, PathAbove(level.path));
        }
        key = std::move(level.key);
        what = changes;
    }

    // ERROR_KEY_DELETED when the key went after it was opened.
    LONG Ask() const {
        return key ? ::RegNotifyChangeKeyValue(key.get(), tree, what, changed.get(), TRUE)
                   : ERROR_FILE_NOT_FOUND;
    }
};

}  // namespace

struct KeyWatch::Shared {
    HKEY root;
    std::wstring path;
    std::function<void()> onChange;
    UniqueHandle stop{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    UniqueHandle armed{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<bool> watching{true};
    // Requests for the deepest key on the way that exists, which is the watched key once it does,
    // and for the key above it. The lower tells of the watched key's values, or of the next key
    // down coming; the upper tells of the lower going. A deleted key's own requests are not told
    // on every system.
    std::wstring deepestPath;
    Request lower;
    Request upper;

    bool Created() const { return stop && armed && lower.changed && upper.changed; }
    bool LowerIsKey() const { return deepestPath == path && !lower.tree; }

    // After a change of the key's values, while the key lives. Its handle is kept, since closing
    // a handle that waits for a notice tells it.
    bool AskKeyAgain() const { return LowerIsKey() && lower.Ask() == ERROR_SUCCESS; }

    // From the deepest key that exists now, down to the watched key as soon as it exists; a
    // missing key is waited for, never made. False when not even the root can be watched.
    bool AskFromDeepest() {
        // Closed first: a handle closed while it waits tells its event, which asking then resets.
        lower.key.reset();
        upper.key.reset();
        Level deepest = DeepestExisting(root, path);
        deepestPath = deepest.path;
        lower.Open(root, std::move(deepest), deepestPath == path ? kKeyChanges : kLevelChanges);
        if (!lower.key) {
            return false;
        }
        const bool hasUpper = !deepestPath.empty();
        if (hasUpper) {
            upper.Open(root, OpenLevel(root, PathAbove(deepestPath)), kLevelChanges);
        }
        // Top down, so that the lower cannot go unseen once the upper asks.
        const LONG upperAsked = hasUpper ? upper.Ask() : ERROR_FILE_NOT_FOUND;
        const LONG lowerAsked = lower.Ask();
        // A key that came or went while this ran is told by neither: ask anew.
        const bool changedMeanwhile = upperAsked == ERROR_KEY_DELETED ||
                                      lowerAsked == ERROR_KEY_DELETED ||
                                      DeepestExisting(root, path).path != deepestPath;
        if (changedMeanwhile) {
            ::SetEvent(upper.changed.get());
        }
        return changedMeanwhile || upperAsked == ERROR_SUCCESS || lowerAsked == ERROR_SUCCESS;
    }

    void Run() {
        const HANDLE events[] = {stop.get(), lower.changed.get(), upper.changed.get()};
        bool watched = AskFromDeepest();
        ::SetEvent(armed.get());
        while (watched) {
            const DWORD woke = ::WaitForMultipleObjects(3, events, FALSE, INFINITE);
            if (woke != WAIT_OBJECT_0 + 1 && woke != WAIT_OBJECT_0 + 2) {
                break;
            }
            if (::WaitForSingleObject(stop.get(), 0) == WAIT_OBJECT_0) {
                break;
            }
            // Asked again before telling, so that a change made while `onChange` runs is told.
            watched = (woke == WAIT_OBJECT_0 + 1 && AskKeyAgain()) || AskFromDeepest();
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
