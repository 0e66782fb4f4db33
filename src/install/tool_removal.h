// The steps that every way of deleting a tool shares, in the order in which they are taken.
#pragma once

#include <functional>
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

enum class DeleteRequest {
    NoPage,   // None was found within 3 s.
    Taken,    // The page runs its delete flow.
    Dropped,  // The page is busy with a modal window, or has no tile for the tool.
};

// Asks a page in another program to run its delete flow.
DeleteRequest RequestDeleteFromPage(const std::wstring& ids);

// The page's end of that request. Calls `taking` just before it runs the delete flow, whose
// prompts may be up for long. False when it drops the request.
bool HandleDeleteRequest(const std::wstring& ids, const std::function<void()>& taking);

}  // namespace kitbay
