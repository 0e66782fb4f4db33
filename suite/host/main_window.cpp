#include "main_window.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "click_listener.h"
#include "single_instance.h"
#include "suite_files.h"
#include "win/border.h"
#include "win/library.h"
#include "win/path.h"
#include "win/process.h"
#include "win/rect.h"
#include "win/strings.h"

namespace havrel {
namespace {

enum class ElementId : WORD {
    Header = 60001,
    HomeTab = 60002,
    CatalogueTab = 60003,
    MinimiseButton = 60004,
    CloseButton = 60005,
    HomePage = 60010,
    Hero = 60011,
    Headline = 60012,
    Subline = 60013,
    BottomPanelPlace = 60014,
    CataloguePage = 60020,
    LargeEntryPlace = Kitbays::kEntryPlaceLarge,
    CompactEntryPlace = Kitbays::kEntryPlaceCompact,
};

constexpr UINT kMessageLineHandedOver = WM_APP;
constexpr WORD kIconId = 1;
constexpr wchar_t kShowOwnWindowCommand[] = L"/funname=kitbay";

template <class T = IToviElement>
win::ComPtr<T> Find(const win::ComPtr<IToviElement>& root, ElementId id) {
    win::ComPtr<IToviElement> child;
    root->FindChild(static_cast<WORD>(id), TRUE, child.GetAddressOf());
    if (auto found = win::Query<T>(child)) {
        return found;
    }
    throw std::runtime_error("the window's layout lacks an element");
}

void SetVisible(win::ComRef<IToviElement> element, bool visible) {
    element->ModifyStyle(visible ? tovi::kStyleVisible : 0, visible ? 0 : tovi::kStyleVisible);
}

void SetStyle(win::ComRef<IToviElement> element, std::wstring_view name) {
    element->SetStyleName(win::Bstr(name).Get());
}

// The module centres its own window, which would all but hide this one.
void StepAside(HWND window) {
    const RECT rect = win::WindowRect(window);
    const LONG step = win::Height(rect) / 6;
    win::MoveWindowTo(
        window, win::MovedTo(rect, std::max(0L, rect.left - step), std::max(0L, rect.top - step)));
}

// With such a line the module decides whether its page is needed.
bool IsForTheModule(std::wstring_view line) {
    const bool hasCommand = win::FindNoCase(line, L"funname=") != line.npos ||
                            win::FindNoCase(line, L"/rmtool=") != line.npos;
    return hasCommand && !win::EqualsNoCase(win::Trim(line), kShowOwnWindowCommand);
}

}  // namespace

bool MainWindow::Open(std::wstring_view commandLine) {
    if (!engine_.Load() || !BuildContent()) {
        return false;
    }
    const auto entryPlace =
        Find<IToviContainer>(root_, win::FindSwitch(L"compact") ? ElementId::CompactEntryPlace
                                                                : ElementId::LargeEntryPlace);
    SetVisible(entryPlace, true);
    kitbay_.Load(engine_.Host(), this,
                 {.page = Find<IToviContainer>(root_, ElementId::CataloguePage).Get(),
                  .entryStrip = entryPlace.Get(),
                  .bottomPanel = Find<IToviContainer>(root_, ElementId::BottomPanelPlace).Get()});

    if (kitbay_.HasOwnWindow()) {
        StepAside(Handle());
    } else if (!win::FindSwitch(L"home")) {
        SelectTab(Tab::Catalogue);
    }
    Obey(std::wstring(commandLine));
    return true;
}

win::MessageResult MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA:
        return OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_CLOSE:
        // A line taken from now on would wait behind the close and never be obeyed.
        closing_ = true;
        return std::nullopt;
    case kMessageLineHandedOver:
        for (const std::wstring& line : std::exchange(handedOverLines_, {})) {
            Obey(line);
        }
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_RESTORE) {
            kitbay_.RemindOfVisiblePage();
        }
        return std::nullopt;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        return std::nullopt;
    }
}

HRESULT MainWindow::Notify(LPCWSTR topic, LPARAM, LPCWSTR, LPARAM) {
    return win::AtBorder(E_FAIL, [&] {
        if (win::ViewOf(topic) == Kitbays::kTopicShowFunction) {
            ComeForward();
            ShowCatalogue();
        } else if (win::ViewOf(topic) == Kitbays::kTopicEntriesChanged) {
            Find(root_, ElementId::Hero)->Redraw(TRUE);
        }
        return S_OK;
    });
}

void MainWindow::OnClick(WORD id) {
    switch (static_cast<ElementId>(id)) {
    case ElementId::HomeTab:
        SelectTab(Tab::Home);
        break;
    case ElementId::CatalogueTab:
        ShowCatalogue();
        break;
    case ElementId::MinimiseButton:
        ::ShowWindow(Handle(), SW_MINIMIZE);
        break;
    case ElementId::CloseButton:
        ::PostMessageW(Handle(), WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

// The line is obeyed later: its sender is waiting, and the module may be in the middle of a call.
// A window on its way out would never obey the line: the later start then waits to be the first.
bool MainWindow::OnCopyData(const COPYDATASTRUCT& data) {
    auto line = HandedOverLine(data);
    if (!line || closing_ || !::PostMessageW(Handle(), kMessageLineHandedOver, 0, 0)) {
        return false;
    }
    handedOverLines_.push_back(std::move(*line));
    return true;
}

void MainWindow::OnDestroy() {
    closing_ = true;
    kitbay_.Shutdown();
    ::PostQuitMessage(0);
}

bool MainWindow::BuildContent() {
    if (!Create({.className = kMainWindowClass,
                 .title = L"Havrel",
                 .style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                 .exStyle = WS_EX_APPWINDOW})) {
        return false;
    }
    const HICON icon = ::LoadIconW(win::ThisModule(), MAKEINTRESOURCEW(kIconId));
    ::SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));

    page_ = engine_.BuildInto(Handle(), LR"(Host\MainWindow.xml)");
    if (!page_ || FAILED(page_->GetRoot(root_.GetAddressOf()))) {
        return false;
    }
    ListenForClicks(*Find(root_, ElementId::Header).Get(), [this](WORD id) { OnClick(id); });
    page_->Finish(tovi::kFinishLayoutAndPaint);
    win::CenterWindow(Handle());
    return true;
}

void MainWindow::Obey(const std::wstring& commandLine) {
    const std::vector<std::wstring> arguments = win::SplitArguments(commandLine);
    if (const auto skin = win::FindSwitch(L"skin", arguments)) {
        ApplySkin(*skin);
    }
    if (win::FindSwitch(L"home", arguments)) {
        SelectTab(Tab::Home);
    } else if (!IsForTheModule(commandLine)) {
        ShowCatalogue();
    }
    ComeForward();
    kitbay_.Command(commandLine);
}

void MainWindow::ShowCatalogue() {
    if (kitbay_.HasOwnWindow()) {
        kitbay_.Command(kShowOwnWindowCommand);
    } else {
        SelectTab(Tab::Catalogue);
    }
}

void MainWindow::SelectTab(Tab tab) {
    if (std::exchange(tab_, tab) == tab) {
        return;
    }
    const bool home = tab == Tab::Home;
    SetStyle(Find(root_, ElementId::HomeTab), home ? L"host_tab_selected" : L"host_tab");
    SetStyle(Find(root_, ElementId::CatalogueTab), home ? L"host_tab" : L"host_tab_selected");
    SetVisible(Find(root_, ElementId::HomePage), home);
    SetVisible(Find(root_, ElementId::CataloguePage), !home);
    if (home) {
        kitbay_.HidePage();
    } else {
        kitbay_.ShowPage();
    }
    root_->Redraw(TRUE);
}

void MainWindow::ApplySkin(const std::wstring& name) {
    const std::wstring folder = SuitePath(LR"(Config\newui\skins\)" + win::FileName(name));
    const std::wstring picture = win::JoinPath(folder, L"hero.png");
    if (!win::PathExists(picture)) {
        return;
    }
    Find<IToviImage>(root_, ElementId::Hero)->SetImagePath(win::Bstr(picture).Get());
    SetStyle(Find(root_, ElementId::Headline), L"host_text_on_skin");
    SetStyle(Find(root_, ElementId::Subline), L"host_text_on_skin");
    kitbay_.ChangeSkin(folder);
    root_->Redraw(TRUE);
}

void MainWindow::ComeForward() {
    ::ShowWindow(Handle(), ::IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
    ::SetForegroundWindow(::GetLastActivePopup(Handle()));
}

}  // namespace havrel
