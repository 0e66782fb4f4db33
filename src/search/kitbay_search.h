#pragma once

#include "core/dispatch.h"
#include "search/edit_event_hub.h"
#include "search/search_edit.h"
#include "toviui/adviser.h"

namespace kitbay {

// The search box of the catalogue page: keeps the edit control over its place in the layout, and
// serves the clear button. The event hub never lets go of it, so it must last as long as the
// process.
class CKitbaySearch final : public IDispEventBase, public IEditEvent {
public:
    // Moves the box into this search area; a page that is built anew has a new one.
    void Attach(ElementRef searchArea);
    // Follows the edit's place after the layout has changed.
    void Reposition();
    void HideAndClear();

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;
    using IDispEventBase::OnEvent;
    void OnEvent(EditEventId id, const EditEventArgument& argument) override;

private:
    void CreateEditWindows();

    ComPtr<IToviElement> searchArea_;
    ComPtr<IToviButton> clearButton_;
    ComPtr<IToviText> editHost_;
    CSearchEdit edit_;
    DispatcherTimer indexDelay_;
    CAtlAdviser adviser_;
};

}  // namespace kitbay
