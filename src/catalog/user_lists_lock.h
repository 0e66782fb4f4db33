// The turn that a process of the suite takes to read and change the user's lists in the registry.
#pragma once

#include "core/settings.h"
#include "win/named_mutex.h"

namespace kitbay {

// Not held when another process keeps the turn for longer than the wait, or when this process may
// not have it at all: then nothing may be written.
class [[nodiscard]] UserListsLock : public win::NamedMutexLock {
public:
    // A process that hangs in its turn holds the others up this long at most.
    static constexpr DWORD kLongestWaitMs = 5000;

    explicit UserListsLock(DWORD longestWaitMs = kLongestWaitMs)
        : NamedMutexLock(settings::kUserListsMutex, longestWaitMs, HKEY_LOCAL_MACHINE,
                         settings::kModuleKey) {}
};

}  // namespace kitbay
