#include "win/wait.h"

#include "win/handle.h"

namespace win {

DWORD WaitServingSentMessages(HANDLE object, DWORD milliseconds) {
    const ULONGLONG deadline = ::GetTickCount64() + milliseconds;
    for (;;) {
        DWORD left = INFINITE;
        if (milliseconds != INFINITE) {
            const ULONGLONG now = ::GetTickCount64();
            left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
        }
        const DWORD waited = ::MsgWaitForMultipleObjects(1, &object, FALSE, left, QS_SENDMESSAGE);
        if (waited != WAIT_OBJECT_0 + 1) {
            return waited;
        }
        // Peeking delivers the sent messages and removes nothing that was posted.
        MSG unused;
        ::PeekMessageW(&unused, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void SleepServingSentMessages(DWORD milliseconds) {
    // An event that nobody sets.
    const UniqueHandle never(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (never) {
        WaitServingSentMessages(never.get(), milliseconds);
    } else {
        ::Sleep(milliseconds);
    }
}

}  // namespace win
