// The steps that every way of deleting a tool shares, in the order in which they are taken.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "install/tool_uninstaller.h"

namespace kitbay {

struct ToolInfo;

// Whether the tool runs and may not be closed. Changes nothing.
bool BlocksRemoval(const ToolInfo& tool);

// Ends the tool's processes where its record says so. False when it runs and may not be closed.
bool MakeWayForRemoval(const ToolInfo& tool);

// Asks the user to close the tool first, as soon as a prompt may be shown.
void AskToClose(const ToolInfo& tool);

// False for a tool that is missing, or that is only ever taken off the user's lists.
bool NeedsUninstall(const ToolInfo& tool);

// Whether the tool's own uninstall program tells the page when the tool is gone.
bool UninstallFinishesElsewhere(const ToolInfo& tool);

// Cancels the tool's install if one is under way, forgets its status and broadcasts "deleted".
void AnnounceToolDeleted(const std::wstring& ids);

// How taking a tool off the machine and the user's lists ended.
enum class Removal {
    MayNotBeClosed,     // It runs, and may not be closed. Nothing changed.
    ListsUnavailable,   // The lists could not have been changed. Nothing changed.
    UninstallFailed,    // The tool is still there, as far as its uninstaller could put it back.
    FinishesElsewhere,  // Its own uninstall program tells the page when it is gone.
    NotUnlisted,        // It has left the machine, but the change of its lists was refused.
    // Nothing of it is left on the machine, and its lists change as soon as another program lets
    // them be, while this process lives.
    Gone,
    Done,
    // Another road of this process is removing it, and has not come to an end in time.
    UnderWay,
};

class RemovalUnderWay;

struct RemovalSteps {
    CToolUninstaller::Caller uninstaller;
    // Whether a tool whose uninstall program finishes elsewhere stays listed until then.
    bool listedUntilItsProgramTells;
    // How long the change of the lists is waited for once nothing can stop it: INFINITE, or as
    // long as the caller may wait before it answers Gone.
    DWORD listWaitMs;
};

// The steps of every road that deletes, which may wait for other processes: for a worker, or a
// thread that serves what is sent to it. Before anything that cannot be taken back, it learns that
// the lists may be changed, so that a refusal leaves everything as it was: the processes of a tool
// that only leaves the lists end in the same turn as its listing. Once the tool has left the
// machine, its lists change whatever the wait, and `record` lasts until they have. It learns each
// outcome as it comes.
Removal TakeOffTheMachine(const ToolInfo& tool, const RemovalSteps& steps,
                          const std::shared_ptr<RemovalUnderWay>& record);

// Whether a removal of the tool is under way in this process, on any road and thread. Every road
// that starts, installs or removes a tool asks this.
bool IsBeingRemoved(const std::wstring& ids);

// What the user is told when a road meets the removal of its tool.
std::wstring BeingRemovedText(const ToolInfo& tool);

// Waits as long as that for the removal of the tool that another road of this process has under
// way to come to its outcome, serving what is sent to the thread meanwhile; Gone, when that is as
// far as it has come. Nothing when there is none.
std::optional<Removal> AwaitRemoval(const std::wstring& ids, DWORD milliseconds);

// Marks a tool as being removed, for every road and every tile of the tool, until it ends or the
// last holder lets go. A removal may wait long, and meanwhile serve what is sent to its thread,
// such as a delete request for the same tool.
class RemovalUnderWay {
public:
    struct Record;
    class Key {
        friend class RemovalUnderWay;
        Key() = default;
    };

    // Null while a removal of the tool is under way already: there is one at a time.
    static std::shared_ptr<RemovalUnderWay> Begin(std::wstring ids);

    RemovalUnderWay(Key, std::shared_ptr<Record> record) : record_(std::move(record)) {}
    RemovalUnderWay(const RemovalUnderWay&) = delete;
    RemovalUnderWay& operator=(const RemovalUnderWay&) = delete;
    ~RemovalUnderWay();

    // What it has come to so far, for another road that waits for it.
    void Settle(Removal outcome);
    // Takes the mark away before the last holder lets go. A second call does nothing.
    void End();

private:
    std::shared_ptr<Record> record_;
};

enum class DeleteRequest {
    NoPage,   // None was found within 3 s.
    Taken,    // The page runs its delete flow.
    Dropped,  // The page could not: see HandleDeleteRequest.
};

// Asks a page in another program to run its delete flow. A page that does not answer in time is
// taken to have dropped the request.
DeleteRequest RequestDeleteFromPage(const std::wstring& ids);

// The page's end of that request. It judges at once, from what it holds in memory, whether its
// delete flow can be carried out, and tells `answer`: not while a modal window is up, without a
// tile for the tool, while the tool is being removed already or runs and may not be closed, or when
// the user would have to be asked and the page cannot be shown. What follows runs later from the UI
// thread's own loop, one request after another: the page is shown once no modal window is up and
// no tile is dragged, and a taken request's flow runs once its prompt can be shown, however long
// the host takes to show the page. False when it drops the request.
bool HandleDeleteRequest(const std::wstring& ids, const std::function<void(bool)>& answer);

}  // namespace kitbay
