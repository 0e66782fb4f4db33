#include "toviui/caption.h"

#include "core/editions.h"
#include "core/file_versions.h"
#include "core/settings.h"
#include "core/system_info.h"
#include "toviui/elements.h"
#include "toviui/layout.h"
#include "toviui/product_name.h"
#include "win/path.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    Icon = 102,
    Title = 103,
    CloseButton = CToviUICaption::kCloseButtonId,
    MaximizeButton = 105,
    MinimizeButton = 106,
    SkinButton = 107,
    FeedbackButton = 108,
    MenuButton = 109,
    LinkText = 111,
};

struct PartElement {
    CToviUICaption::Part part;
    ElementId id;
};

constexpr PartElement kParts[] = {
    {CToviUICaption::kMaximizeButton, ElementId::MaximizeButton},
    {CToviUICaption::kMinimizeButton, ElementId::MinimizeButton},
    {CToviUICaption::kMenuButton, ElementId::MenuButton},
    {CToviUICaption::kSkinButton, ElementId::SkinButton},
    {CToviUICaption::kFeedbackButton, ElementId::FeedbackButton},
    {CToviUICaption::kLinkText, ElementId::LinkText},
    {CToviUICaption::kTitle, ElementId::Title},
    {CToviUICaption::kIcon, ElementId::Icon},
};

// From the close button leftwards.
constexpr ElementId kOptionalButtons[] = {ElementId::MaximizeButton, ElementId::MinimizeButton,
                                          ElementId::MenuButton, ElementId::SkinButton,
                                          ElementId::FeedbackButton};

constexpr wchar_t kLayoutFile[] = LR"(Common\Xml\ColorbkCaption.xml)";

// Design pixels.
constexpr int kHeight = 32;
constexpr int kButtonStep = 24;
constexpr int kLinkStep = 28;
constexpr int kLinkRoom = 100;
constexpr int kTitleRoom = 300;

bool IsCaptionThemeCurrent(const std::wstring& themeFile) {
    return win::PathExists(themeFile) &&
           CompareVersion(GetSkinFileVersion(themeFile), settings::kCaptionThemeVersion) >= 0;
}

// Answers the place of the leftmost button.
RECT PlaceButtons(ElementRef root, RECT place) {
    for (const ElementId id : kOptionalButtons) {
        if (const auto button = FindChildElement(root, id); IsElementVisible(button)) {
            place = win::Offset(place, -ScaleForDpi(kButtonStep), 0);
            SetElementRect(button, place);
        }
    }
    return place;
}

void PlaceLink(ElementRef link, const RECT& leftmostButton) {
    if (!IsElementVisible(link)) {
        return;
    }
    const RECT place = win::Offset(leftmostButton, -ScaleForDpi(kLinkStep), 0);
    SetSizeToText(link, false);
    RECT rect = GetElementRect(link);
    rect.left = place.left - ScaleForDpi(kLinkRoom);
    rect.right = place.right;
    SetElementRect(link, rect);
    SetSizeToText(link, true);
    rect.left = rect.right - GetElementWidth(link);
    SetElementRect(link, rect);
}

void PlaceTitle(ElementRef title, ElementRef icon) {
    RECT rect = GetElementRect(title);
    if (icon && !IsElementVisible(icon)) {
        rect.left = GetElementRect(icon).left;
    }
    const int nudge = IsWindowsXP() ? ScaleForDpi(1) : 0;
    SetElementRect(title, win::Offset(win::WithWidth(rect, ScaleForDpi(kTitleRoom)), nudge, nudge));
    SetSizeToText(title, true);
}

}  // namespace

bool CToviUICaption::Create(const std::wstring& themeFolder, ElementRef pageRoot,
                            IDispEventBase& sink) {
    if (!IsCaptionThemeCurrent(win::JoinPath(themeFolder, L"theme.xml"))) {
        return false;
    }
    root_ = BuildLayoutWithResources(themeFolder, kLayoutFile, pageRoot, resources_);
    if (!root_) {
        return false;
    }
    SetElementRect(root_, win::WithHeight(GetElementRect(pageRoot), ScaleForDpi(kHeight)));
    LayoutChildren(root_);

    adviser_.AdviseChild(sink, root_, ElementId::Icon, Depth::DirectChildren);
    adviser_.AdviseChild(sink, root_, ElementId::Title, Depth::DirectChildren);
    adviser_.AdviseChild(sink, root_, ElementId::LinkText);
    for (const ElementId id : kOptionalButtons) {
        adviser_.AdviseChild(sink, root_, id);
    }
    adviser_.AdviseChild(sink, root_, ElementId::CloseButton);

    if (IsCompatHostNewUi()) {
        SetTitle(settings::kProductName);
    }
    return true;
}

void CToviUICaption::SetTitle(std::wstring_view title) {
    const bool replaced = IsSuiteProductName(title) && IsCompatHostNewUi();
    SetChildTextById(root_, ElementId::Title,
                     replaced ? GetCaptionProductName(GetHostProductTypeCached()) : title);
}

void CToviUICaption::SetTitleStyle(win::ComRef<IToviTextStyle> style) {
    SetElementStyle(FindChildElement<IToviText>(root_, ElementId::Title), style);
}

void CToviUICaption::SetParts(DWORD show, DWORD hide) {
    for (const auto& [part, id] : kParts) {
        if ((show | hide) & part) {
            ShowChildById(root_, id, !(hide & part));
        }
    }
}

void CToviUICaption::Layout() {
    if (const auto close = FindChildElement(root_, ElementId::CloseButton)) {
        const RECT leftmost = PlaceButtons(root_, GetElementRect(close));
        PlaceLink(FindChildElement(root_, ElementId::LinkText), leftmost);
    }
    PlaceTitle(FindChildElement(root_, ElementId::Title), FindChildElement(root_, ElementId::Icon));
    RedrawElement(root_);
}

}  // namespace kitbay
