#include "install/installer/installer.h"

#include "catalog/tool_catalog.h"
#include "core/common_library.h"
#include "core/engine_library.h"
#include "core/module_state.h"
#include "install/executor_client.h"
#include "install/install_tracker.h"
#include "install/tool_removal.h"
#include "win/border.h"
#include "win/strings.h"

namespace kitbay {
namespace {

constexpr int kLookups = 4;
constexpr DWORD kLookupPauseMs = 1000;
constexpr unsigned kFreeMemory = 1;

const ToolInfo* AwaitTool(const std::wstring& ids) {
    for (int lookup = 0; lookup < kLookups; ++lookup) {
        if (const ToolInfo* tool = CToolCatalog::Instance().FindTool(ids)) {
            return tool;
        }
        ::Sleep(kLookupPauseMs);
    }
    return nullptr;
}

// No install starts without that library. Users of an installer usually lie one folder below it.
void FindCommonLibrary() {
    ModuleState::Instance().SetCommonLibraryDepth(1);
    if (!BindCommonLibrary()) {
        LoadCommonInstanceFrom(Locator().ResolveSuitePath(ostra::kCommonLibraryName));
    }
}

// A process that has only asked questions has no window for the executor's reports: start the
// module as another program's, which gives it one on this thread, and no page's name.
bool EnsureReportsArrive() {
    CExecutorClient& client = CExecutorClient::Instance();
    if (!client.IsStarted()) {
        LoadEngineLibrary();
        ModuleState::Instance().SetExternalMode(true);
        Services().Init(nullptr);
    }
    return client.HearsReports();
}

bool IsOutcome(InstallState state) {
    return state == InstallState::Installed || state == InstallState::Failed ||
           state == InstallState::Cancelled;
}

bool CopyOut(const std::wstring& text, wchar_t* buffer, int capacity) {
    return buffer && capacity > 0 &&
           win::CopyToBuffer(text, {buffer, static_cast<size_t>(capacity)});
}

}  // namespace

CInstaller::~CInstaller() {
    CInstallTracker::Instance().RemoveListener(this);
}

bool CInstaller::Init(const std::wstring& ids) {
    if (record_) {
        return true;
    }
    record_ = AwaitTool(ids);
    FindCommonLibrary();
    if (record_) {
        ids_ = ids;
    }
    return record_ != nullptr;
}

bool CInstaller::IsOwnReport(const std::wstring& id) const {
    return record_ && win::EqualsNoCase(Kitbays::IdInRecord(id), Kitbays::IdInRecord(ids_));
}

int CInstaller::Release() {
    DeletingDestructor(kFreeMemory);
    return 0;
}

BOOL CInstaller::GetName(wchar_t* buffer, int capacity) {
    return record_ && CopyOut(record_->Name, buffer, capacity);
}

BOOL CInstaller::GetIcon(wchar_t* buffer, int capacity, LPARAM) {
    return record_ && CopyOut(record_->IconPath, buffer, capacity);
}

BOOL CInstaller::IsInstalled() {
    return win::AtBorder(false, [this] { return record_ && record_->IsInstalled(); });
}

BOOL CInstaller::Install(IKitbayInstallCallback* callback, LPARAM context) {
    return win::AtBorder(false, [&] {
        // Nothing is installed of a tool that this process is taking off.
        if (!record_ || IsBeingRemoved(record_->IDS) || !EnsureReportsArrive()) {
            return false;
        }
        callback_ = callback;
        context_ = context;
        awaitingOutcome_ = true;
        if (callback) {
            CInstallTracker::Instance().AddListener(this);
        }
        // Only queued: the worker starts the executor. The callback hears "installing" in here,
        // and may release this object.
        CExecutorClient::Instance().Dispatch(*record_);
        return true;
    });
}

void* CInstaller::DeletingDestructor(unsigned flags) {
    void* const address = this;
    if (flags & kFreeMemory) {
        delete this;
    } else {
        this->~CInstaller();
    }
    return address;
}

void CInstaller::OnProgress(const std::wstring& id, int percent) {
    if (callback_ && IsOwnReport(id) && awaitingOutcome_) {
        callback_->OnProgress(percent, context_);
    }
}

void CInstaller::OnState(const std::wstring& id, InstallState state) {
    if (!callback_ || !IsOwnReport(id) || !awaitingOutcome_) {
        return;
    }
    // The executor's end, or a report that crosses it, must not tell it a second time.
    if (IsOutcome(state) && !awaitingOutcome_.exchange(false)) {
        return;
    }
    callback_->OnState(state, context_);
}

// The executor ended without a word about this install: it crashed or was killed. Its end is only
// reported once nothing is left for it to start.
void CInstaller::OnExecutorExit(const ExecutorEnd& end) {
    if (callback_ && end.Ends(ids_) && awaitingOutcome_.exchange(false)) {
        callback_->OnState(InstallState::Failed, context_);
    }
}

}  // namespace kitbay
