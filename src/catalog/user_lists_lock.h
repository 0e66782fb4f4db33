// The turn that a process of the suite takes to read and change the user's lists in the registry.
#pragma once

#include "core/settings.h"
#include "win/named_mutex.h"

namespace kitbay {

class [[nodiscard]] UserListsLock : public win::NamedMutexLock {
public:
    // A process that hangs in its turn holds the others up this long at most.
    static constexpr DWORD kLongestWaitMs = 5000;

    UserListsLock() : NamedMutexLock(settings::kUserListsMutex, kLongestWaitMs) {}
};

}  // namespace kitbay
