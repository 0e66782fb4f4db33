// Waits on a thread that may own windows.
#pragma once

#include <windows.h>

namespace win {

// Waits like WaitForSingleObject, but serves what other threads and processes send to this
// thread's windows meanwhile, so that they are not held up by the wait. Answers WAIT_OBJECT_0,
// WAIT_ABANDONED_0, WAIT_TIMEOUT or WAIT_FAILED. Posted messages stay queued.
DWORD WaitServingSentMessages(HANDLE object, DWORD milliseconds);

// Lets the time pass like Sleep, serving what is sent meanwhile.
void SleepServingSentMessages(DWORD milliseconds);

}  // namespace win
