// Puts a tool that the page is about to install on the user's list.
#pragma once

#include <string>

#include "catalog/entry_tool_store.h"

namespace kitbay {

struct ToolInfo;

// As the exports do, a tool that cannot join the list now is not installed: then this answers
// NotStored, the user has been told, and the caller starts nothing and shows no new tile.
Listing ListBeforeInstall(const ToolInfo& tool);
// What the user is told then, for a caller that lists the tool its own way.
std::wstring NotListedText(const ToolInfo& tool);

}  // namespace kitbay
