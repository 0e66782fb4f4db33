#include "catalog/tool_info.h"

#include <algorithm>
#include <cstring>

#include "core/file_trust.h"
#include "core/module_state.h"
#include "core/process_starter.h"
#include "core/settings.h"
#include "core/suite_paths.h"
#include "core/util_library.h"
#include "toviui/prompt.h"
#include "win/path.h"
#include "win/registry.h"
#include "win/strings.h"

namespace kitbay {
namespace {

constexpr wchar_t kAutoFind[] = L"AutoFind";
constexpr wchar_t kProgramMissingText[] = L"%s的功能文件缺失，您可以重新安装Havrel！";
constexpr size_t kLongestRegFolder = 512;

bool AllFilesPass(const std::vector<std::wstring>& files, bool (*test)(const std::wstring&)) {
    const std::wstring suite = Locator().GetSuiteFolder();
    return std::ranges::all_of(
        files, [&](const std::wstring& file) { return test(ResolveToolPath(file, suite)); });
}

}  // namespace

bool ToolInfo::IsInstalled() const {
    if (IsAutoFind()) {
        return IsFileTrusted(GetToolExePath(*this));
    }
    return AllFilesPass(CHKDataFile, win::PathExists) && AllFilesPass(CHKFile, IsFileTrusted);
}

bool ToolInfo::Launch(const std::wstring& parameters) const {
    // The program is found once, and held from the judgement to the start, so that another
    // program cannot move the tool out of the suite folder in between.
    const TrustedFile program(GetToolExePath(*this));
    const bool lowered = program && NeedsLoweredRights(program.Path());
    // Started by the host, such a tool would have the host's rights, which reach HKLM.
    if (!program || (lowered && !CanUtilShellOpen())) {
        ShowPrompt(win::Format(kProgramMissingText, Name), MB_ICONWARNING);
        return false;
    }
    return lowered ? UtilShellOpen(program.Path(), parameters)
                   : ShellRun(program.Path(), parameters);
}

bool ToolInfo::IsAutoFind() const {
    return AppPath.empty() || win::EqualsNoCase(AppPath, kAutoFind);
}

std::wstring ToolInfo::ReadRegAppPath() const {
    const HKEY root = win::EqualsNoCase(RegAppPathRoot, L"HKEY_CLASSES_ROOT")
                          ? HKEY_CLASSES_ROOT
                          : RegRootFromName(RegAppPathRoot);
    if (!root) {
        return {};
    }
    // Taken as stored: variables stay unexpanded, and a longer value names no folder.
    wchar_t folder[kLongestRegFolder]{};
    const auto value = win::RegKey::Open(root, RegAppPathKey).Read(RegAppPathName);
    if (value && value->bytes.size() <= sizeof folder) {
        std::memcpy(folder, value->bytes.data(), value->bytes.size());
    }
    return std::wstring(win::TextOfField(folder));
}

bool ToolInfo::NeedsLoweredRights(const std::wstring& program) const {
    if (std::ranges::any_of(settings::kBrowserToolIds, [&](std::wstring_view browser) {
            return win::EqualsNoCase(IDS, browser);
        })) {
        return true;
    }
    if (LowExecute) {
        return *LowExecute != 0;
    }
    // Below the folder, and not merely naming it: a program elsewhere would get the host's rights.
    // A relative path would be judged against the current folder, which is not the start's.
    return !IsFullToolPath(program) || !win::IsInFolder(program, Locator().GetSuiteFolder());
}

std::wstring GetToolExePath(const ToolInfo& tool) {
    if (!tool.IsAutoFind()) {
        return ResolveToolPath(tool.AppPath, Locator().GetSuiteFolder());
    }
    const std::wstring folder = tool.ReadRegAppPath();
    // A setup records where it installed. A relative folder would lean on whatever the current
    // folder is at the moment, so it names nothing.
    if (!IsFullToolPath(folder)) {
        return {};
    }
    return tool.RegAppName.empty() ? folder : win::JoinPath(folder, tool.RegAppName);
}

HKEY RegRootFromName(std::wstring_view name) {
    const std::pair<std::wstring_view, HKEY> roots[] = {
        {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {L"HKEY_USERS", HKEY_USERS},
        {L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    };
    for (const auto& [rootName, root] : roots) {
        if (win::EqualsNoCase(name, rootName)) {
            return root;
        }
    }
    return nullptr;
}

}  // namespace kitbay
