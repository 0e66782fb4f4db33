#include "install/stored_command.h"

#include <algorithm>
#include <utility>

#include "core/process_starter.h"
#include "core/suite_paths.h"
#include "win/path.h"

namespace kitbay {
namespace {

// A setup stores where it put its uninstaller. A relative program would be whatever the current
// folder holds at the moment, started with the host's rights, so it names nothing.
bool NamesAProgram(const std::wstring& program) {
    return IsFullToolPath(program) && win::IsFile(program);
}

// A path may hold blanks too, so the program is the longest beginning that names a file.
std::optional<StoredCommand> SplitAtBlank(std::wstring_view text) {
    for (size_t end = text.size(); end != 0 && end != text.npos; end = text.rfind(L' ', end - 1)) {
        std::wstring program(text.substr(0, end));
        if (NamesAProgram(program)) {
            return StoredCommand{std::move(program), std::wstring(text.substr(end)),
                                 end == text.size() ? SW_SHOW : SW_HIDE};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<StoredCommand> ParseStoredCommand(std::wstring_view line) {
    if (!line.starts_with(L'"')) {
        return SplitAtBlank(line);
    }
    line.remove_prefix(1);
    std::wstring program(line.substr(0, line.find(L'"')));
    if (!NamesAProgram(program)) {
        return std::nullopt;
    }
    line.remove_prefix(std::min(line.size(), program.size() + 1));
    // One blank is put back when the line is joined again.
    return StoredCommand{std::move(program),
                         std::wstring(line.substr(line.starts_with(L' ') ? 1 : 0))};
}

bool RunCommandLine(std::wstring_view line) {
    const auto command = ParseStoredCommand(line);
    return command && StartTrustedProcess(win::FullPath(command->program), command->arguments,
                                          command->showCommand);
}

}  // namespace kitbay
