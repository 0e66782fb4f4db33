#include <map>

#include "install/executor_client.h"
#include "install/install_fixture.h"
#include "install/install_tracker.h"
#include "install/installer/inst_main_ui.h"
#include "support/files.h"
#include "support/ui_find.h"
#include "support/ui_host.h"
#include "support/ui_input.h"
#include "win/rect.h"
#include "win/strings.h"

namespace kitbay {
namespace {

using testing::ElementsAre;

enum Id : WORD {
    kInstalling = 1001,
    kInstallingTitle = 2137,
    kInstallingBar = 2154,
    kFailed = 2147,
    kRetry = 2149,
    kInstallPrompt = 2156,
    kInstall = 2159,
    kUninstallPrompt = 2161,
    kUninstall = 2164,
    kUpdating = 2166,
    kUpdatingBar = 2172,
};

// A dispatcher whose timers fire when the case says so.
class ManualTimers final : public IMainThreadClub {
public:
    STDMETHOD(Start)() override { return S_OK; }
    STDMETHOD(Send)(ISimpleBindEx*, LPARAM) override { return E_FAIL; }
    STDMETHOD(Post)(ISimpleBindEx*, BOOL, LPARAM) override { return E_FAIL; }
    STDMETHOD_(int, SetTimer)
    (UINT interval, void* context, int, LPARAM, ToviTimerProc proc) override {
        EXPECT_EQ(interval, 180'000u);
        running[++last_] = [=, this] { proc(this, 0, context, 0, 0); };
        return last_;
    }
    STDMETHOD(KillTimer)(int timer) override { return running.erase(timer) ? S_OK : E_FAIL; }

    void Fire() {
        for (const auto& [timer, tick] : std::map(running)) {
            tick();
        }
    }

    std::map<int, std::function<void()>> running;

private:
    int last_ = 0;
};

class InstallerWindowIsolated : public InstallFixture {
protected:
    InstallerWindowIsolated() {
        AddTool(L"Slow", L"/time=100000");
        ModuleState::Instance().SetHost(host_.Host());
        ModuleState::Instance().SetDispatcher(&timers_);
        CExecutorClient::Instance().Init();
    }

    // Takes the place of the window before.
    void Open(std::wstring_view mode) {
        place_ = host_.AddContainer(1, {30, 40, 431, 194});
        window_.emplace();
        window_->Init(L"SLOW");
        window_->SetContainer(place_);
        window_->CreateViews();
        window_->SelectInitialView(mode);
    }

    test::Element Find(WORD id) const { return test::FindById(place_, id); }
    int Width(WORD id) const { return win::Width(test::RectOf(Find(id))); }

    std::vector<WORD> ShownViews() const {
        std::vector<WORD> views{kInstalling, kFailed, kInstallPrompt, kUninstallPrompt, kUpdating};
        std::erase_if(views, [this](WORD id) { return !test::IsShown(Find(id)); });
        return views;
    }

    static void Report(InstallState state, std::wstring_view ids = L"Slow") {
        CInstallTracker::Instance().OnStateMessage(Kitbays::MakeStateRecord(ids, state));
    }
    static void Report(int percent, std::wstring_view ids = L"Slow") {
        CInstallTracker::Instance().OnProgressMessage(Kitbays::MakeProgressRecord(ids, percent));
    }

    test::UiHost host_;
    ManualTimers timers_;
    ComPtr<IToviContainer> place_;
    std::optional<CInstMainUI> window_;
};

TEST_F(InstallerWindowIsolated, TheModeChoosesTheViewAndOnlyTheInstallingViewInstalls) {
    const std::pair<std::wstring_view, WORD> cases[] = {
        {L"installing_prompt", kInstallPrompt},
        {L"Uninst", kUninstallPrompt},
        {L"updateing", kUpdating},
        {L"FAILED", kFailed},
        {L"INSTALLING", kInstalling},
        {L"", kInstalling},
        {L"updating", kInstalling},
    };
    for (const auto& [mode, view] : cases) {
        SCOPED_TRACE(win::Narrow(mode));
        states_.clear();
        Open(mode);
        EXPECT_THAT(ShownViews(), ElementsAre(view));
        EXPECT_EQ(Width(view), 401);
        EXPECT_EQ(states_.contains(L"Slow"), view == kInstalling);
        EXPECT_EQ(timers_.running.size(), view == kInstalling ? 1u : 0u);
    }
}

TEST_F(InstallerWindowIsolated, TheBarFollowsItsOwnToolOnly) {
    for (const auto& [mode, bar] :
         {std::pair{L"installing", kInstallingBar}, {L"updateing", kUpdatingBar}}) {
        Open(mode);
        EXPECT_EQ(Width(bar), 4);
        Report(50);
        Report(90, L"Other");
        Report(InstallState::Failed, L"Other");
        Report(InstallState::Cancelled);
        EXPECT_EQ(Width(bar), 200);
        EXPECT_EQ(test::RectOf(Find(bar)).left, 30);
        Report(InstallState::Installed);
        EXPECT_EQ(Width(bar), 401);
        Report(InstallState::Failed);
        EXPECT_THAT(ShownViews(), ElementsAre(kFailed));
    }
}

TEST_F(InstallerWindowIsolated, OnlyAnInstallWithoutSuccessRunsOutOfTime) {
    Open(L"installing");
    Report(InstallState::Installed);
    timers_.Fire();
    EXPECT_THAT(ShownViews(), ElementsAre(kInstalling));

    Open(L"installing");
    timers_.Fire();
    EXPECT_THAT(ShownViews(), ElementsAre(kFailed));
    EXPECT_TRUE(timers_.running.empty());
    Report(InstallState::Installed);
    EXPECT_THAT(ShownViews(), ElementsAre(kInstalling));
    EXPECT_EQ(Width(kInstallingBar), 401);
}

TEST_F(InstallerWindowIsolated, AnExecutorThatEndsUnderTheInstallFailsIt) {
    for (const auto& [mode, view] :
         {std::pair{L"installing", kInstalling}, {L"updateing", kUpdating}}) {
        Open(mode);
        Report(InstallState::Installing);
        Report(InstallState::Installed);
        CInstallTracker::Instance().OnExecutorExit({});
        EXPECT_THAT(ShownViews(), ElementsAre(view)) << "it had ended well";

        Report(InstallState::Installing);
        CInstallTracker::Instance().OnExecutorExit(ExecutorEnd::AllBut({L"SLOW"}));
        EXPECT_THAT(ShownViews(), ElementsAre(view)) << "its end comes apart";
        CInstallTracker::Instance().OnExecutorExit(ExecutorEnd::Only(L"slow"));
        EXPECT_THAT(ShownViews(), ElementsAre(kFailed));
    }
}

TEST_F(InstallerWindowIsolated, TheFirstButtonInstallsExceptInTheUninstallPrompt) {
    Open(L"uninst");
    test::Click(Find(Kitbays::kUninstallCancelButton));
    EXPECT_THAT(ShownViews(), ElementsAre(kUninstallPrompt));
    test::Click(Find(kUninstall));
    EXPECT_THAT(ShownViews(), ElementsAre(kInstalling));
    EXPECT_TRUE(states_.empty() && timers_.running.empty());

    for (const auto& [mode, button] :
         {std::pair{L"failed", kRetry}, {L"installing_prompt", kInstall}}) {
        Open(mode);
        test::Click(Find(button));
        EXPECT_THAT(ShownViews(), ElementsAre(kInstalling));
        EXPECT_THAT(states_[L"Slow"], testing::Contains(InstallState::Installing));
        EXPECT_EQ(timers_.running.size(), 1u);
        states_.clear();
    }
}

TEST_F(InstallerWindowIsolated, ALayoutTextIsNoFormatAndMissingElementsAreLeftOut) {
    test::WriteBytes(Locator().GetInstallerLayout(), R"(<layout><container><container id="1001">
        <text id="2137" text="100%% %n %s %s %d"/></container></container></layout>)");
    Open(L"installing");
    EXPECT_EQ(test::TextOf(Find(kInstallingTitle)), L"100%% %n Slow %s %d");
    Report(50);
    Report(InstallState::Failed);
    EXPECT_THAT(ShownViews(), testing::IsEmpty());
}

}  // namespace
}  // namespace kitbay
