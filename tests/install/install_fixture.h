#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog/state_broadcaster.h"
#include "catalog/tool_info.h"
#include "install/async_notify.h"
#include "support/fake_services.h"
#include "support/ui_host.h"
#include "support/ui_prompt.h"
#include "win/handle.h"

namespace kitbay {

// The staged catalogue, and a record of all that the tracker and the broadcaster say. The page is
// hidden until a case shows it. Its cases need a process each.
class InstallFixture : public testing::Test, IKitbayAsyncNotify, IStateNotify {
protected:
    using Broadcast = std::pair<std::wstring, StateCode>;

    InstallFixture();
    ~InstallFixture() override;

    // Adds a tool that the sample setup can install to the catalogue.
    static const ToolInfo& AddTool(const std::wstring& ids,
                                   const std::wstring& parameters = L"/time=0",
                                   const std::wstring& address = L"Packages\\SampleSetup.exe");
    static const ToolInfo& Sample(const std::wstring& ids);

    // From here on prompts are shown, and must be answered through the watcher.
    test::PromptWatcher& ShowPage();
    [[nodiscard]] static bool WaitForState(const ToolInfo& tool, InstallState state);
    [[nodiscard]] bool WaitForProgress(const ToolInfo& tool, int percent);
    [[nodiscard]] bool WaitForExit();
    // For a case whose reports come on another thread than the fixture's.
    void StopListening();

    test::FakeServices services_;
    std::map<std::wstring, std::vector<InstallState>> states_;
    std::map<std::wstring, std::vector<int>> progress_;
    int exits_ = 0;
    std::vector<Broadcast> broadcasts_;

private:
    void OnProgress(const std::wstring& id, int percent) override;
    void OnState(const std::wstring& id, InstallState state) override;
    void OnExecutorExit(const ExecutorEnd&) override { ++exits_; }
    void OnStateNotify(const std::wstring& ids, StateCode code) override;

    std::optional<test::UiHost> host_;
    std::optional<test::PromptWatcher> prompts_;
    const DWORD threadId_ = GetCurrentThreadId();
};

// Starts a copy of the sample tool, and waits for its window.
win::UniqueHandle StartSampleTool(const std::wstring& path);
void Kill(DWORD pid);

}  // namespace kitbay
