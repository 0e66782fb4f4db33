// A mutex that processes share by its name.
#pragma once

#include <windows.h>

#include <string>

#include "win/handle.h"

namespace win {

// What a turn needs of the mutex: to wait for it and to let it go.
inline constexpr DWORD kTurnAccess = SYNCHRONIZE | MUTEX_MODIFY_STATE;

// The security descriptor, in the system's text form, that a shared mutex gets: the turn for every
// account that the key's descriptor lets do `right`, less those that it refuses it, and nothing for
// anyone else, nor for a process of a lower integrity level. Without a readable descriptor, the
// local system and the administrators.
std::wstring TurnSecurityFrom(PSECURITY_DESCRIPTOR keySecurity, ACCESS_MASK right);
// The same for those who may write values of the key. A key that does not exist yet is written by
// whoever makes it: then those who may make keys in the nearest key above it that exists.
std::wstring TurnSecurityForKey(HKEY root, std::wstring path);

// Holds the named mutex for one scope, so that what several processes read and change together is
// read and changed by one at a time: here, a registry key, and whoever may write it may hold the
// turn, whichever of them makes the mutex. The same thread may hold it again meanwhile. The wait
// serves what is sent to the thread's windows. A mutex that cannot be created or opened, or that
// stays taken for the whole wait, is not held, and the caller must then change nothing.
class [[nodiscard]] NamedMutexLock {
public:
    NamedMutexLock(const wchar_t* name, DWORD timeoutMs, HKEY root, const wchar_t* keyPath);
    NamedMutexLock(const NamedMutexLock&) = delete;
    NamedMutexLock& operator=(const NamedMutexLock&) = delete;
    ~NamedMutexLock();

    bool IsHeld() const { return held_; }

private:
    UniqueHandle mutex_;
    bool held_ = false;
};

}  // namespace win
