#include "win/named_mutex.h"

namespace win {

NamedMutexLock::NamedMutexLock(const wchar_t* name, DWORD timeoutMs)
    : mutex_(::CreateMutexW(nullptr, FALSE, name)) {
    if (mutex_) {
        // An owner that ended without letting go wrote each registry value whole or not at all.
        const DWORD waited = ::WaitForSingleObject(mutex_.get(), timeoutMs);
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
}

NamedMutexLock::~NamedMutexLock() {
    if (held_) {
        ::ReleaseMutex(mutex_.get());
    }
}

}  // namespace win
