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

// One record for each removal under way in this process, whatever its road.
struct Removals {
    std::mutex mutex;
    std::vector<std::shared_ptr<RemovalUnderWay::Record>> underWay;
};

Removals& RemovalsUnderWay() {
    static win::Immortal<Removals> removals;
    return *removals;
}

// Every tile of the tool shows the change, and a view that kept a tile for it follows the lists.
void TellTheTiles(const std::wstring& ids) {
    PostToUiThread([ids] { CStateBroadcaster::Instance().NotifyRemoval(ids); });
}

enum class Verdict { Take, ModalWindowUp, NoTile, BeingRemoved, MayNotBeClosed, NoWayToAsk };

// The checks of the page's delete flow that would end it without the user's say. A drag is none:
// it only delays the flow.
Verdict Judge(const std::wstring& ids, const ToolInfo* tool) {
    // The removal under way has taken the request already, whatever else the page does.
    if (tool && IsBeingRemoved(tool->IDS)) {
        return Verdict::BeingRemoved;
    }
    const HWND host = GetPageHostWindow();
    if (::IsWindow(host) && !::IsWindowEnabled(host)) {
        return Verdict::ModalWindowUp;
    }
    // A tile whose tool the catalogue lacks does nothing.
    if (!tool || !Services().HasMyToolTile(ids)) {
        return Verdict::NoTile;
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
        return !request.pageAsked || !request.needsPrompt || CKitbayMsgBox::CanShow();
    }

    static void Perform(const PageRequest& request) {
        switch (request.verdict) {
        case Verdict::Take:
            // A removal that began meanwhile answers it.
            if (!IsBeingRemoved(request.ids)) {
                Services().RequestDelete(request.ids);
            }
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
    ShowPromptWhenItCan(win::Format(L"%s正在运行，请关闭后再试！", tool.Name),
                        MB_OK | MB_ICONWARNING);
}

void AnnounceToolDeleted(const std::wstring& ids) {
    CKitbayStatus& status = CKitbayStatus::Instance();
    if (status.IsInstalling(ids)) {
        CExecutorClient::Instance().CancelTask(ids);
    }
    status.Reset(ids);
    CStateBroadcaster::Instance().Notify(ids, StateCode::Deleted);
}

struct RemovalUnderWay::Record {
    std::wstring ids;
    // Set by the last outcome, and by the end; Gone is on the way to the last.
    win::UniqueHandle settled{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::mutex mutex;
    std::optional<Removal> outcome;
};

namespace {

// Under the registry's lock.
auto FindIn(std::vector<std::shared_ptr<RemovalUnderWay::Record>>& underWay,
            const std::wstring& ids) {
    return std::ranges::find_if(
        underWay, [&](const auto& record) { return win::EqualsNoCase(record->ids, ids); });
}

std::shared_ptr<RemovalUnderWay::Record> FindRemoval(const std::wstring& ids) {
    Removals& removals = RemovalsUnderWay();
    const std::scoped_lock lock(removals.mutex);
    const auto found = FindIn(removals.underWay, ids);
    return found == removals.underWay.end() ? nullptr : *found;
}

// How long a removal that only takes a tool off the lists waits for the turn in which it ends the
// tool's processes; a refusal then leaves them running.
constexpr DWORD kTurnForTheProcessesMs = CEntryToolStore::kTurnWaitMs;

// A change that the wait leaves on its way keeps the removal under way until it is settled.
Removal Unlist(CEntryToolStore& store, const ToolInfo& tool, DWORD waitMs, Removal refused,
               const std::shared_ptr<RemovalUnderWay>& record) {
    const ListChange change = store.ForgetTool(tool.IDS);
    const std::optional<bool> stored = change.Wait(waitMs);
    if (!stored) {
        change.Then([record](bool) { record->End(); });
        return Removal::Gone;
    }
    return *stored ? Removal::Done : refused;
}

// A tool that leaves only the lists: nothing of it leaves the machine, but its processes.
Removal TakeOffTheLists(const ToolInfo& tool, CEntryToolStore* store, DWORD listWaitMs,
                        const std::shared_ptr<RemovalUnderWay>& record) {
    if (!store || !store->HoldsTool(tool.IDS)) {
        return MakeWayForRemoval(tool) ? Removal::Done : Removal::MayNotBeClosed;
    }
    if (!RunsWithMode(tool, KillMode::Kill)) {
        return Unlist(*store, tool, listWaitMs, Removal::ListsUnavailable, record);
    }
    // Ended in the turn that takes it off the lists, or not at all.
    const ListChange change = store->ForgetTool(tool.IDS, [&tool] { KillToolProcesses(tool); });
    if (!change.Wait(kTurnForTheProcessesMs) && store->Withdraw(change)) {
        return Removal::ListsUnavailable;
    }
    // Once begun, it takes as long as the processes take to end.
    return change.Wait(INFINITE).value_or(false) ? Removal::Done : Removal::ListsUnavailable;
}

Removal TakeOff(const ToolInfo& tool, const RemovalSteps& steps,
                const std::shared_ptr<RemovalUnderWay>& record) {
    if (BlocksRemoval(tool)) {
        return Removal::MayNotBeClosed;
    }
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    if (!NeedsUninstall(tool)) {
        return TakeOffTheLists(tool, store, steps.listWaitMs, record);
    }
    // A tool that is on neither list needs no change of them.
    const bool listed = store && store->HoldsTool(tool.IDS);
    if (listed && !store->CanStore()) {
        return Removal::ListsUnavailable;
    }
    if (!MakeWayForRemoval(tool)) {
        return Removal::MayNotBeClosed;
    }
    if (!CToolUninstaller::Instance().Uninstall(tool, steps.uninstaller)) {
        return Removal::UninstallFailed;
    }
    if (steps.listedUntilItsProgramTells && UninstallFinishesElsewhere(tool)) {
        return Removal::FinishesElsewhere;
    }
    if (!listed) {
        return Removal::Done;
    }
    record->Settle(Removal::Gone);
    return Unlist(*store, tool, steps.listWaitMs, Removal::NotUnlisted, record);
}

}  // namespace

Removal TakeOffTheMachine(const ToolInfo& tool, const RemovalSteps& steps,
                          const std::shared_ptr<RemovalUnderWay>& record) {
    const Removal removal = TakeOff(tool, steps, record);
    record->Settle(removal);
    return removal;
}

bool IsBeingRemoved(const std::wstring& ids) {
    return FindRemoval(ids) != nullptr;
}

std::wstring BeingRemovedText(const ToolInfo& tool) {
    return win::Format(L"%s正在删除，请稍后再试！", tool.Name);
}

std::optional<Removal> AwaitRemoval(const std::wstring& ids, DWORD milliseconds) {
    const std::shared_ptr<RemovalUnderWay::Record> record = FindRemoval(ids);
    if (!record) {
        return std::nullopt;
    }
    win::WaitServingSentMessages(record->settled.get(), milliseconds);
    const std::scoped_lock lock(record->mutex);
    if (record->outcome) {
        return record->outcome;
    }
    // One that ended without an outcome has changed nothing.
    return FindRemoval(ids) == record ? Removal::UnderWay : Removal::ListsUnavailable;
}

std::shared_ptr<RemovalUnderWay> RemovalUnderWay::Begin(std::wstring ids) {
    auto record = std::make_shared<Record>();
    record->ids = std::move(ids);
    Removals& removals = RemovalsUnderWay();
    {
        const std::scoped_lock lock(removals.mutex);
        if (FindIn(removals.underWay, record->ids) != removals.underWay.end()) {
            return nullptr;
        }
        removals.underWay.push_back(record);
    }
    TellTheTiles(record->ids);
    return std::make_shared<RemovalUnderWay>(Key(), std::move(record));
}

RemovalUnderWay::~RemovalUnderWay() {
    End();
}

void RemovalUnderWay::End() {
    Removals& removals = RemovalsUnderWay();
    {
        const std::scoped_lock lock(removals.mutex);
        if (std::erase(removals.underWay, record_) == 0) {
            return;
        }
    }
    ::SetEvent(record_->settled.get());
    TellTheTiles(record_->ids);
}

void RemovalUnderWay::Settle(Removal outcome) {
    {
        const std::scoped_lock lock(record_->mutex);
        record_->outcome = outcome;
    }
    if (outcome != Removal::Gone) {
        ::SetEvent(record_->settled.get());
    }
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
    // The removal under way is what becomes of the tool.
    const bool taken = (queued && verdict == Verdict::Take) || verdict == Verdict::BeingRemoved;
    answer(taken);
    return taken;
}

}  // namespace kitbay
