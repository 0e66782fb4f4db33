/*
 * Builds element trees from layout files, either as the page of a window or under an element that
 * already exists. Both ways resolve the path through the theme, open the plan and pass the result
 * out through Answer.
 */
#include "loaders.h"
#include "theme.h"
#include "window_page.h"

namespace tovi {
namespace {

std::shared_ptr<const LayoutPlan> OpenPlan(BSTR path) {
    return LayoutPlan::Open(Theme::Instance().Resolve(win::BstrView(path)));
}

class PageLoader final : public ComObject<IToviPageLoader> {
public:
    STDMETHODIMP BuildIntoWindow(BSTR path, HWND window, HWND, IToviWindowPage** page) override {
        const HRESULT result =
            Answer(page, [&] { return WindowPage::Attach(window, *OpenPlan(path)).Detach(); });
        // An attachment that succeeds without yielding a page is reported as a bad argument.
        return SUCCEEDED(result) && !*page ? E_INVALIDARG : result;
    }

    STDMETHODIMP BuildUnder(BSTR path, IToviLayoutHost* parent, BOOL show,
                            IToviElement** root) override {
        Element* const host = Element::From(parent);
        if (!host) {
            return AnswerObject(root, nullptr, E_INVALIDARG);
        }
        return Answer(root, [&] {
            // The root is built to the host's size, styled and settled before Adopt, so an
            // exception up to that point leaves the host's tree as it was.
            const auto built = Element::Build(OpenPlan(path)->root, SizeOf(host->Bounds()));
            built->Interface()->ModifyStyle(0, show ? 0 : kStyleVisible);
            built->Settle();
            host->Adopt(*built.Get());
            // Detach hands this reference over to the caller.
            return ComPtr<IToviElement>(built->Interface()).Detach();
        });
    }
};

}  // namespace

ComPtr<IUnknown> MakePageLoader() {
    return Make<PageLoader>();
}

}  // namespace tovi
