#pragma once

#include <optional>

#include <tovi/loader.h>

#include "canvas.h"
#include "mouse.h"
#include "win/window.h"

namespace tovi {

// A tree of elements in a window that belongs to somebody else. The window holds the page until
// the page is closed or the window destroyed.
class WindowPage final : public ComObject<IToviWindowPage, IToviWindow> {
public:
    // Takes the place of a page that the window has already. Empty for another thread's window.
    static ComPtr<WindowPage> Attach(HWND window, const LayoutPlan& plan);
    // Null unless the window is this thread's and shows a page.
    static WindowPage* Of(HWND window);

    WindowPage(HWND window, ComPtr<Element> root);

    // The element is about to leave the page.
    void Forget(const Element& element);

    STDMETHODIMP GetRoot(IToviElement** root) override;
    STDMETHODIMP Close() override;
    STDMETHODIMP Finish(int how) override;

    STDMETHODIMP_(HWND) GetHandle() override { return window_; }
    STDMETHODIMP Invalidate(const RECT* area) override;
    STDMETHODIMP Update() override;
    STDMETHODIMP SetFocusElement(IToviElement* element) override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR page);
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    win::MessageResult HandleInput(UINT message, WPARAM wParam, LPARAM lParam);
    void BeginMove();
    void FollowGrip(WPARAM buttons);
    void EndMove();
    POINT ToClient(POINT screenPoint) const;
    void FitRoot();
    void Paint(HDC target, const RECT& area);

    HWND window_;
    ComPtr<Element> root_;
    Mouse mouse_;
    // Where the cursor holds the window while its caption is dragged.
    std::optional<POINT> moveGrip_;
    Canvas canvas_;
    ComPtr<WindowPage> heldByWindow_;
};

}  // namespace tovi
