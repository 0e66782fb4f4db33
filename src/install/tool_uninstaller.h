#pragma once

namespace kitbay {

struct ToolInfo;

// Takes a tool off the machine in the way its record names. The user's lists and the page are the
// caller's business; see tool_removal.h.
class CToolUninstaller {
public:
    static CToolUninstaller& Instance();

    // Who asks decides how long the tool's uninstall program is waited for: 5 s at most for the
    // page, 60 s for another program, which is also what the page gets in external mode.
    enum class Caller { Page, OtherProgram };

    bool Uninstall(const ToolInfo& tool, Caller caller = Caller::Page) const;
};

}  // namespace kitbay
