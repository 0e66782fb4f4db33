// Deleting a tool from the page.
#pragma once

#include <string>

namespace kitbay {

struct ToolInfo;

// Asks the user, uninstalls the tool and takes it off the user's list. It ends, with nothing
// changed, when a prompt that it needs may not be shown.
void RunDeleteFlow(const ToolInfo& tool);

// One step of that flow, for a tool that has left the machine: takes it out of the stored list
// and then out of the my-tools view. False when the list could not be changed even after a long
// wait: then the view stays as the list is stored.
bool RemoveFromLists(const std::wstring& ids);

}  // namespace kitbay
