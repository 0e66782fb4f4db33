#include "install/executor_client.h"

#include <windows.h>

#include <set>

#include <kitbay/executor.h>

#include "catalog/tool_info.h"
#include "install/adapt_wnd.h"
#include "install/executor_end.h"
#include "install/executor_link.h"
#include "install/executor_watcher.h"
#include "install/executor_worker.h"
#include "install/install_tracker.h"
#include "install/kitbay_status.h"
#include "install/report_gate.h"
#include "win/immortal.h"
#include "win/strings.h"

namespace kitbay {
namespace {

void ReportLocally(const std::wstring& ids, InstallState state) {
    CInstallTracker::Instance().OnStateMessage(Kitbays::MakeStateRecord(ids, state));
}

// A short-lived executor may have sent its result before the worker looked for it. "None" is no
// result: the entry may have been reset meanwhile.
bool HasResult(std::wstring_view ids) {
    const auto state = CKitbayStatus::Instance().GetState(std::wstring(Kitbays::IdInRecord(ids)));
    return state != InstallState::None && state != InstallState::Installing;
}

}  // namespace

// The window and the two threads, and what their news means for the tracker.
class CExecutorClient::Session final : CAdaptWnd::Owner {
public:
    CAdaptWnd notifyWnd{*this};
    const DWORD notifyThread = ::GetCurrentThreadId();
    CExecutorWatcher watcher{notifyWnd.Handle()};
    CExecutorWorker worker{notifyWnd.Handle(), watcher};

    // On another thread than the window's, the executor could report the outcome before the
    // listeners have heard "installing": its reports of the tool wait until they have.
    void QueueInstall(const std::wstring& ids) {
        const ReportGate::LocalReport report = gate_.BeginLocal(ids);
        worker.QueueInstall(ids);
        ReportLocally(ids, InstallState::Installing);
    }

private:
    void OnExecutorReport(ULONG_PTR kind, const Kitbays::ToolStateRecord& record) override {
        gate_.Deliver(std::wstring(win::TextOfField(record.id)), [kind, record] {
            CInstallTracker& tracker = CInstallTracker::Instance();
            kind == Kitbays::COPYDATA_TOOL_STATE ? tracker.OnStateMessage(record)
                                                 : tracker.OnProgressMessage(record);
        });
    }

    void OnReportsReleased() override {
        gate_.Release();
        ReportExitOnceQuiet();
    }

    void OnLaunchEnded() override {
        if (auto ids = worker.TakeFailedLaunch()) {
            gate_.Deliver(*ids, [ids = std::move(*ids)] {
                if (!HasResult(ids)) {
                    ReportLocally(ids, InstallState::Failed);
                }
            });
        }
        ReportExitOnceQuiet();
    }

    void OnExecutorExited() override {
        exitToReport_ = true;
        ReportExitOnceQuiet();
    }

    // To the tracker the executor's end fails every install. That is not true of one which the next
    // executor has, or is about to get, so the news waits for that one's end. A tool whose reports
    // wait hears of it after them, and alone.
    void ReportExitOnceQuiet() {
        if (exitToReport_ && IsQuiet()) {
            exitToReport_ = false;
            const std::set<std::wstring> held = gate_.DeliverBehindEachWaiting(
                [this](const std::wstring& key) { return [this, key] { ReportExitOfHeld(key); }; });
            CInstallTracker::Instance().OnExecutorExit(ExecutorEnd::AllBut(held));
        }
    }

    // Its install may have been queued again meanwhile: then the next quiet moment ends it.
    void ReportExitOfHeld(const std::wstring& key) {
        if (IsQuiet()) {
            CInstallTracker::Instance().OnExecutorExit(ExecutorEnd::Only(key));
        } else {
            exitToReport_ = true;
        }
    }

    bool IsQuiet() const { return !worker.HasInstallsToLaunch() && !watcher.IsWatching(); }

    bool exitToReport_ = false;
    ReportGate gate_{[this] {
        if (const HWND window = notifyWnd.Handle()) {
            ::PostMessageW(window, WM_REPORTS_RELEASED, 0, 0);
        }
    }};
};

CExecutorClient& CExecutorClient::Instance() {
    static win::Immortal<CExecutorClient> instance;
    return *instance;
}

CExecutorClient::CExecutorClient() = default;
CExecutorClient::~CExecutorClient() = default;

void CExecutorClient::Init() {
    if (session_) {
        return;
    }
    session_ = std::make_unique<Session>();
    session_->watcher.Start();
    session_->worker.Start();
    session_->watcher.AttachExecutorProcess();
    CInstallTracker::Instance().AddListener(&CKitbayStatus::Instance());
}

bool CExecutorClient::HearsReports() const {
    if (!session_ || !session_->worker.IsRunning()) {
        return false;
    }
    // The system takes a thread's windows away when the thread ends.
    const HWND window = session_->notifyWnd.Handle();
    return ::IsWindow(window) &&
           ::GetWindowThreadProcessId(window, nullptr) == session_->notifyThread;
}

void CExecutorClient::Register() {
    if (session_ && session_->notifyWnd.Handle() && Kitbays::FindExecutorWindow()) {
        // It may have started since Init, and what it reports must not outlive it.
        session_->watcher.AttachExecutorProcess();
        StartExecutorToRegister(session_->notifyWnd.Handle());
    }
}

void CExecutorClient::StopWatching() {
    if (session_) {
        session_->watcher.Stop();
    }
}

void CExecutorClient::Dispatch(const ToolInfo& tool) {
    if (session_ && session_->worker.IsRunning()) {
        session_->QueueInstall(tool.IDS);
        return;
    }
    if (StartExecutorFor(tool, session_ ? session_->notifyWnd.Handle() : nullptr)) {
        CKitbayStatus::Instance().MarkInstalling(tool.IDS);
        WaitAndNotifyExecutor(tool.IDS);
    }
    if (session_) {
        session_->watcher.AttachExecutorProcess();
    }
}

void CExecutorClient::DispatchUnlessInstalling(const ToolInfo& tool) {
    if (!CKitbayStatus::Instance().IsInstalling(tool.IDS)) {
        Dispatch(tool);
    }
}

bool CExecutorClient::Flush(const std::wstring& ids) {
    return !session_ || !session_->worker.IsRunning() || session_->worker.WaitUntilPassedOn(ids);
}

bool CExecutorClient::DispatchAndWait(const ToolInfo& tool) {
    // Without a message loop no report arrives, and a finished install would seem to go on for
    // ever.
    if (!CKitbayStatus::Instance().IsInstalling(tool.IDS) || !NotifyExecutorIds(tool.IDS)) {
        Dispatch(tool);
    }
    if (!Flush(tool.IDS)) {
        // Not started yet, and the caller may exit at once: it is called off rather than left to
        // go on unlisted, or to die with the caller.
        CancelTask(tool.IDS);
        return false;
    }
    return !session_ || !session_->worker.FailedToStart(tool.IDS);
}

void CExecutorClient::CancelTask(const std::wstring& ids) {
    if (ids.empty()) {
        return;
    }
    CKitbayStatus::Instance().SetState(ids, InstallState::Cancelled);
    if (session_ && session_->worker.IsRunning()) {
        session_->worker.QueueCancel(ids);
    }
}

}  // namespace kitbay
