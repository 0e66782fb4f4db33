#pragma once

#include "catalog/tool_info.h"

namespace kitbay {

// A record may hold other values.
enum class UninstallType {
    ListOnly = 0,
    RegistryCommand = 1,
    Files = 2,
    ProgramThenFiles = 3,
    // The program that these two start tells the page when the tool is gone.
    RegistryCommandAlone = 5,
    ProgramAlone = 6,
};

inline UninstallType UninstallTypeOf(const ToolInfo& tool) {
    return static_cast<UninstallType>(tool.UninstallType);
}

}  // namespace kitbay
