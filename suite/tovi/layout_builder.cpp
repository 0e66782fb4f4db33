#include <tovi/loader.h>

#include "element.h"
#include "loaders.h"
#include "theme.h"

namespace tovi {
namespace {

constexpr std::pair<CLSID, ToviControlType> kElementClasses[] = {
    {kContainerClass, ToviControlType::Container},
    {kTextClass, ToviControlType::Text},
    {kImageClass, ToviControlType::Image},
};

// The COM face of the process's theme.
class ThemeObject final : public ComObject<IToviTheme, IToviStyleManager, IToviResourceRegistry> {
public:
    STDMETHODIMP GetFolder(BSTR* folder) override {
        return Answer(folder, [] { return win::Bstr(Theme::Instance().Folder()).Detach(); });
    }

    STDMETHODIMP SetFolder(BSTR folder) override {
        const std::wstring_view path = win::BstrView(folder);
        return path.empty() ? E_INVALIDARG : Guarded([&] { Theme::Instance().SetFolder(path); });
    }

    // A layout finds its resources from its own file, wherever that lies.
    STDMETHODIMP AttachResources(HWND, IToviResLoader*) override { return S_OK; }

    STDMETHODIMP FindStyle(ToviControlType type, BSTR name, IToviStyle** style) override {
        return Answer(style, [&] {
            return ComPtr<Style>(&Theme::Instance().RequireStyle(type, win::BstrView(name)))
                .Detach();
        });
    }

    STDMETHODIMP CreateOrFindStyle(REFIID iid, ToviControlType type, BSTR name,
                                   void** style) override {
        return Guarded([&] {
            return Theme::Instance()
                .CreateOrFindStyle(type, win::BstrView(name))
                .QueryInterface(iid, style);
        });
    }

    STDMETHODIMP RegisterThemeXml(BSTR path) override {
        return Guarded([&] {
            Theme& theme = Theme::Instance();
            theme.Register(theme.Resolve(win::BstrView(path)));
        });
    }

    STDMETHODIMP RegisterThemeUi(BSTR path) override { return RegisterThemeXml(path); }
};

class LayoutBuilder final : public ComObject<IToviLayoutBuilder> {
public:
    STDMETHODIMP CreateElement(REFCLSID clsid, REFIID iid, BSTR styleName,
                               void** element) override {
        if (!element) {
            return E_POINTER;
        }
        *element = nullptr;
        const auto* const found = std::ranges::find_if(
            kElementClasses, [&](const auto& entry) { return entry.first == clsid; });
        if (found == std::end(kElementClasses)) {
            return CLASS_E_CLASSNOTAVAILABLE;
        }
        return Guarded([&] {
            Style& style = Theme::Instance().RequireStyle(found->second, win::BstrView(styleName));
            const auto made = Element::Build(Blueprint::Of(style), {});
            // Its maker will place it, and it is to stay as placed.
            made->Interface()->SetAnchors(kAnchorLeft | kAnchorTop);
            return made->QueryInterface(iid, element);
        });
    }

    STDMETHODIMP GetTheme(IToviTheme** theme) override {
        return Answer(theme, [] { return Make<ThemeObject>().Detach(); });
    }

    STDMETHODIMP GetResources(IUnknown** resources) override {
        return Answer(resources,
                      [] { return static_cast<IToviTheme*>(Make<ThemeObject>().Detach()); });
    }

private:
    void* FindInterface(REFIID iid) override {
        return iid == __uuidof(IToviHost) ? static_cast<IToviHost*>(this)
                                          : ComObject::FindInterface(iid);
    }
};

}  // namespace

ComPtr<IUnknown> MakeLayoutBuilder() {
    return Make<LayoutBuilder>();
}

}  // namespace tovi
