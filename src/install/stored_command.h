// Command lines as setups store them in the registry, with or without quotes around the program.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace kitbay {

struct StoredCommand {
    std::wstring program;
    std::wstring arguments;
    int showCommand = SW_SHOW;

    bool operator==(const StoredCommand&) const = default;
};

// Nothing unless the line begins with the full path of an existing file; neither the current folder
// nor the search path is ever used.
std::optional<StoredCommand> ParseStoredCommand(std::wstring_view line);

// Starts that very file, if it is trusted, and does not wait for it.
bool RunCommandLine(std::wstring_view line);

}  // namespace kitbay
