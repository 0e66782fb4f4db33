#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace samples {

// The value of this process's first "/name=value"; empty for a bare "/name".
std::optional<std::wstring> FindSwitch(std::wstring_view name);

}  // namespace samples
