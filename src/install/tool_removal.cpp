#include "install/tool_removal.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include <kitbay/executor.h>

#include "catalog/entry_tool_store.h"
#include "catalog/state_broadcaster.h"
#include "catalog/tool_catalog.h"
#include "catalog/tool_info.h"
#include "core/dispatch.h"
#include "core/module_state.h"
#include "install/executor_client.h"
#include "install/kitbay_status.h"
#include "install/running_tools.h"
#include "install/uninstall_type.h"
#include "toviui/prompt.h"
#include "win/immortal.h"
#include "win/strings.h"
#include "win/wait.h"

namespace kitbay {
namespace {

// Any other value lets the tool run on.
enum class KillMode { Refuse = 0, Kill = 1 };

constexpr DWORD kPageStartWaitMs = 3000;

bool RunsWithMode(const ToolInfo& tool, KillMode mode) {
    return UninstallTypeOf(tool) != UninstallType::RegistryCommand &&
           static_cast<KillMode>(tool.RuningKillMode) == mode && IsToolRunning(tool);
}

struct Removals {
    std::mutex mutex;
    std::vector<std::wstring> ids;
};

Removals& RemovalsUnderWay() {
    static win::Immortal<Removals> removals;
    return *removals;
}

enum class Verdict { Take, ModalWindowUp, NoTile, BeingRemoved, MayNotBeClosed, NoWayToAsk };

// The checks of the page's delete flow that would end it without the user's say. A drag is none:
// it only delays the flow.
Verdict Judge(const std::wstring& ids, const ToolInfo* tool) {
    const HWND host = GetPageHostWindow();
    if (::IsWindow(host) && !::IsWindowEnabled(host)) {
        return Verdict::ModalWindowUp;
    }
    // A tile whose tool the catalogue lacks does nothing.
    if (!tool || !Services().HasMyToolTile(ids)) {
        return Verdict::NoTile;
    }
    if (IsBeingRemoved(tool->IDS)) {
        return Verdict::BeingRemoved;
    }
    if (BlocksRemoval(*tool)) {
        return Verdict::MayNotBeClosed;
    }
    // The user is asked about a tool that is installed, over the page.
    const bool canAsk = ::IsWindow(host) &&
                        (Services().IsPageVisible() || ModuleState::Instance().CanAskForThePage());
    return !tool->IsInstalled() || canAsk ? Verdict::Take : Verdict::NoWayToAsk;
}

void ShowMyTools() {
    ModuleState::Instance().NotifyShowFunction();
    Services().SelectMyTools();
}

// What a delete request leaves for the UI thread to do.
struct PageRequest {
    std::wstring ids;
    Verdict verdict;
    bool needsPrompt;
    bool pageAsked = false;
    ULONGLONG pageAskedAt = 0;
};

// A host that has not shown the page by then never will for this request: it lapses, rather than
// ask the user about it out of the blue, hours later.
constexpr ULONGLONG kLongestPageWaitMs = 10'000;

bool PageNeverCame(const PageRequest& request) {
    return request.pageAsked && !Services().IsPageVisible() &&
           ::GetTickCount64() - request.pageAskedAt > kLongestPageWaitMs;
}

// Requests are carried out one after another from posted calls, so never inside a sent message or
// a wait, nor while a modal window is up or a tile is dragged, and each only once its prompt can
// come: a request that was taken is never lost to the prompt gate. UI thread only.
class TakenRequests {
public:
    static TakenRequests& Instance() {
        static win::Immortal<TakenRequests> requests;
        return *requests;
    }

    // False when the UI thread will not get to it.
    bool Queue(PageRequest request) {
        if (!PostToUiThread([] { Instance().CarryOut(); })) {
            return false;
        }
        waiting_.push_back(std::move(request));
        return true;
    }

private:
    // Posted calls and timers reach this also from inside a modal loop, such as a prompt's.
    void CarryOut() {
        if (carryingOut_) {
            return;
        }
        while (!waiting_.empty()) {
            PageRequest& next = waiting_.front();
            if (!IsReady(next)) {
                // The page's time runs only while the host could show it.
                if (IsHeldUp(next)) {
                    next.pageAskedAt = ::GetTickCount64();
                } else if (PageNeverCame(next)) {
                    waiting_.pop_front();
                    continue;
                }
                if (!retry_.IsRunning()) {
                    retry_.Start(kRetryMs, [] { Instance().CarryOut(); });
                }
                return;
            }
            carryingOut_ = true;
            if (!next.pageAsked) {
                // The host may show the page now or later: the request waits for it.
                next.pageAsked = true;
                next.pageAskedAt = ::GetTickCount64();
                ShowMyTools();
            } else {
                const PageRequest request = std::move(next);
                waiting_.pop_front();
                Perform(request);
            }
            carryingOut_ = false;
        }
        retry_.Stop();
    }

    // A request without a prompt may go during a drag, as the tile of a tool that leaves the lists
    // otherwise does.
    static bool IsHeldUp(const PageRequest& request) {
        const HWND host = GetPageHostWindow();
        return (::IsWindow(host) && !::IsWindowEnabled(host)) ||
               (request.needsPrompt && ModuleState::Instance().IsBusy());
    }

    static bool IsReady(const PageRequest& request) {
        if (IsHeldUp(request)) {
            return false;
        }
        return !request.pageAsked ||
               ((!request.needsPrompt || CKitbayMsgBox::CanShow()) && !IsBeingRemoved(request.ids));
    }

    static void Perform(const PageRequest& request) {
        switch (request.verdict) {
        case Verdict::Take:
            Services().RequestDelete(request.ids);
            return;
        case Verdict::MayNotBeClosed:
            // Unless it has been closed meanwhile.
            if (const ToolInfo* const tool = CToolCatalog::Instance().FindTool(request.ids);
                tool && BlocksRemoval(*tool)) {
                AskToClose(*tool);
            }
            return;
        case Verdict::NoTile:
        case Verdict::ModalWindowUp:
        case Verdict::BeingRemoved:
        case Verdict::NoWayToAsk:
            return;
        }
    }

    static constexpr UINT kRetryMs = 100;

    std::deque<PageRequest> waiting_;
    bool carryingOut_ = false;
    DispatcherTimer retry_;
};

}  // namespace

bool BlocksRemoval(const ToolInfo& tool) {
    return RunsWithMode(tool, KillMode::Refuse);
}

bool MakeWayForRemoval(const ToolInfo& tool) {
    if (RunsWithMode(tool, KillMode::Kill)) {
        KillToolProcesses(tool);
    }
    return !BlocksRemoval(tool);
}

bool NeedsUninstall(const ToolInfo& tool) {
    return UninstallTypeOf(tool) > UninstallType::ListOnly && tool.IsInstalled();
}

bool UninstallFinishesElsewhere(const ToolInfo& tool) {
    const UninstallType type = UninstallTypeOf(tool);
    return type == UninstallType::RegistryCommandAlone || type == UninstallType::ProgramAlone;
}

void AskToClose(const ToolInfo& tool) {
    ShowPrompt(win::Format(L"%s正在运行，请关闭后再试！", tool.Name), MB_OK | MB_ICONWARNING);
}

void AnnounceToolDeleted(const std::wstring& ids) {
    CKitbayStatus& status = CKitbayStatus::Instance();
    if (status.IsInstalling(ids)) {
        CExecutorClient::Instance().CancelTask(ids);
    }
    status.Reset(ids);
    CStateBroadcaster::Instance().Notify(ids, StateCode::Deleted);
}

Removal TakeOffTheMachine(const ToolInfo& tool, const RemovalSteps& steps) {
    if (BlocksRemoval(tool)) {
        return Removal::MayNotBeClosed;
    }
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    const auto unlist = [&](DWORD longestWaitMs) {
        return !store || steps.unlist(*store, longestWaitMs);
    };
    // Ending the tool's processes cannot be taken back either.
    if (store && !store->CanStore()) {
        return Removal::ListsUnavailable;
    }
    if (!MakeWayForRemoval(tool)) {
        return Removal::MayNotBeClosed;
    }
    if (!NeedsUninstall(tool)) {
        // Nothing has left the machine, so the change waits as any other does.
        return unlist(CEntryToolStore::kTurnWaitMs) ? Removal::Done : Removal::ListsUnavailable;
    }
    if (!CToolUninstaller::Instance().Uninstall(tool, steps.uninstaller)) {
        return Removal::UninstallFailed;
    }
    if (steps.listedUntilItsProgramTells && UninstallFinishesElsewhere(tool)) {
        return Removal::FinishesElsewhere;
    }
    return unlist(kUntilTheTurnComes) ? Removal::Done : Removal::NotUnlisted;
}

bool IsBeingRemoved(const std::wstring& ids) {
    Removals& removals = RemovalsUnderWay();
    const std::scoped_lock lock(removals.mutex);
    return std::ranges::any_of(
        removals.ids, [&](const std::wstring& other) { return win::EqualsNoCase(other, ids); });
}

RemovalUnderWay::RemovalUnderWay(std::wstring ids) : ids_(std::move(ids)) {
    Removals& removals = RemovalsUnderWay();
    const std::scoped_lock lock(removals.mutex);
    removals.ids.push_back(ids_);
}

RemovalUnderWay::~RemovalUnderWay() {
    Removals& removals = RemovalsUnderWay();
    const std::scoped_lock lock(removals.mutex);
    removals.ids.erase(std::ranges::find(removals.ids, ids_));
}

DeleteRequest RequestDeleteFromPage(const std::wstring& ids) {
    if (ids.empty()) {
        return DeleteRequest::NoPage;
    }
    HWND page = Kitbays::FindPageNotifyWindow();
    if (!page) {
        // The caller's thread may have windows of its own.
        win::SleepServingSentMessages(kPageStartWaitMs);
        page = Kitbays::FindPageNotifyWindow();
    }
    if (!page) {
        return DeleteRequest::NoPage;
    }
    const LRESULT answer =
        Kitbays::SendRecord(page, Kitbays::COPYDATA_DELETE_TOOL, Kitbays::MakeIdsRecord(ids),
                            Kitbays::kDeleteRequestTimeoutMs);
    return answer == TRUE ? DeleteRequest::Taken : DeleteRequest::Dropped;
}

bool HandleDeleteRequest(const std::wstring& ids, const std::function<void(bool)>& answer) {
    const ToolInfo* const tool = CToolCatalog::Instance().FindTool(ids);
    const Verdict verdict = Judge(ids, tool);
    // The page is shown and the flow run later, from the UI thread's own loop: showing the page may
    // wait for the user's lists, and a sender that gives up must only ever mean a request that
    // nobody took.
    const bool queued = verdict != Verdict::ModalWindowUp && verdict != Verdict::BeingRemoved &&
                        verdict != Verdict::NoWayToAsk &&
                        TakenRequests::Instance().Queue(
                            {.ids = tool ? tool->IDS : ids,
                             .verdict = verdict,
                             .needsPrompt = verdict == Verdict::MayNotBeClosed ||
                                            (verdict == Verdict::Take && tool->IsInstalled())});
    const bool taken = queued && verdict == Verdict::Take;
    answer(taken);
    return taken;
}

}  // namespace kitbay
