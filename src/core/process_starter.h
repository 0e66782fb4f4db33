// Starts programs. Each function refuses a file that fails the trust check.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win/handle.h"

namespace kitbay {

// Through the shell, so that the program may ask for elevation. A relative path is taken against
// the folder of the process's program.
bool ShellRun(const std::wstring& path, const std::wstring& parameters = {});

// Answers the process, or nothing when it did not start.
win::UniqueHandle StartTrustedProcess(const std::wstring& program, std::wstring_view arguments,
                                      int showCommand);

// Unless `idleWait` is 0, waits that many milliseconds at most for the program to await input.
bool RunProcess(const std::wstring& program, std::wstring_view arguments, int showCommand,
                DWORD idleWait = 0);

// Starts the program hidden and gives it 5 s to end. True when it started.
bool RunProcessAndWait(const std::wstring& program, std::wstring_view arguments);

}  // namespace kitbay
