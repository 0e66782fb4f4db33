// What the module says to the executor. All of it may block for a second or two.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace kitbay {

struct ToolInfo;

std::wstring ExecutorPath();

// Nothing for an unknown install type.
std::optional<std::wstring> BuildInstallLine(const ToolInfo& tool, bool isSystem64, HWND notifyWnd);

// False when there is no line for the tool, or the executor's file is missing or refused.
bool StartExecutorFor(const ToolInfo& tool, HWND notifyWnd);
void StartExecutorToRegister(HWND notifyWnd);

// Whether the executor has the tool's task.
bool NotifyExecutorIds(const std::wstring& ids);
// The same, but asks for about a second.
bool WaitAndNotifyExecutor(const std::wstring& ids);
void SendCancel(const std::wstring& ids);

}  // namespace kitbay
