// The lock that a thread may take again while it holds it, and its guard.
#pragma once

#include <windows.h>

namespace kitbay::_BaseModule {

class ILocker {
public:
    virtual void Lock() = 0;
    virtual void Unlock() = 0;

protected:
    ~ILocker() = default;
};

class CCriticalSection final : public ILocker {
public:
    CCriticalSection() { ::InitializeCriticalSection(&section_); }
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    ~CCriticalSection() { ::DeleteCriticalSection(&section_); }

    void Lock() override { ::EnterCriticalSection(&section_); }
    void Unlock() override { ::LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

// Holds a lock for one scope; given null, it holds none.
class [[nodiscard]] CAutoLocker {
public:
    explicit CAutoLocker(ILocker* locker) : locker_(locker) {
        if (locker_) {
            locker_->Lock();
        }
    }
    explicit CAutoLocker(ILocker& locker) : CAutoLocker(&locker) {}
    CAutoLocker(const CAutoLocker&) = delete;
    CAutoLocker& operator=(const CAutoLocker&) = delete;
    ~CAutoLocker() {
        if (locker_) {
            locker_->Unlock();
        }
    }

private:
    ILocker* locker_;
};

}  // namespace kitbay::_BaseModule
