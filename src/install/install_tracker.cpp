#include "install/install_tracker.h"

#include <string>

#include "catalog/state_broadcaster.h"
#include "catalog/tool_catalog.h"
#include "core/process_starter.h"
#include "core/settings.h"
#include "core/stat_reporter.h"
#include "install/executor_client.h"
#include "install/kitbay_status.h"
#include "toviui/prompt.h"
#include "win/immortal.h"
#include "win/strings.h"

namespace kitbay {
namespace {

enum class FailureAnswer { NotShown, GiveUp, Retry };

FailureAnswer AskAboutFailure(const ToolInfo& tool) {
    const auto result =
        ShowPrompt(win::Format(L"%s安装过程中出现问题，请重试！", tool.Name),
                   MB_RETRYCANCEL | MB_ICONWARNING, settings::kNetworkRepairName, L"重试");
    if (!result) {
        return FailureAnswer::NotShown;
    }
    if (result == MessageBoxResult::Link) {
        ShellRun(settings::kNetworkRepairProgram);
    }
    return result == MessageBoxResult::FirstButton ? FailureAnswer::Retry : FailureAnswer::GiveUp;
}

void ForgetFailuresExcept(const std::wstring& ids) {
    CStateBroadcaster::Instance().Notify(ids, StateCode::ClearFailures);
    CKitbayStatus::Instance().ResetFailedExcept(ids);
}

// A failure that could not be shown stays in the status map, and the executor's end offers it
// again.
FailureAnswer ShowInstallFailure(const ToolInfo& tool) {
    const FailureAnswer answer = AskAboutFailure(tool);
    CStatReporter::Instance().ReportFunction(tool.IDS, L"fail", L"");
    if (answer == FailureAnswer::Retry) {
        CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Retrying);
        CExecutorClient::Instance().DispatchUnlessInstalling(tool);
        ForgetFailuresExcept(tool.IDS);
    } else if (answer == FailureAnswer::GiveUp) {
        ForgetFailuresExcept({});
    }
    return answer;
}

}  // namespace

CInstallTracker& CInstallTracker::Instance() {
    static win::Immortal<CInstallTracker> instance;
    return *instance;
}

void CInstallTracker::OnStateMessage(const Kitbays::ToolStateRecord& record) {
    const std::wstring id(win::TextOfField(record.id));
    const auto state = static_cast<InstallState>(record.value);
    if (state == InstallState::Installing &&
        CKitbayStatus::Instance().CountOtherInstalling(id) == 0) {
        launchAfterInstall_ = true;
    }
    listeners_.ForEach([&](IKitbayAsyncNotify& listener) { listener.OnState(id, state); });

    const ToolInfo* tool = CToolCatalog::Instance().FindTool(id);
    if (!tool) {
        return;
    }
    if (state == InstallState::Installed && launchAfterInstall_ && tool->IsInstalled()) {
        // Cleared first: the start may show a prompt, during which further reports come in.
        launchAfterInstall_ = false;
        tool->Launch();
    } else if (state == InstallState::Failed) {
        ShowInstallFailure(*tool);
    }
}

void CInstallTracker::OnProgressMessage(const Kitbays::ToolStateRecord& record) {
    const std::wstring id(win::TextOfField(record.id));
    listeners_.ForEach(
        [&](IKitbayAsyncNotify& listener) { listener.OnProgress(id, record.value); });
}

// A held tool's end comes apart and later, when other installs may have begun: it leaves their
// start and their tiles alone.
void CInstallTracker::OnExecutorExit(const ExecutorEnd& end) {
    if (!end.IsOfOneTool()) {
        launchAfterInstall_ = false;
    }
    const std::wstring activeId = CKitbayStatus::Instance().FirstActiveId(end);
    listeners_.ForEach([&](IKitbayAsyncNotify& listener) { listener.OnExecutorExit(end); });

    const ToolInfo* tool = CToolCatalog::Instance().FindTool(activeId);
    const bool retried = tool && ShowInstallFailure(*tool) == FailureAnswer::Retry;
    if (!end.IsOfOneTool()) {
        CStateBroadcaster::Instance().Notify(retried ? tool->IDS : std::wstring(),
                                             StateCode::ExecutorEnded);
    }
}

}  // namespace kitbay
