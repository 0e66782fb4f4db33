#pragma once

namespace kitbay {

struct ToolInfo;

// Takes a tool off the machine in the way its record names. The user's lists and the page are the
// caller's business; see tool_removal.h.
class CToolUninstaller {
public:
    static CToolUninstaller& Instance();

    // May wait for the tool's uninstall program: 5 s at most, or 60 s in external mode.
    bool Uninstall(const ToolInfo& tool) const;
};

}  // namespace kitbay
