#include "search/kitbay_search.h"

#include "toviui/elements.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    EditHost = 2222,
    ClearButton = 2223,
};

// The index is built once the page has appeared, unless the user is typing by then.
constexpr UINT kIndexDelayMs = 1000;

}  // namespace

void CKitbaySearch::Attach(ElementRef searchArea) {
    if (!searchArea || win::IsSameObject(searchArea, searchArea_)) {
        return;
    }
    searchArea_ = searchArea.Get();
    clearButton_ = FindChildElement<IToviButton>(searchArea_, ElementId::ClearButton);
    editHost_ = FindChildElement<IToviText>(searchArea_, ElementId::EditHost);
    CreateEditWindows();
    indexDelay_.Start(kIndexDelayMs, [this] {
        indexDelay_.Stop();
        edit_.BuildIndex();
    });

    adviser_.UnadviseAll();
    adviser_.Advise(*this, clearButton_);
    adviser_.Advise(*this, editHost_);
    EditEventHub::Instance().Register(EditEventId::TextChanged, *this);
}

void CKitbaySearch::CreateEditWindows() {
    if (const HWND window = GetElementWindow(editHost_)) {
        edit_.Create(window, editHost_);
        Reposition();
    }
}

void CKitbaySearch::Reposition() {
    if (editHost_) {
        edit_.SetEditRect(GetElementRect(editHost_));
    }
}

void CKitbaySearch::HideAndClear() {
    if (const auto window = GetOwnerWindow(searchArea_)) {
        ::SetFocus(window->GetHandle());
        window->SetFocusElement(nullptr);
    }
    edit_.MoveOffscreen();
    edit_.ClearText();
}

LONG CKitbaySearch::OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef) {
    const auto clicked = DecodeCommand<ElementId>(message, wParam);
    if (clicked == ElementId::ClearButton) {
        EditEventHub::Instance().Fire(EditEventId::ClearBox);
        // The press took the focus to the page, and the user goes on typing in the box.
        edit_.ShowAndFocus();
    } else if (clicked == ElementId::EditHost) {
        edit_.ShowAndFocus();
    }
    return 0;
}

void CKitbaySearch::OnEvent(EditEventId id, const EditEventArgument& argument) {
    if (id != EditEventId::TextChanged) {
        return;
    }
    if (const bool hasText = std::get<bool>(argument); hasText != IsElementVisible(clearButton_)) {
        SetElementVisibleRedraw(clearButton_, hasText);
    }
}

}  // namespace kitbay
