// Starting programs and threads.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/handle.h"

namespace win {

// Starts exactly the file `program`, with the command line `"program" arguments`. Answers the
// process, or nothing when it did not start.
UniqueHandle StartProcess(const std::wstring& program, std::wstring_view arguments,
                          int showCommand = SW_SHOWNORMAL, const std::wstring& folder = {});

// The text in double quotes, escaped so that a program reads it back as one argument.
std::wstring QuoteArgument(std::wstring_view text);
// The same, but text that is one argument as it stands is left alone.
std::wstring QuoteArgumentIfNeeded(std::wstring_view text);

// The arguments of this process, without the program's own name.
std::vector<std::wstring> ProcessArguments();
// The same for what follows the program's name in any command line.
std::vector<std::wstring> SplitArguments(std::wstring_view arguments);
// The value of the first "/name=value", whatever its case; empty for a bare "/name".
std::optional<std::wstring> FindSwitch(
    std::wstring_view name, const std::vector<std::wstring>& arguments = ProcessArguments());

// Runs `work` on a new thread, which keeps the module loaded. Answers the thread, or nothing when
// it did not start; letting go of the handle leaves the thread running.
UniqueHandle StartThread(std::function<void()> work);

// Whether a process, thread or event is signalled within the time.
inline bool WaitFor(const UniqueHandle& object, DWORD milliseconds) {
    return ::WaitForSingleObject(object.get(), milliseconds) == WAIT_OBJECT_0;
}

}  // namespace win
