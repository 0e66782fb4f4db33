#include "install/tool_uninstaller.h"

#include <windows.h>

#include <shlwapi.h>

#include <optional>
#include <string>

#include "catalog/tool_info.h"
#include "core/module_state.h"
#include "core/process_starter.h"
#include "core/settings.h"
#include "core/suite_paths.h"
#include "install/file_deletion.h"
#include "install/stored_command.h"
#include "install/uninstall_type.h"
#include "win/immortal.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/strings.h"
#include "win/wait.h"

namespace kitbay {
namespace {

constexpr DWORD kPageWaitMs = 5000;
constexpr DWORD kExternalWaitMs = 60'000;

std::optional<std::wstring> ReadRegValueString(const std::wstring& rootName,
                                               const std::wstring& path, const std::wstring& name) {
    const HKEY root = win::EqualsNoCase(rootName, L"HKEY_CLASSES_ROOT") ? HKEY_CLASSES_ROOT
                                                                        : RegRootFromName(rootName);
    return root ? win::RegKey::Open(root, path).ReadString(name) : std::nullopt;
}

bool RunRegistryUninstall(const ToolInfo& tool) {
    const auto command =
        ReadRegValueString(tool.UninstallRegRoot, tool.UninstallRegPath, tool.UninstallRegName);
    return command && RunCommandLine(*command);
}

win::UniqueHandle StartUninstallProgram(const ToolInfo& tool) {
    return StartTrustedProcess(ResolveToolPath(tool.UninstallExe, Locator().GetSuiteFolder()),
                               tool.UninstallArg, SW_HIDE);
}

void RunUninstallProgram(const ToolInfo& tool, bool external) {
    const win::UniqueHandle process = StartUninstallProgram(tool);
    if (!process) {
        return;
    }
    if (external) {
        // The caller may be a host's UI thread, whose page and whose senders (the executor, other
        // programs) must not stall for a minute.
        win::WaitServingSentMessages(process.get(), kExternalWaitMs);
    } else if (tool.WaitExeExecute != 0) {
        win::WaitFor(process, kPageWaitMs);
    }
}

bool DeleteFiles(const ToolInfo& tool) {
    return DeleteUninstallFiles(Locator().GetSuiteFolder(), tool.UninstallFile);
}

void DeleteRegTree(const std::wstring& parent, const std::wstring& name) {
    ::SHDeleteKeyW(HKEY_LOCAL_MACHINE, (parent + L'\\' + name).c_str());
}

void RemoveUpdateConfigSections(const ToolInfo& tool) {
    const std::wstring file = MakeAbsolutePath(settings::kUpdaterRecordsFile);
    for (const std::wstring& section : tool.UninstDelCfgSect) {
        // Without a name the key would be the one that holds every tool's records.
        if (section.find_first_not_of(L'\\') != section.npos) {
            ::WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, file.c_str());
            DeleteRegTree(settings::kUpdaterRecordsKey, section);
        }
    }
}

// A tool that is still there keeps its records, and with them its updates.
bool ForgetIfRemoved(const ToolInfo& tool, bool removed) {
    if (removed) {
        RemoveUpdateConfigSections(tool);
    }
    return removed;
}

}  // namespace

CToolUninstaller& CToolUninstaller::Instance() {
    static win::Immortal<CToolUninstaller> instance;
    return *instance;
}

bool CToolUninstaller::Uninstall(const ToolInfo& tool, Caller caller) const {
    switch (UninstallTypeOf(tool)) {
    case UninstallType::RegistryCommand:
        return ForgetIfRemoved(tool, RunRegistryUninstall(tool));
    case UninstallType::Files:
        return ForgetIfRemoved(tool, DeleteFiles(tool));
    case UninstallType::ProgramThenFiles:
        RunUninstallProgram(
            tool, caller == Caller::OtherProgram || ModuleState::Instance().IsExternalMode());
        return ForgetIfRemoved(tool, DeleteFiles(tool));
    case UninstallType::RegistryCommandAlone:
        return RunRegistryUninstall(tool);
    case UninstallType::ProgramAlone:
        return StartUninstallProgram(tool) != nullptr;
    default:
        RemoveUpdateConfigSections(tool);
        return false;
    }
}

}  // namespace kitbay
