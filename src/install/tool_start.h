// The one way in which the page and the search box start an installed tool.
#pragma once

#include <string>

#include "catalog/tool_info.h"

namespace kitbay {

// Starts the tool. Once it has started, an install that failed before no longer shows: neither on
// the tool's tiles, nor on those made later from the status map; one that runs goes on. True when
// it started.
bool StartTool(const ToolInfo& tool, const std::wstring& parameters);
inline bool StartTool(const ToolInfo& tool) {
    return StartTool(tool, tool.Param);
}

}  // namespace kitbay
