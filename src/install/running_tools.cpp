#include "install/running_tools.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/tool_info.h"
#include "core/settings.h"
#include "core/suite_paths.h"
#include "install/processes.h"
#include "win/path.h"
#include "win/process.h"
#include "win/strings.h"
#include "win/wait.h"

namespace kitbay {
namespace {

constexpr std::wstring_view kModuleOption = L"/module=";
constexpr DWORD kEndWaitMs = 2000;

std::vector<ProcessEntry> Candidates(const ToolInfo& tool) {
    return EnumProcessesOf(ResolveToolPath(tool.AppPath, GetSuiteDir()));
}

// The module loader serves many tools; only its command line tells which one it was started for.
bool WasStartedFor(const ToolInfo& tool, const ProcessEntry& candidate) {
    if (!win::EqualsNoCase(win::FileName(tool.AppPath), settings::kModuleLoaderProgram)) {
        return true;
    }
    return !tool.Param.empty() &&
           GetProcessCommandLine(candidate).find(tool.Param, 1) != std::wstring::npos;
}

// The module counts only when the first blank of the parameters ends its name.
bool HasLoadedModuleOf(const ToolInfo& tool, const ProcessEntry& candidate) {
    const size_t option = tool.Param.find(kModuleOption);
    const size_t blank = tool.Param.find(L' ');
    const size_t name = option + kModuleOption.size();
    if (option == std::wstring::npos || blank == std::wstring::npos || blank <= name) {
        return false;
    }
    return ProcessHasModule(candidate, MakeAbsolutePath(tool.Param.substr(name, blank - name)));
}

bool Terminate(const ProcessEntry& process) {
    const win::UniqueHandle handle(::OpenProcess(PROCESS_TERMINATE, FALSE, process.pid));
    return handle && ::TerminateProcess(handle.get(), 0);
}

}  // namespace

bool IsToolRunning(const ToolInfo& tool) {
    return std::ranges::any_of(Candidates(tool), [&](const ProcessEntry& candidate) {
        return WasStartedFor(tool, candidate) || HasLoadedModuleOf(tool, candidate);
    });
}

void KillToolProcesses(const ToolInfo& tool) {
    for (const ProcessEntry& candidate : Candidates(tool)) {
        if (WasStartedFor(tool, candidate) && Terminate(candidate)) {
            // The caller may be a page's thread, whose senders must not stall with it.
            win::WaitServingSentMessages(candidate.handle.get(), kEndWaitMs);
        }
    }
}

}  // namespace kitbay
