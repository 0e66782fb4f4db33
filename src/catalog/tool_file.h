// The file that describes one tool.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/tool_info.h"

namespace kitbay {

// Nothing for a file that cannot be read and for a tool that is not to be listed on this machine.
std::optional<ToolInfo> ReadToolFile(const std::wstring& path);

// The suite's own download hosts are asked over HTTPS, whatever the file says.
void UpgradeDownloadUrl(std::wstring& address);

// True for the software manager, where an administrator of the cloud edition hides it.
bool IsHiddenByAdministrator(std::wstring_view ids);

}  // namespace kitbay
