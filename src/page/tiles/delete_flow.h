// Deleting a tool from the page.
#pragma once

namespace kitbay {

struct ToolInfo;

// Asks the user, uninstalls the tool and takes it off the user's list. It ends, with nothing
// changed, when a prompt that it needs may not be shown.
void RunDeleteFlow(const ToolInfo& tool);

}  // namespace kitbay
