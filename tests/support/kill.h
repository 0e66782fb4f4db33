#pragma once

#include <windows.h>

namespace test {

// Ends a process as a crash would and waits until it has gone. False when it could not be ended
// within the time.
bool KillProcess(DWORD pid, DWORD patienceMs = 30'000);

}  // namespace test
