#include "toviui/message_box.h"

#include <gmock/gmock.h>

#include "support/editions.h"
#include "support/fake_services.h"
#include "support/ui_input.h"
#include "support/ui_prompt.h"
#include "support/ui_screen.h"
#include "toviui/elements.h"
#include "toviui/hosted_fixture.h"
#include "toviui/prompt.h"
#include "win/registry.h"
#include "win/strings.h"

namespace kitbay {
namespace {

using test::Prompt;
using test::PromptControl;
using testing::ElementsAre;
using testing::IsEmpty;
using Result = MessageBoxResult;

constexpr WORD kIcon = 1003;
constexpr WORD kMessage = 1004;

constexpr wchar_t kLongText[] =
    L"“文件恢复”没有安装成功。可能是网络连接不稳定，也可能是磁盘空间不足，或者安装程序被其他软件"
    L"拦截了。请先检查网络连接，关闭正在运行的同类工具，并确认系统盘至少还有 200 MB 的可用空间，"
    L"然后再试一次。如果问题仍然存在，可以稍后回到这里重新安装。";

std::wstring CommonLayout(std::wstring_view name) {
    return test::SuitePath(LR"(Config\newui\themes\default\Common\Xml\)").append(name);
}

// The module has no host here, as in a program that only calls its exports.
class MessageBoxes : public test::CleanRegistryTest {
protected:
    Result Show(UINT flags, std::wstring_view text = L"文本", std::wstring_view link = {},
                std::wstring_view button = kOkButtonText) {
        return ShowMessageBox(host_.Handle(), L"Havrel", text, flags, link, button);
    }

    void ExpectFitted(const Prompt& box, int designWidth) {
        const RECT window = win::WindowRect(box.window);
        const RECT message = test::RectOf(test::FindById(box.root, kMessage));
        EXPECT_EQ(win::Width(window), ScaleForDpi(designWidth));
        EXPECT_EQ(win::Height(window), message.bottom + ScaleForDpi(77));
        EXPECT_LT(message.right, win::Width(window));
        EXPECT_GT(test::RectOf(box.Control(PromptControl::SecondButton)).top, message.bottom);
        EXPECT_EQ(test::RectOf(box.Control(PromptControl::Close)).right, win::Width(window));

        const POINT wanted = win::Center(win::WindowRect(host_.Handle()));
        EXPECT_NEAR(win::Center(window).x, wanted.x, 1);
        EXPECT_NEAR(win::Center(window).y, wanted.y, 1);
    }

    void ShowEveryKind() {
        const struct {
            const wchar_t* name;
            UINT flags;
            const wchar_t* text;
            const wchar_t* link;
            const wchar_t* button;
            std::vector<std::wstring> controls;
            const wchar_t* icon;
            int width;
            PromptControl click;
            Result result;
        } kinds[] = {
            {L"notice",
             0x30,
             L"该工具正在运行，请先关闭后再删除。",
             L"",
             L"确定",
             {L"确定"},
             L"warning",
             400,
             PromptControl::FirstButton,
             Result::FirstButton},
            {L"question",
             0x21,
             L"确定要删除“解压缩”吗？",
             L"",
             L"确定",
             {L"确定", L"取消"},
             L"question",
             400,
             PromptControl::SecondButton,
             Result::Cancel},
            {L"retry",
             0x35,
             L"“文件恢复”安装失败，可能是网络连接不稳定。请检查网络后重试。",
             L"网络修复",
             L"重试",
             {L"网络修复", L"重试", L"取消"},
             L"warning",
             400,
             PromptControl::Link,
             Result::Link},
            {L"long",
             0x15,
             kLongText,
             L"",
             L"关闭工具并重新安装",
             {L"关闭工具并重新安装", L"取消"},
             L"failed",
             500,
             PromptControl::FirstButton,
             Result::FirstButton},
            {L"rich",
             0x50,
             L"[.]color=rgb(24,181,94);fsize=16[/.]安装完成",
             L"",
             L"",
             {},
             L"check",
             400,
             PromptControl::Close,
             Result::Cancel},
        };
        for (const auto& kind : kinds) {
            SCOPED_TRACE(win::Narrow(kind.name));
            prompts_.OnNext([&](const Prompt& box) {
                test::SaveScreenshot(box.window, win::Format(L"message_box_%s_%d", kind.name,
                                                             test::DisplayScalePercent()));
                std::vector<std::wstring> texts = kind.controls;
                texts.insert(texts.end(), {L"Havrel", box.Text()});
                EXPECT_THAT(test::ShownTexts(box.root), testing::UnorderedElementsAreArray(texts));
                EXPECT_TRUE(std::wstring_view(kind.text).ends_with(box.Text()));
                EXPECT_THAT(test::TextOf(test::FindById(box.root, kIcon)),
                            testing::HasSubstr(std::wstring(kind.icon)));
                ExpectFitted(box, kind.width);
                box.Click(kind.click);
            });
            EXPECT_EQ(Show(kind.flags, kind.text, kind.link, kind.button), kind.result);
        }
    }

    test::UiHost host_;
    test::PromptWatcher prompts_;
};

TEST_F(MessageBoxes, EveryKindFitsItsTextAndEndsWithWhatWasClicked) {
    ShowEveryKind();
}

TEST_F(MessageBoxes, EveryKindWorksAt150Percent) {
    if (test::RerunAtScale(150)) {
        return;
    }
    ASSERT_EQ(ScaleForDpi(100), 150);
    ShowEveryKind();
}

TEST_F(MessageBoxes, TheFirstButtonGrowsWithItsTextAndStaysInTheRow) {
    const auto place = [&](UINT flags, const wchar_t* text) {
        std::pair<RECT, RECT> buttons;
        prompts_.OnNext([&](const Prompt& box) {
            buttons = {test::RectOf(box.Control(PromptControl::FirstButton)),
                       test::RectOf(box.Control(PromptControl::SecondButton))};
            box.Click(PromptControl::FirstButton);
        });
        Show(flags, L"文本", L"", text);
        return buttons;
    };
    const auto [five, second] = place(MB_OKCANCEL, L"五个字的钮");
    const RECT six = place(MB_OKCANCEL, L"六个字的按钮").first;
    EXPECT_EQ(win::Width(five), win::Width(second));
    EXPECT_EQ(win::Width(six), 6 * 14 + 2 * 16);
    EXPECT_EQ(five.right, second.left - 16);
    EXPECT_EQ(six.right, second.left - 16);

    EXPECT_EQ(place(MB_OK, L"确定").first.left, second.left);
    EXPECT_EQ(place(MB_OK, L"六个字的按钮").first.right, second.right);
}

TEST_F(MessageBoxes, ALinkInTheMessageDoesNotEndTheBoxButClosingDoes) {
    prompts_.OnNext([&](const Prompt& box) {
        test::Click(test::FindById(box.root, kMessage));
        EXPECT_TRUE(::IsWindowVisible(box.window));
        EXPECT_EQ(::GetWindow(box.window, GW_OWNER), host_.Handle());
        ::SendMessageW(box.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(ShowMessageBox(nullptr, L"Havrel", L"[.]msgid=1005[/.]了解详情", MB_OK),
              Result::Cancel);
}

TEST_F(MessageBoxes, AQuestionThatEndsWithItsOwnerOrTheProgramIsNotAnsweredWithYes) {
    const HWND owner = ::CreateWindowW(L"STATIC", nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                       nullptr, nullptr);
    prompts_.OnNext([&](const Prompt&) { ::DestroyWindow(owner); });
    EXPECT_EQ(ShowMessageBox(owner, L"Havrel", L"文本", MB_OKCANCEL), Result::Cancel);

    prompts_.OnNext([](const Prompt& box) {
        ::ShowWindow(box.window, SW_HIDE);
        ::PostQuitMessage(7);
    });
    EXPECT_EQ(Show(MB_OKCANCEL), Result::Cancel);
    EXPECT_EQ(win::RunMessageLoop(), 7);
}

// The engine remembers the layouts it has read.
class MessageBoxesIsolated : public MessageBoxes {
protected:
    void ExpectFailureAtOnce() {
        EXPECT_EQ(Show(MB_OK), Result::Failed);
        EXPECT_THAT(prompts_.Texts(), IsEmpty());
        EXPECT_TRUE(::IsWindowEnabled(host_.Handle()));
    }

    const std::wstring newLayout_ = CommonLayout(L"ToviUIMsgBox_new.xml");
};

TEST_F(MessageBoxesIsolated, FailsWithATruncatedLayout) {
    test::WriteBytes(newLayout_, test::ReadBytes(newLayout_).substr(0, 500));
    ExpectFailureAtOnce();
}

TEST_F(MessageBoxesIsolated, FailsWithoutACaption) {
    test::RemovePath(CommonLayout(L"ColorbkCaption.xml"));
    ExpectFailureAtOnce();
}

TEST_F(MessageBoxesIsolated, FailsWithoutAMessageElement) {
    test::WriteBytes(newLayout_, R"(<layout><container><text id="1014"/></container></layout>)");
    ExpectFailureAtOnce();
}

TEST_F(MessageBoxesIsolated, AnOldThemeUsesTheOldLayoutUnlessTheEditionIsLite) {
    test::RecordVersion(L"theme.xml", L"12.0.0.1090");
    test::RemovePath(newLayout_);
    prompts_.Answer(PromptControl::FirstButton);
    EXPECT_EQ(Show(MB_OK), Result::FirstButton);

    win::RegKey::Create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Havrel").WriteDword(L"LiteEdition", 1);
    EXPECT_EQ(Show(MB_OK), Result::Failed);
}

class PromptGate : public MessageBoxes {
protected:
    PromptGate() {
        services_.hostWindow = host_.Handle();
        services_.pageVisible = true;
    }

    test::FakeServices services_;
};

TEST_F(PromptGate, LetsOnePromptThroughAtATime) {
    prompts_.OnNext([&](const Prompt& box) {
        EXPECT_EQ(box.Caption(), L"Havrel");
        EXPECT_EQ(ShowPrompt(L"第二个", MB_OK), std::nullopt);
        box.Click(PromptControl::FirstButton);
    });
    EXPECT_EQ(ShowPrompt(L"第一个", MB_OK), Result::FirstButton);
    EXPECT_THAT(prompts_.Texts(), ElementsAre(L"第一个"));
    EXPECT_TRUE(CKitbayMsgBox::CanShow());
}

TEST_F(PromptGate, IsClosedDuringADragAndWithoutAVisiblePageOrAWindow) {
    ModuleState::Instance().SetBusy(true);
    EXPECT_FALSE(CKitbayMsgBox::CanShow());
    ModuleState::Instance().SetBusy(false);

    services_.pageVisible = false;
    EXPECT_FALSE(CKitbayMsgBox::CanShow());
    services_.pageVisible = true;

    services_.hostWindow = nullptr;
    EXPECT_FALSE(CKitbayMsgBox::CanShow());
}

}  // namespace
}  // namespace kitbay
