#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kitbay {

// What a tool's catalogue file says. The fields are named after the file's attributes, which
// docs/catalogue.md describes.
struct ToolAttributes {
    std::wstring IDS;
    int id = 0;
    std::wstring File;

    std::wstring Name;
    std::wstring Description;
    std::wstring IconPath;
    std::wstring IconPath_32;
    std::wstring BigImgPath;
    int Show = 0;
    int GroupID = 0;
    int Order = 0;
    int New = 0;
    int MyTool = 0;
    int Recommand = 0;
    int RecommandOrder = 0;

    std::wstring AppPath;
    std::wstring Param;
    std::wstring RegAppPathRoot;
    std::wstring RegAppPathKey;
    std::wstring RegAppPathName;
    std::wstring RegAppName;
    std::vector<std::wstring> CHKFile;
    std::vector<std::wstring> CHKDataFile;
    // Absent: judged at each start, on the program that is started.
    std::optional<int> LowExecute;

    int InstallType = 0;
    std::wstring Pdown32;
    std::wstring Pdown64;
    std::wstring InstallSilentParam;

    int UninstallType = 0;
    int RuningKillMode = 0;
    int WaitExeExecute = 0;
    std::wstring UninstallExe;
    std::wstring UninstallArg;
    std::vector<std::wstring> UninstallFile;
    std::vector<std::wstring> UninstDelCfgSect;
    std::wstring UninstallRegRoot;
    std::wstring UninstallRegPath;
    std::wstring UninstallRegName;

    int UpdateType = 0;
    std::wstring UpdateVer;
    std::wstring UpdateFile;
    std::wstring UpdateTip;
    std::wstring UpdateExe;
    std::wstring UpdateArg;

    bool operator==(const ToolAttributes&) const = default;
};

// The catalogue's record of one tool. A published record never changes its attributes and never
// dies, so any thread may keep a pointer to it.
struct ToolInfo : ToolAttributes {
    // Checks signatures, so it is too slow to ask for every tool of a page.
    bool IsInstalled() const;
    // Starts the tool, or tells the user that its program is missing. True when it started.
    bool Launch() const { return Launch(Param); }
    bool Launch(const std::wstring& parameters) const;

    // Whether the program is found through the registry rather than named by AppPath.
    bool IsAutoFind() const;
    // The install folder that the Reg... fields point at, as stored and of at most 512 characters;
    // empty when there is none.
    std::wstring ReadRegAppPath() const;
    // Whether this program, about to be started for the tool, must not get the host's rights.
    bool NeedsLoweredRights(const std::wstring& program) const;

    // The place that the statistics name when the tool is started. UI thread only.
    mutable std::wstring StatPosition = L"Kitbay";
};

using ToolList = std::vector<const ToolInfo*>;

// Empty when the registry names no full folder for a tool that is found through it.
std::wstring GetToolExePath(const ToolInfo& tool);

// Null for an unknown name, and for HKEY_CLASSES_ROOT.
HKEY RegRootFromName(std::wstring_view name);

}  // namespace kitbay
