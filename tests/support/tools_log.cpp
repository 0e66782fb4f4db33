/*
 * Reads the tools' log, which is empty until its file exists.
 */
#include "support/tools_log.h"

#include "support/files.h"
#include "support/wait.h"
#include "win/path.h"

namespace test {

std::string ReadToolsLog() {
    const std::wstring log = SuitePath(LR"(Logs\tools.log)");
    return win::IsFile(log) ? ReadBytes(log) : std::string();
}

bool WaitForToolsLog(const std::string& text) {
    // Reads the whole log at each look, so text logged before the call counts too.
    return WaitFor([&] { return ReadToolsLog().find(text) != std::string::npos; });
}

}  // namespace test
