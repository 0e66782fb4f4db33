#include <tovi/engine.h>
#include <tovi/loader.h>

#include "com_object.h"
#include "dispatcher.h"
#include "display.h"
#include "element.h"
#include "font.h"
#include "loaders.h"
#include "picture.h"
#include "win/border.h"
#include "window_page.h"
#include "xml_document.h"

namespace tovi {
namespace {

using Maker = ComPtr<IUnknown>();

constexpr std::pair<CLSID, Maker*> kClasses[] = {
    {kPageLoaderClass, MakePageLoader},
    {kLayoutBuilderClass, MakeLayoutBuilder},
    {kResLoaderClass, MakeResLoader},
};

class ClassFactory final : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(Maker* make) : make_(make) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        return outer ? CLASS_E_NOAGGREGATION
                     : Guarded([&] { return make_()->QueryInterface(iid, object); });
    }

    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    Maker* make_;
};

}  // namespace

extern "C" {

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** factory) {
    if (!factory) {
        return E_POINTER;
    }
    *factory = nullptr;
    for (const auto& entry : kClasses) {
        if (entry.first == clsid) {
            return Guarded(
                [&] { return Make<ClassFactory>(entry.second)->QueryInterface(iid, factory); });
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

int WINAPI scale(int length) {
    return Scale(length);
}

HRESULT WINAPI CreateXMLDOMDocument(IToviXmlDocument** document) {
    return Answer(document, [] { return MakeXmlDocument().Detach(); });
}

IMainThreadClub* WINAPI GetMainThreadClub() {
    return win::AtBorder(nullptr, [] { return &MainThreadClub(); });
}

IPerformanceEvaluation* WINAPI GetPerformanceEvaluation() {
    return &PerformanceEvaluation();
}

int WINAPI GetLiveElementCount() {
    return Element::LiveCount();
}

void WINAPI GetKeptForReuse(tovi::KeptForReuse* kept) {
    if (kept) {
        *kept = {};
        kept->elementPoolBytes = Element::PoolBytes();
        PictureFile::CountKept(*kept);
        kept->fonts = Font::Count();
    }
}

HRESULT WINAPI GetWindowRoot(HWND window, IToviElement** root) {
    WindowPage* const page = WindowPage::Of(window);
    return page ? page->GetRoot(root) : AnswerObject(root, nullptr);
}

}  // extern "C"

}  // namespace tovi
