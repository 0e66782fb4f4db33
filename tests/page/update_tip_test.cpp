#include "page/reminder/update_tip.h"

#include <gmock/gmock.h>

#include "catalog/tool_catalog.h"
#include "catalog/update_reminders.h"
#include "core/engine_library.h"
#include "core/suite_registry.h"
#include "support/fake_services.h"
#include "support/registry.h"
#include "support/ui_host.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "toviui/host_theme.h"
#include "win/path.h"

namespace kitbay {
namespace {

using testing::EndsWith;
using testing::IsSupersetOf;

constexpr WORD kMainButton = 2502;
constexpr WORD kFirstLine = 2503;
constexpr WORD kSecondLine = 2506;
constexpr WORD kIcon = 2507;
constexpr WORD kOptOutLink = 2508;
constexpr WORD kCloseButton = 2509;
constexpr UINT_PTR kShowTimer = 0x401;
constexpr UINT_PTR kHideTimer = 0x403;

struct RecordingHandler : IUpdateHandler {
    virtual ~RecordingHandler() = default;
    void UpdateAsync(const ToolInfo& tool) override { updated.push_back(tool.IDS); }
    std::vector<std::wstring> updated;
};

// Counts what the reminder posts to its host.
struct HostWindow : win::Window {
    win::MessageResult HandleMessage(UINT message, WPARAM, LPARAM) override {
        closedNotices += message == 0x841F;
        return std::nullopt;
    }
    int closedNotices = 0;
};

class UpdateTip : public test::CleanRegistryTest {
protected:
    UpdateTip() {
        ModuleState::Instance().SetCommonLibraryDepth(1);
        ModuleState::Instance().SetHost(host_.Host());
        LoadMainThreadClub();
        CToolCatalog::Instance().Reload();
        CToolCatalog::Instance().WaitForLoad();
        tool_ = *CToolCatalog::Instance().FindTool(L"ZipTool");
        hostWindow_.Create({.className = L"ReminderHost"});
        services_.hostWindow = hostWindow_.Handle();
        tip_.emplace();
    }

    bool ShowOnClick() {
        return tip_->ShowForTool(
            tool_, {.callback = handler_, .centred = true, .showAtOnce = true, .autoHide = true});
    }
    bool Appears() {
        return test::WaitFor([&] { return tip_->IsVisible(); });
    }
    test::Element Part(WORD id) { return test::FindById(test::RootOf(tip_->Handle()), id); }
    // Also stops it.
    bool IsArmed(UINT_PTR timer) { return ::KillTimer(tip_->Handle(), timer); }
    static auto Stored(const wchar_t* name) { return OpenModuleKey().ReadString(name); }

    // The main program is replaced by one that only writes down its command line.
    static std::wstring TraceMainProgram() {
        test::CopyFileTo(test::FixturePath(L"signed\\probe.exe"), test::SuitePath(L"Havrel.exe"));
        test::RemovePath(test::SuitePath(L"Havrel.exe.trace"));
        return test::SuitePath(L"Havrel.exe.trace");
    }

    test::UiHost host_;
    test::FakeServices services_;
    HostWindow hostWindow_;
    ToolInfo tool_;
    std::shared_ptr<RecordingHandler> handler_ = std::make_shared<RecordingHandler>();
    std::optional<CKitbayUpdateTip> tip_;
};

TEST_F(UpdateTip, OnAClickItShowsAtOnceAndHandsTheUpdateToItsCallback) {
    ASSERT_TRUE(ShowOnClick());
    EXPECT_TRUE(tip_->IsVisible());
    EXPECT_FALSE(IsArmed(kShowTimer));
    EXPECT_THAT(test::ShownTexts(test::RootOf(tip_->Handle())),
                IsSupersetOf({L"解压缩有新版本了", L"解压速度更快，支持更多格式", L"立即更新"}));
    EXPECT_THAT(test::TextOf(Part(kIcon)), EndsWith(L"ZipTool.png"));
    EXPECT_EQ(Stored(L"ZipTool"), L"2.0.0.0");
    EXPECT_FALSE(Stored(L"UpdateToolToady"));
    test::SaveScreenshot(tip_->Handle(), L"reminder");

    ToolInfo other;
    other.IDS = L"Other";
    EXPECT_FALSE(tip_->ShowForTool(other, {}));
    EXPECT_FALSE(tip_->ShowAtRect(other, {0, 0, 10, 10}, false));

    test::Click(Part(kMainButton));
    EXPECT_FALSE(tip_->IsVisible());
    EXPECT_THAT(handler_->updated, testing::ElementsAre(L"ZipTool"));
    EXPECT_TRUE(test::WaitFor([&] { return hostWindow_.closedNotices == 1; }));
}

TEST_F(UpdateTip, AfterItsCallbackIsFreedTheMainProgramGetsTheUpdate) {
    const std::wstring trace = TraceMainProgram();
    tool_.UpdateExe = L"Packages\\Probe.exe";
    test::CopyFileTo(test::FixturePath(L"signed\\probe.exe"), test::SuitePath(tool_.UpdateExe));
    ASSERT_TRUE(ShowOnClick());
    handler_.reset();

    test::Click(Part(kMainButton));
    ASSERT_TRUE(test::WaitFor([&] { return win::PathExists(trace); }));
    EXPECT_THAT(test::ReadUtf16(trace), EndsWith(L" /update=1/funname=ZipTool"));
    EXPECT_THAT(test::ReadUtf16(test::SuitePath(L"Packages\\Probe.exe.trace")),
                EndsWith(L" /close=ZipTool"));
}

TEST_F(UpdateTip, ThePendingNoticeAppearsInTheCornerAndGoesByItself) {
    SetStartUpReminder(tool_);
    tip_->ShowPendingNotice();
    EXPECT_FALSE(Stored(L"UpdateToolHavrelRun"));
    EXPECT_TRUE(Stored(L"UpdateToolToady"));
    EXPECT_FALSE(tip_->IsVisible());
    ASSERT_TRUE(Appears());

    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(win::WindowRect(tip_->Handle()).right, area.right - 10);
    EXPECT_EQ(win::WindowRect(tip_->Handle()).bottom, area.bottom - 10);

    test::Click(Part(kOptOutLink));
    EXPECT_EQ(OpenModuleKey().ReadDword(L"ZipTool_not_tip"), 1U);
    EXPECT_FALSE(test::IsShown(Part(kOptOutLink)));
    EXPECT_TRUE(tip_->IsVisible());

    EXPECT_TRUE(IsArmed(kHideTimer));
    ::SendMessageW(tip_->Handle(), WM_TIMER, kHideTimer, 0);
    EXPECT_FALSE(tip_->IsVisible());
}

TEST_F(UpdateTip, AnUpToDateToolGetsAPlainNoteThatStays) {
    // The countdown of an earlier reminder must not hide this one.
    ASSERT_TRUE(ShowOnClick());
    test::Click(Part(kCloseButton));
    ASSERT_FALSE(tip_->IsVisible());
    test::ClearSuiteRegistry();

    ASSERT_TRUE(tip_->ShowAtRect(tool_, {100, 120, 460, 306}, true));
    ASSERT_TRUE(Appears());
    EXPECT_EQ(win::WindowRect(tip_->Handle()).top, 120);
    EXPECT_EQ(test::TextOf(Part(kFirstLine)), L"解压缩已经是最新版本了!");
    EXPECT_EQ(test::TextOf(Part(kMainButton)), L"知道了");
    EXPECT_FALSE(test::IsShown(Part(kOptOutLink)));
    EXPECT_FALSE(IsArmed(kHideTimer));
    EXPECT_FALSE(Stored(L"ZipTool") || Stored(L"UpdateToolToady"));

    test::Click(Part(kMainButton));
    EXPECT_FALSE(tip_->IsVisible());
    EXPECT_TRUE(handler_->updated.empty());
}

TEST_F(UpdateTip, MakesDoWithTheDefaultThemeTextsAndIcon) {
    const std::wstring ownFolder = GetHostThemeFolder();
    const test::TempFolder bareTheme;
    SetElementString(GetHostTheme(), bareTheme.Path() + L"\\");
    tip_.emplace();
    EXPECT_EQ(GetHostThemeFolder(), bareTheme.Path() + L"\\");
    SetElementString(GetHostTheme(), ownFolder);

    tool_.UpdateTip = L"one|two";
    tool_.IconPath = L"missing.png";
    ASSERT_TRUE(ShowOnClick());
    EXPECT_EQ(test::TextOf(Part(kFirstLine)), L"");
    EXPECT_EQ(test::TextOf(Part(kSecondLine)), L"请您快去使用吧！");
    EXPECT_THAT(test::TextOf(Part(kIcon)), EndsWith(L"default.png"));

    ::SendMessageW(tip_->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(tip_->Handle() && !tip_->IsVisible());
}

}  // namespace
}  // namespace kitbay
