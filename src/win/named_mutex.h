// A mutex that processes share by its name.
#pragma once

#include <windows.h>

#include <string>

#include "win/handle.h"

namespace win {

// What a turn needs of the mutex: to wait for it and to let it go.
inline constexpr DWORD kTurnAccess = SYNCHRONIZE | MUTEX_MODIFY_STATE;

// The security descriptor, in the system's text form, that a new shared mutex gets: the turn for
// the local system, the administrators and this process's account, and nothing for anyone else, nor
// for a process of a lower integrity level. Empty when this process's account cannot be read.
std::wstring SharedMutexSecurity();

// Holds the named mutex for one scope, so that what several processes read and change together is
// read and changed by one at a time. The same thread may hold it again meanwhile. The wait serves
// what is sent to the thread's windows. A mutex that cannot be created or opened, or that stays
// taken for the whole wait, is not held, and the caller must then change nothing.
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
