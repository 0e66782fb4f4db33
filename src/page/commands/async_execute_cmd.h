#pragma once

#include <string>

namespace kitbay {

// The work of one page command, which runs from the UI thread's message loop and never inside the
// call that asked for it.
class CAsyncExecuteCmd {
public:
    // `command` is one of the keywords of command_parser.h, or a whole line that names a tool.
    static void Post(std::wstring command);

private:
    static void Invoke(const std::wstring& command);
};

}  // namespace kitbay
