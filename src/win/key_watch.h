// Tells of changes to the values of one registry key, whoever makes them.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "win/handle.h"

namespace win {

// A thread of its own sleeps on the key and calls `onChange` there after each change to a value or
// a value's removal, and when the key or any key above it is deleted or made. While nothing
// changes it sleeps without a timer: only a key made or deleted right below or beside it wakes it
// too, or, while it is missing, below or beside the deepest key on its way that exists. A key of
// these that refuses notices is watched through the nearest key above it that grants them, and
// then any change below that one wakes it, until the next change finds the key granting them.
// Changes that come close together may be told once. A missing key is not made, and every change
// after the constructor has returned is told.
class KeyWatch {
public:
    KeyWatch(HKEY root, std::wstring path, std::function<void()> onChange);
    KeyWatch(const KeyWatch&) = delete;
    KeyWatch& operator=(const KeyWatch&) = delete;
    // Returns once the thread has stopped, or has been asked to and will call nothing more.
    ~KeyWatch();

    // False when the key could not be watched, or the watch has ended.
    bool IsWatching() const;

private:
    struct Shared;

    std::shared_ptr<Shared> shared_;
    UniqueHandle thread_;
};

}  // namespace win
