#include "engine.h"

#include <tovi/engine.h>

#include "suite_files.h"
#include "win/library.h"

namespace havrel {
namespace {

std::wstring ThemePath(std::wstring_view relative = {}) {
    return SuitePath(LR"(Config\newui\themes\default\)").append(relative);
}

template <class T>
win::ComPtr<T> CreateObject(HMODULE engine, REFCLSID clsid) {
    auto* const getFactory = win::FindExport<tovi::GetClassObjectProc>(engine, "DllGetClassObject");
    win::ComPtr<IClassFactory> factory;
    win::ComPtr<T> object;
    if (getFactory && SUCCEEDED(getFactory(clsid, IID_PPV_ARGS(factory.GetAddressOf())))) {
        factory->CreateInstance(nullptr, IID_PPV_ARGS(object.GetAddressOf()));
    }
    return object;
}

}  // namespace

bool Engine::Load() {
    const HMODULE engine = LoadSuiteLibrary(tovi::kLibraryName);
    auto* const getClub = win::FindExport<tovi::GetMainThreadClubProc>(engine, "GetMainThreadClub");
    host_ = CreateObject<IToviLayoutBuilder>(engine, tovi::kLayoutBuilderClass);
    loader_ = CreateObject<IToviPageLoader>(engine, tovi::kPageLoaderClass);

    win::ComPtr<IToviTheme> theme;
    win::ComPtr<IUnknown> resources;
    if (!getClub || !host_ || !loader_ || FAILED(host_->GetTheme(theme.GetAddressOf())) ||
        FAILED(host_->GetResources(resources.GetAddressOf()))) {
        return false;
    }
    getClub()->Start();
    theme->SetFolder(win::Bstr(ThemePath()).Get());
    const auto registry = win::Query<IToviResourceRegistry>(resources);
    const win::Bstr ownStyles(ThemePath(LR"(Host\host_theme.xml)"));
    return registry && SUCCEEDED(registry->RegisterThemeXml(ownStyles.Get()));
}

win::ComPtr<IToviWindowPage> Engine::BuildInto(HWND window, std::wstring_view layout) const {
    win::ComPtr<IToviWindowPage> page;
    loader_->BuildIntoWindow(win::Bstr(ThemePath(layout)).Get(), window, nullptr,
                             page.GetAddressOf());
    return page;
}

}  // namespace havrel
