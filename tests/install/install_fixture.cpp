#include "install/install_fixture.h"

#include <stdexcept>

#include "catalog/tool_catalog.h"
#include "core/engine_library.h"
#include "install/install_tracker.h"
#include "install/kitbay_status.h"
#include "support/files.h"
#include "support/kill.h"
#include "support/wait.h"
#include "win/process.h"
#include "win/strings.h"

namespace kitbay {

InstallFixture::InstallFixture() {
    ModuleState::Instance().SetCommonLibraryDepth(1);
    LoadMainThreadClub();
    CToolCatalog::Instance().Reload();
    CToolCatalog::Instance().WaitForLoad();
    CInstallTracker::Instance().AddListener(this);
    CStateBroadcaster::Instance().AddListener(this);
}

InstallFixture::~InstallFixture() {
    StopListening();
}

void InstallFixture::StopListening() {
    CStateBroadcaster::Instance().RemoveListener(this);
    CInstallTracker::Instance().RemoveListener(this);
}

const ToolInfo& InstallFixture::AddTool(const std::wstring& ids, const std::wstring& parameters,
                                        const std::wstring& address) {
    const std::wstring program = L"Tools\\" + ids + L".exe";
    const std::wstring xml = win::Format(
        LR"(<Kitbay><ToolsList><ToolsInfo IDS="%s" Name="%s" Show="1" GroupID="1" AppPath="%s" CHKFile="%s")"
        LR"( Pdown32="%s" InstallSilentParam="%s"/></ToolsList></Kitbay>)",
        ids, ids, program, program, address, parameters);
    test::WriteBytes(test::SuitePath(L"Config\\kitbays\\" + ids + L".xml"), win::Narrow(xml));
    CToolCatalog::Instance().Reload();
    return Sample(ids);
}

const ToolInfo& InstallFixture::Sample(const std::wstring& ids) {
    const ToolInfo* tool = nullptr;
    if (!test::WaitFor(
            [&] { return (tool = CToolCatalog::Instance().FindTool(ids)) != nullptr; })) {
        throw std::runtime_error("not in the catalogue: " + win::Narrow(ids));
    }
    return *tool;
}

test::PromptWatcher& InstallFixture::ShowPage() {
    services_.hostWindow = host_.emplace().Handle();
    services_.pageVisible = true;
    return prompts_.emplace();
}

bool InstallFixture::WaitForState(const ToolInfo& tool, InstallState state) {
    return test::WaitFor([&] { return CKitbayStatus::Instance().GetState(tool.IDS) == state; });
}

bool InstallFixture::WaitForProgress(const ToolInfo& tool, int percent) {
    const std::vector<int>& seen = progress_[tool.IDS];
    return test::WaitFor([&] { return !seen.empty() && seen.back() >= percent; });
}

bool InstallFixture::WaitForExit() {
    return test::WaitFor([&] { return exits_ > 0; });
}

void InstallFixture::OnProgress(const std::wstring& id, int percent) {
    progress_[id].push_back(percent);
}

void InstallFixture::OnState(const std::wstring& id, InstallState state) {
    EXPECT_EQ(GetCurrentThreadId(), threadId_);
    states_[id].push_back(state);
}

void InstallFixture::OnStateNotify(const std::wstring& ids, StateCode code) {
    broadcasts_.emplace_back(ids, code);
}

win::UniqueHandle StartSampleTool(const std::wstring& path) {
    static int count = 0;
    const std::wstring title = win::Format(L"Copy%d", ++count);
    win::UniqueHandle process = win::StartProcess(path, L"/title=" + title);
    EXPECT_TRUE(
        test::WaitFor([&] { return FindWindowW(L"HavrelSampleTool", title.c_str()) != nullptr; }));
    return process;
}

void Kill(DWORD pid) {
    EXPECT_TRUE(test::KillProcess(pid));
}

}  // namespace kitbay
