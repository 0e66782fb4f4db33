// Deleting a tool from the page.
#pragma once

namespace kitbay {

struct ToolInfo;

// Asks the user on the UI thread, and then takes the tool off the machine and the user's list on a
// worker, so that the page goes on meanwhile. Every tile of the tool shows the delete while it is
// under way; the outcome comes back to the UI thread, which takes the tile away once the list has
// changed, or tells the user what failed as soon as a prompt can be shown.
void RunDeleteFlow(const ToolInfo& tool);

}  // namespace kitbay
