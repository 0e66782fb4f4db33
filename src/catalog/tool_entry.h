#pragma once

#include <string>

#include "catalog/tool_info.h"

namespace kitbay {

// A tool in one of the user's lists: enough to show its tile before the catalogue is loaded.
struct ToolEntry {
    static ToolEntry Of(const ToolInfo& tool) {
        return {tool.IDS, tool.IconPath, tool.IconPath_32, tool.Name, tool.File};
    }

    std::wstring Ids;
    std::wstring Icon;
    std::wstring SmallIcon;
    std::wstring Name;
    std::wstring File;

    bool operator==(const ToolEntry&) const = default;
};

// One link of the hot-link bar.
struct ToolLink {
    std::wstring Ids;
    std::wstring Name;
};

}  // namespace kitbay
