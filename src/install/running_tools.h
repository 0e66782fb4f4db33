// A tool's processes: those that run its program, or the module loader on its behalf.
#pragma once

namespace kitbay {

struct ToolInfo;

bool IsToolRunning(const ToolInfo& tool);

// Waits briefly for them to end, so that their files can be deleted.
void KillToolProcesses(const ToolInfo& tool);

}  // namespace kitbay
