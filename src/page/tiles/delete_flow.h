// Deleting a tool from the page.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kitbay {

struct ToolInfo;
class CToolTile;

// Asks the user on the UI thread, and then takes the tool off the machine and the user's list on a
// worker, so that the page goes on meanwhile; the outcome comes back to the UI thread, which says
// what failed and takes the tile away once the list has changed. `tile`, when it is still there,
// shows the delete while it is under way and hears when the flow has ended, however it ended.
void RunDeleteFlow(const ToolInfo& tool, std::weak_ptr<CToolTile> tile = {});

// Whether the page's delete of the tool is under way, so that a tile built for it meanwhile shows
// so. UI thread only.
bool IsPageDeleteUnderWay(std::wstring_view ids);

}  // namespace kitbay
