// Deleting a tool from the page.
#pragma once

#include <string>

namespace kitbay {

struct ToolInfo;

// Asks the user, uninstalls the tool and takes it off the user's list. It ends, with nothing
// changed, when a prompt that it needs may not be shown.
void RunDeleteFlow(const ToolInfo& tool);

// One step of that flow: takes the tool out of the my-tools view and the stored list.
void RemoveFromLists(const std::wstring& ids);

}  // namespace kitbay
