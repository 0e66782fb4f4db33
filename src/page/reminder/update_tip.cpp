/*
 * Shows one popup window that reminds the user of a tool's update and starts that update on
 * request. ShowForTool and ShowAtRect fill the hidden window through Fill and place it; Appear
 * then shows it, at once or from a timer. The buttons, the hide timer and WM_CLOSE lead to
 * Dismiss, which hides the window for the next reminder and tells the host a second later. tool_
 * and options_ describe the last filled reminder, and the button and timer handlers rely on them.
 */
#include "page/reminder/update_tip.h"

#include <string>
#include <utility>

#include <kitbay/page.h>

#include "catalog/tool_catalog.h"
#include "catalog/tool_icons.h"
#include "catalog/update_reminders.h"
#include "core/module_state.h"
#include "core/process_starter.h"
#include "core/settings.h"
#include "core/suite_paths.h"
#include "core/text_lists.h"
#include "toviui/elements.h"
#include "toviui/host_theme.h"
#include "toviui/layout.h"
#include "win/immortal.h"
#include "win/path.h"
#include "win/scope.h"
#include "win/strings.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    MainButton = 2502,
    FirstLine = 2503,
    SecondLine = 2506,
    Icon = 2507,
    OptOutLink = 2508,
    CloseButton = 2509,
};

constexpr wchar_t kLayout[] = LR"(Kitbay\Xml\ToolRemindWindow.xml)";
constexpr UINT kShowDelayMs = 500;
constexpr UINT kHideDelayMs = 20000;
constexpr UINT kTellHostDelayMs = 1000;
constexpr UINT kMessageRunWork = WM_APP;
constexpr UINT kWorkWaitMs = 5000;
constexpr int kCornerMargin = 10;

struct ReminderTexts {
    std::wstring firstLine;
    std::wstring secondLine = L"请您快去使用吧！";
    std::wstring button = L"立即更新";
};

ReminderTexts TextsFor(const ToolInfo& tool, bool upToDate) {
    ReminderTexts texts;
    if (upToDate) {
        texts.firstLine = win::Format(L"%s已经是最新版本了!", tool.Name);
        // Here the button has nothing to update: OnMainButton only closes the reminder unless a
        // callback is set.
        texts.button = L"知道了";
    } else if (const auto lines = SplitBySeparator(tool.UpdateTip, L"|"); lines.size() >= 2) {
        // A tip of A|B|C shows A and B; further parts are not used.
        texts.firstLine = lines[0];
        texts.secondLine = lines[1];
    }
    return texts;
}

// For a program whose own theme lacks the layout, or that has no theme.
ComPtr<IToviWindowPage> BuildFromDefaultTheme(HWND window) {
    const std::wstring folder = Locator().GetDefaultThemeDir();
    const std::wstring layout = win::JoinPath(folder, kLayout);

    const ComPtr<IToviTheme> theme = GetHostTheme();
    if (ComPtr<IToviResLoader> resources; theme && EnsureResLoader(layout, resources)) {
        theme->AttachResources(window, resources.Get());
    }
    // Reads the theme's own path before the next line replaces it, and puts it back on leaving,
    // after the page has been built from the default folder. Otherwise the host's later pages
    // would look for their layouts there too.
    const win::ScopeExit restore([&, own = GetThemePath(theme)] { SetElementString(theme, own); });
    SetElementString(theme, folder);
    return BuildPageIntoWindow(layout, window);
}

void UpdateThroughMainProgram(const ToolInfo& tool) {
    if (!tool.UpdateExe.empty()) {
        // The tool's own updater goes first, and the main program is started whatever came of it.
        RunProcessAndWait(ResolveToolPath(tool.UpdateExe, GetSuiteDir()), tool.UpdateArg);
    }
    ShellRun(win::JoinPath(GetSuiteDir(), settings::kMainProgram),
             win::Format(L"/update=1/funname=%s", tool.IDS));
}

// Such a host was started only to be ready later, and nobody is looking at it.
bool IsPrefetchStart() {
    return win::FindNoCase(::GetCommandLineW(), L"/Prefetch") != std::wstring_view::npos;
}

}  // namespace

// A window belongs to the thread that creates it, so the first caller's thread becomes the one
// that must pump its messages and on which RunOnOwnThread runs its work.
CKitbayUpdateTip& CKitbayUpdateTip::Instance() {
    static win::Immortal<CKitbayUpdateTip> instance;
    return *instance;
}

CKitbayUpdateTip::CKitbayUpdateTip() {
    Create({.className = L"KitbayUpdateTip", .style = WS_POPUP, .exStyle = WS_EX_TOOLWINDOW});
}

bool CKitbayUpdateTip::ShowForTool(const ToolInfo& tool, const ReminderOptions& options) {
    if (!Fill(tool, options)) {
        return false;
    }
    if (options.centred) {
        win::CenterWindow(Handle());
    } else {
        win::MoveWindowTo(Handle(), GetCornerRect());
    }
    if (options.showAtOnce) {
        Appear();
    }
    return true;
}

bool CKitbayUpdateTip::ShowAtRect(const ToolInfo& tool, const RECT& rect, bool upToDate) {
    if (!Fill(tool, {.plain = true, .upToDate = upToDate})) {
        return false;
    }
    win::MoveWindowTo(Handle(), rect);
    return true;
}

void CKitbayUpdateTip::ShowPendingNotice() {
    const ToolInfo* const tool = CToolCatalog::Instance().FindTool(TakeStartUpReminder());
    if (tool && !IsPrefetchStart()) {
        // With the delays above, the notice appears after half a second, goes 20 seconds later,
        // and the host hears of it one second after that.
        ShowForTool(*tool, {.autoHide = true});
    }
}

bool CKitbayUpdateTip::RunOnOwnThread(std::function<bool()> work) {
    ExchangeWork(std::move(work));
    DWORD_PTR answer = FALSE;
    // SendMessageTimeout returns 0 on failure or when the five seconds are over, and the answer
    // then counts as false.
    const bool ran =
        ::SendMessageTimeoutW(Handle(), kMessageRunWork, 0, 0, SMTO_NORMAL, kWorkWaitMs, &answer);
    // Withdraws work that the window has not picked up yet, so that a message handled late finds
    // an empty slot and answers false.
    ExchangeWork(nullptr);
    return ran && answer;
}

std::function<bool()> CKitbayUpdateTip::ExchangeWork(std::function<bool()> work) {
    const std::scoped_lock lock(workMutex_);
    return std::exchange(work_, std::move(work));
}

win::MessageResult CKitbayUpdateTip::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_TIMER:
        OnTimer(static_cast<Timer>(wParam));
        return 0;
    case kMessageRunWork: {
        // The work is taken out under the lock but runs without it, so it may take long without
        // blocking ExchangeWork for other threads.
        const auto work = ExchangeWork(nullptr);
        return work && work();
    }
    case WM_CLOSE:
        // The default handling would destroy the window, which later reminders use again.
        Dismiss();
        return 0;
    default:
        return std::nullopt;
    }
}

LONG CKitbayUpdateTip::OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef) {
    if (const auto id = DecodeCommand(message, wParam); id && tool_) {
        OnButtonClick(*id);
    }
    return 0;
}

void CKitbayUpdateTip::OnCreate() {
    page_ = CreatePageOnWindow(Handle(), kLayout);
    if (!page_) {
        page_ = BuildFromDefaultTheme(Handle());
    }
    root_ = GetPageRoot(page_);
    FinishPage(page_);
    for (const auto id : {ElementId::MainButton, ElementId::OptOutLink, ElementId::CloseButton}) {
        adviser_.AdviseChild(*this, root_, id);
    }
}

void CKitbayUpdateTip::OnTimer(Timer timer) {
    // A Windows timer repeats until it is killed, so this makes each of them fire once.
    Disarm(timer);
    switch (timer) {
    case Timer::Show:
        Appear();
        break;
    case Timer::Hide:
        Dismiss();
        break;
    case Timer::TellHost:
        if (const HWND host = GetPageHostWindow()) {
            ::PostMessageW(host, Kitbays::kMessageReminderClosed, 0, 0);
        }
        break;
    }
}

void CKitbayUpdateTip::OnButtonClick(WORD id) {
    switch (static_cast<ElementId>(id)) {
    case ElementId::MainButton:
        OnMainButton();
        break;
    case ElementId::OptOutLink:
        // Only the link goes; the reminder stays up and can still start the update.
        ShowChildById(root_, ElementId::OptOutLink, false);
        SwitchReminderOff(*tool_);
        break;
    case ElementId::CloseButton:
        Dismiss();
        break;
    default:
        break;
    }
}

void CKitbayUpdateTip::OnMainButton() {
    // Hidden first, so that the window does not stand there while an updater runs. tool_ and
    // options_ survive the call.
    Dismiss();
    if (const auto callback = options_.callback.lock()) {
        callback->UpdateAsync(*tool_);
    } else if (!options_.upToDate) {
        UpdateThroughMainProgram(*tool_);
    }
}

bool CKitbayUpdateTip::Fill(const ToolInfo& tool, const ReminderOptions& options) {
    // A visible reminder is never overwritten. One that still waits for its show timer is hidden
    // and gives way to the new one.
    if (IsVisible() || !page_) {
        return false;
    }
    // Only the address is kept, and a later click reads through it, so the tool must live until
    // the next Fill.
    tool_ = &tool;
    options_ = options;

    const ReminderTexts texts = TextsFor(tool, options.upToDate);
    SetChildImageById(root_, ElementId::Icon, ResolveIconPath(tool.IconPath));
    SetChildTextById(root_, ElementId::FirstLine, texts.firstLine);
    SetChildTextById(root_, ElementId::SecondLine, texts.secondLine);
    SetChildTextById(root_, ElementId::MainButton, texts.button);
    ShowChildById(root_, ElementId::OptOutLink, !options.plain);

    if (!options.upToDate) {
        RecordReminderVersion(tool);
    }
    // A weak pointer that was never set counts as expired too. With a live callback no timer is
    // armed, and the window appears only through showAtOnce.
    if (options.callback.expired()) {
        Arm(Timer::Show, kShowDelayMs);
        if (!options.plain) {
            RecordReminderToday();
        }
    }
    return true;
}

RECT CKitbayUpdateTip::GetCornerRect() {
    if (!corner_) {
        RECT area{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        const RECT own = win::WindowRect(Handle());
        // Moves the right and bottom edges to ten pixels inside the work area, wherever the window
        // is now. A 300 by 200 window at the origin and an area ending at 1920, 1040 give a left
        // of 1610 and a top of 830. Later calls reuse the first result.
        corner_ = win::Offset(own, area.right - kCornerMargin - own.right,
                              area.bottom - kCornerMargin - own.bottom);
    }
    return *corner_;
}

void CKitbayUpdateTip::Arm(Timer timer, UINT milliseconds) {
    ::SetTimer(Handle(), static_cast<UINT_PTR>(timer), milliseconds, nullptr);
}

void CKitbayUpdateTip::Disarm(Timer timer) {
    ::KillTimer(Handle(), static_cast<UINT_PTR>(timer));
}

void CKitbayUpdateTip::Appear() {
    ::ShowWindow(Handle(), SW_SHOW);
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (options_.autoHide) {
        Arm(Timer::Hide, kHideDelayMs);
    }
}

void CKitbayUpdateTip::Dismiss() {
    // Left running, these would bring this reminder back or cut the next one short.
    Disarm(Timer::Show);
    Disarm(Timer::Hide);
    ::ShowWindow(Handle(), SW_HIDE);
    // Arming a timer that still runs restarts it, so two dismissals within a second tell the host
    // once.
    Arm(Timer::TellHost, kTellHostDelayMs);
}

}  // namespace kitbay
