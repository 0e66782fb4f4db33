#pragma once

#include "page/commands/command_parser.h"

namespace kitbay {

// Starts, installs or updates the tool that a page command names, if the catalogue has it.
void RunToolCommand(const CCommandParser& command);

}  // namespace kitbay
