// The steps that every way of deleting a tool shares, in the order in which they are taken.
#pragma once

#include <string>

namespace kitbay {

struct ToolInfo;

// Whether the tool runs and may not be closed. Changes nothing.
bool BlocksRemoval(const ToolInfo& tool);

// Ends the tool's processes where its record says so. False when it runs and may not be closed.
bool MakeWayForRemoval(const ToolInfo& tool);

// False for a tool that is missing, or that is only ever taken off the user's lists.
bool NeedsUninstall(const ToolInfo& tool);

// Whether the tool's own uninstall program tells the page when the tool is gone.
bool UninstallFinishesElsewhere(const ToolInfo& tool);

// Cancels the tool's install if one is under way, forgets its status and broadcasts "deleted".
void AnnounceToolDeleted(const std::wstring& ids);

// Asks a page in another program to run its delete flow. False when none is found within 3 s.
bool RequestDeleteFromPage(const std::wstring& ids);

// The page's end of that request.
void HandleDeleteRequest(const std::wstring& ids);

}  // namespace kitbay
