// A mutex that processes share by its name.
#pragma once

#include <windows.h>

#include "win/handle.h"

namespace win {

// Holds the named mutex for one scope, so that what several processes read and change together is
// read and changed by one at a time. The same thread may hold it again meanwhile. A process that
// cannot open the mutex, or waits for it in vain, goes on without it rather than hang.
class [[nodiscard]] NamedMutexLock {
public:
    NamedMutexLock(const wchar_t* name, DWORD timeoutMs);
    NamedMutexLock(const NamedMutexLock&) = delete;
    NamedMutexLock& operator=(const NamedMutexLock&) = delete;
    ~NamedMutexLock();

    bool IsHeld() const { return held_; }

private:
    UniqueHandle mutex_;
    bool held_ = false;
};

}  // namespace win
