#include "toviui/message_box.h"

#include <algorithm>
#include <string>

#include "core/editions.h"
#include "core/settings.h"
#include "core/suite_paths.h"
#include "core/system_info.h"
#include "res/resource.h"
#include "toviui/caption.h"
#include "toviui/elements.h"
#include "toviui/host_theme.h"
#include "toviui/layout.h"
#include "win/border.h"
#include "win/library.h"
#include "win/window.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    CloseButton = CToviUICaption::kCloseButtonId,
    Icon = 1003,
    Message = 1004,
    FirstButton = 1005,
    SecondButton = 1006,
    Note = 1007,
    CheckBox = 1008,
    Link = 1009,
    MessagePanel = 1014,
    MeasuringText = 1022,
};

// Each ends the box with its id less that of the message.
constexpr ElementId kControls[] = {ElementId::FirstButton, ElementId::SecondButton, ElementId::Note,
                                   ElementId::Link, ElementId::CheckBox};

struct ButtonLook {
    const wchar_t* picture;
    const wchar_t* style;
};
constexpr ButtonLook kGreenButton{L"IDI_NEW_MB_ROUND_GREEN", L"default_white_11_button"};
constexpr ButtonLook kGrayButton{L"IDI_NEW_MB_ROUND_GRAY", L"default_white_11_text_666666"};

// Design pixels.
constexpr int kTallestNarrowMessage = 50;
constexpr int kWideWindow = 500;
constexpr int kRoomBelowMessage = 77;
constexpr int kButtonGap = 16;
constexpr int kButtonPadding = 16;
constexpr int kMeasuringRoom = 200;

constexpr int kMessageRoomToGrow = 1000;
constexpr size_t kLongestUnmeasuredButtonText = 5;
constexpr UINT kIconCheck = 0x50;

const wchar_t* IconName(UINT flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return L"IDI_NEW_MB_ICON_FAILED";
    case MB_ICONQUESTION:
        return L"IDI_NEW_MB_ICON_QUESTION";
    case MB_ICONWARNING:
        return L"IDI_NEW_MB_ICON_WARNING";
    case kIconCheck:
        return L"IDI_NEW_MB_ICON_CHECK";
    default:
        return L"IDI_NEW_MB_ICON_INFO";
    }
}

std::wstring InMessageFormat(const std::wstring& text) {
    return L"[.]color=rgb(51,51,51);fsize=14;font=微软雅黑,宋体,Tahoma;[/.]" + text;
}

const wchar_t* LayoutFile() {
    return IsLiteEdition() || IsNewThemeVersion() ? LR"(\Common\XML\ToviUIMsgBox_new.xml)"
                                                  : LR"(\Common\XML\ToviUIMsgBox.xml)";
}

// The suite's name for the system's dialog class. The box's own window does not use it.
void RegisterSuiteDialogClass() {
    constexpr wchar_t kName[] = L"OstraHIPSClass";
    WNDCLASSW info{};
    if (!::GetClassInfoW(win::ThisModule(), kName, &info) &&
        ::GetClassInfoW(win::ThisModule(), L"#32770", &info)) {
        info.lpszClassName = kName;
        ::RegisterClassW(&info);
    }
}

// An empty dialog that a page fills, and that fits itself to its message.
class CToviUIMsgBox final : public win::Dialog, private IDispEventBase {
public:
    CToviUIMsgBox(std::wstring_view title, std::wstring_view message, UINT flags,
                  std::wstring_view linkText, std::wstring_view firstButtonText)
        : title_(title),
          message_(message),
          flags_(flags),
          linkText_(linkText),
          firstButtonText_(firstButtonText) {}

    MessageBoxResult Run(HWND owner);

private:
    win::MessageResult HandleMessage(UINT message, WPARAM, LPARAM) override;
    LONG OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef) override;

    bool OnInitDialog();
    bool BuildPage();
    bool ArrangeMessage();
    void ArrangeControls();
    void PlaceFirstButton(ElementRef measuringText);
    void SetUpButton(ElementId id, std::wstring_view text, const ButtonLook& look);
    void Resize(int width, int height);
    void OnButton(ElementId id);
    void End(MessageBoxResult result);

    bool HasOneButton() const { return (flags_ & MB_TYPEMASK) == MB_OK; }

    const std::wstring title_;
    const std::wstring message_;
    const UINT flags_;
    const std::wstring linkText_;
    const std::wstring firstButtonText_;
    MessageBoxResult result_ = MessageBoxResult::Failed;

    ComPtr<IToviWindowPage> page_;
    ComPtr<IToviContainer> root_;
    // The box also shows in programs that have given the module no host.
    ComPtr<IToviLayoutBuilder> styleSource_;
    ToviUI::CResLoaderToviUI resources_;
    CToviUICaption caption_;
    CAtlAdviser adviser_;
};

MessageBoxResult CToviUIMsgBox::Run(HWND owner) {
    DoModal(IDD_MESSAGE_BOX, owner);
    return result_;
}

win::MessageResult CToviUIMsgBox::HandleMessage(UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // A box that nobody can see or answer would lock its owner.
        if (!win::AtBorder(false, [this] { return OnInitDialog(); })) {
            End(MessageBoxResult::Failed);
        }
        return TRUE;
    case WM_CLOSE:
        End(MessageBoxResult::Cancel);
        return 0;
    case WM_DESTROY:
        page_.Reset();
        return 0;
    default:
        return std::nullopt;
    }
}

LONG CToviUIMsgBox::OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef) {
    if (const auto id = DecodeCommand<ElementId>(message, wParam)) {
        OnButton(*id);
    }
    return 0;
}

bool CToviUIMsgBox::OnInitDialog() {
    ::SetWindowLongW(Handle(), GWL_STYLE, ::GetWindowLongW(Handle(), GWL_STYLE) | DS_CONTROL);
    if (!BuildPage()) {
        return false;
    }
    for (const ElementId id : kControls) {
        adviser_.AdviseChild(*this, root_, id);
    }
    win::CenterWindow(Handle());
    ArrangeControls();
    result_ = MessageBoxResult::Cancel;
    ::ShowWindow(Handle(), SW_SHOW);
    return true;
}

bool CToviUIMsgBox::BuildPage() {
    const std::wstring themeFolder = GetSuiteRootPath(settings::kDefaultThemeFolder);
    const std::wstring layout = themeFolder + LayoutFile();
    styleSource_ = CreateLayoutBuilderObject();
    page_ = BuildPageIntoWindow(layout, Handle());
    root_ = GetPageRoot(page_);
    if (!root_ || !caption_.Create(themeFolder, root_, *this)) {
        return false;
    }
    resources_.Load(layout);
    caption_.SetTitle(title_);
    caption_.Layout();
    if (!ArrangeMessage()) {
        return false;
    }
    FinishPage(page_);
    return true;
}

bool CToviUIMsgBox::ArrangeMessage() {
    ShowChildById(root_, ElementId::MessagePanel, true);
    const auto element = FindChildElement<IToviText>(root_, ElementId::Message);
    if (!element) {
        return false;
    }
    const std::wstring text = IsRichText(message_) ? message_ : InMessageFormat(message_);
    if (text.find(L"msgid") != text.npos || text.find(L"link") != text.npos) {
        adviser_.Advise(*this, element);
    }
    if (IsWindowsXpOr2003()) {
        OffsetElement(element, 0, ScaleForDpi(3));
    }
    SetElementIntProperty(element, ToviProperty::LineSpacing,
                          ScaleForDpi(IsWindowsXpOr2003() ? 8 : 1));

    RECT room = GetElementRect(element);
    room.bottom += kMessageRoomToGrow;
    PlaceTextElement(element, text, room);

    const RECT window = win::WindowRect(Handle());
    int width = win::Width(window);
    if (GetElementHeight(element) > ScaleForDpi(kTallestNarrowMessage)) {
        room.right += ScaleForDpi(kWideWindow) - width;
        width = ScaleForDpi(kWideWindow);
        Resize(width, win::Height(window));
        PlaceTextElement(element, text, room);
    }
    Resize(width, GetElementRect(element).bottom + ScaleForDpi(kRoomBelowMessage));
    return true;
}

void CToviUIMsgBox::ArrangeControls() {
    const auto measuringText = FindChildElement<IToviText>(root_, ElementId::MeasuringText);
    if (!measuringText) {
        return;
    }
    PlaceFirstButton(measuringText);
    SetUpButton(ElementId::FirstButton, firstButtonText_,
                HasOneButton() ? kGreenButton : kGrayButton);
    SetUpButton(ElementId::SecondButton, L"取消", kGrayButton);
    ShowChildById(root_, ElementId::FirstButton, !firstButtonText_.empty());
    ShowChildById(root_, ElementId::SecondButton, !HasOneButton());

    if (resources_.IsLoaded()) {
        SetChildImageById(root_, ElementId::Icon, resources_.GetImageName(IconName(flags_)));
    }

    const auto link = FindChildElement<IToviText>(root_, ElementId::Link);
    SetElementVisibleRedraw(link, !linkText_.empty());
    SetElementTextByType(link, linkText_);
    SetSizeToText(link, true);

    // The layout is shared with other parts of the suite, which have a use for these two.
    ShowChildById(root_, ElementId::Note, false);
    SetChildTextById(root_, ElementId::Note, L"");
    ShowChildById(root_, ElementId::CheckBox, false);
    SetChildTextById(root_, ElementId::CheckBox, L"不再提醒");
    ApplyChildStyle(styleSource_, root_, ElementId::CheckBox, L"checkbox_999999_9");
}

void CToviUIMsgBox::PlaceFirstButton(ElementRef measuringText) {
    const auto first = FindChildElement(root_, ElementId::FirstButton);
    const auto second = FindChildElement(root_, ElementId::SecondButton);
    if (!first || !second) {
        return;
    }
    RECT rect = GetElementRect(first);
    if (firstButtonText_.size() > kLongestUnmeasuredButtonText) {
        RECT room = GetElementRect(measuringText);
        room.right += ScaleForDpi(kMeasuringRoom);
        PlaceTextElement(measuringText, InMessageFormat(firstButtonText_), room);
        rect =
            win::WithWidth(rect, GetElementWidth(measuringText) + 2 * ScaleForDpi(kButtonPadding));
    }
    // A lone button takes the second one's place. A wide one grows leftwards, to stay in the box.
    const RECT beside = GetElementRect(second);
    const int left = HasOneButton() ? std::min(beside.left, beside.right - win::Width(rect))
                                    : beside.left - ScaleForDpi(kButtonGap) - win::Width(rect);
    SetElementRect(first, win::MovedTo(rect, left, rect.top));
}

void CToviUIMsgBox::SetUpButton(ElementId id, std::wstring_view text, const ButtonLook& look) {
    SetChildTextById(root_, id, text);
    if (resources_.IsLoaded()) {
        SetChildButtonImageById(root_, id, resources_.GetImage(look.picture));
    }
    ApplyChildStyle(styleSource_, root_, id, look.style);
}

void CToviUIMsgBox::Resize(int width, int height) {
    ::SetWindowPos(Handle(), nullptr, 0, 0, width, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CToviUIMsgBox::OnButton(ElementId id) {
    if (id == ElementId::CloseButton) {
        End(MessageBoxResult::Cancel);
    } else if (std::ranges::count(kControls, id) > 0) {
        End(static_cast<MessageBoxResult>(static_cast<int>(id) -
                                          static_cast<int>(ElementId::Message)));
    }
}

void CToviUIMsgBox::End(MessageBoxResult result) {
    result_ = result;
    ClosePage(page_);
    ::EndDialog(Handle(), static_cast<INT_PTR>(result));
}

}  // namespace

MessageBoxResult ShowMessageBox(HWND owner, std::wstring_view caption, std::wstring_view text,
                                UINT flags, std::wstring_view linkText,
                                std::wstring_view firstButtonText) {
    RegisterSuiteDialogClass();
    CToviUIMsgBox box(caption, text, flags, linkText, firstButtonText);
    return box.Run(owner ? owner : ::GetActiveWindow());
}

}  // namespace kitbay
