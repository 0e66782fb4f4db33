#include "install/executor_link.h"

#include <kitbay/executor.h>

#include "catalog/tool_info.h"
#include "core/common_library.h"
#include "core/module_state.h"
#include "core/process_starter.h"
#include "core/settings.h"
#include "win/process.h"

namespace kitbay {
namespace {

using namespace Kitbays;

enum class InstallType { BySetup = 0, ByV3 = 1 };

constexpr ULONGLONG kTaskWaitMs = 1000;
constexpr DWORD kTaskPollMs = 10;

// `options` are those of the task type, each with a blank before it.
std::wstring BuildLine(const wchar_t* taskType, const std::wstring& options, HWND notifyWnd) {
    return std::wstring(kOptionTaskType) + taskType + options + L' ' + kOptionNotify +
           std::to_wstring(HandleToLong(notifyWnd));
}

// The values come from catalogue files: whatever they hold, each stays within its own option.
std::wstring IdsOption(const ToolInfo& tool) {
    return L' ' + win::QuoteArgumentIfNeeded(kOptionIds + tool.IDS);
}

std::wstring QuotedOption(const wchar_t* option, const std::wstring& value) {
    return L' ' + win::QuoteArgument(option + value);
}

LRESULT SendToExecutor(ULONG_PTR kind, const std::wstring& ids) {
    return SendRecord(FindExecutorWindow(), kind, MakeIdsRecord(ids), kExecutorSendTimeoutMs);
}

}  // namespace

std::wstring ExecutorPath() {
    return Locator().ResolveSuitePath(settings::kExecutorProgram);
}

std::optional<std::wstring> BuildInstallLine(const ToolInfo& tool, bool isSystem64,
                                             HWND notifyWnd) {
    switch (static_cast<InstallType>(tool.InstallType)) {
    case InstallType::BySetup: {
        const auto& address = isSystem64 && !tool.Pdown64.empty() ? tool.Pdown64 : tool.Pdown32;
        return BuildLine(kTaskInstallBySetup,
                         IdsOption(tool) + QuotedOption(kOptionUrl, address) +
                             QuotedOption(kOptionSetupParam, tool.InstallSilentParam),
                         notifyWnd);
    }
    case InstallType::ByV3: {
        const auto& address = isSystem64 ? tool.Pdown64 : tool.Pdown32;
        return BuildLine(kTaskInstallByV3, IdsOption(tool) + QuotedOption(kOptionUrl, address),
                         notifyWnd);
    }
    }
    return std::nullopt;
}

bool StartExecutorFor(const ToolInfo& tool, HWND notifyWnd) {
    const auto isSystem64 = IsSystem64();
    const auto line = isSystem64 ? BuildInstallLine(tool, *isSystem64, notifyWnd) : std::nullopt;
    return line && ShellRun(ExecutorPath(), *line);
}

void StartExecutorToRegister(HWND notifyWnd) {
    ShellRun(ExecutorPath(), BuildLine(kTaskRegister, {}, notifyWnd));
}

bool NotifyExecutorIds(const std::wstring& ids) {
    return SendToExecutor(COPYDATA_TASK_IDS, ids) == 1;
}

bool WaitAndNotifyExecutor(const std::wstring& ids) {
    const ULONGLONG start = ::GetTickCount64();
    do {
        if (NotifyExecutorIds(ids)) {
            return true;
        }
        ::Sleep(kTaskPollMs);
    } while (::GetTickCount64() - start < kTaskWaitMs);
    return false;
}

void SendCancel(const std::wstring& ids) {
    SendToExecutor(COPYDATA_CANCEL_TASK, ids);
}

}  // namespace kitbay
