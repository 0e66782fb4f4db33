#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kitbay {

// Puts the tool into the user's list, and starts it or has it installed. `parameters` replace the
// tool's own. Does nothing for an unknown id.
void OpenTool(std::wstring_view ids, const std::optional<std::wstring>& parameters = {});

}  // namespace kitbay
