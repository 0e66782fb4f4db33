#include "toviui/res_loader.h"

#include <system_error>

#include "toviui/layout.h"

namespace kitbay {
namespace {

ComPtr<IToviResLoader> OpenResLoader(EngineObjectSource source, const std::wstring& path) {
    auto loader = CreateResLoaderObject(source);
    if (!loader || FAILED(loader->Load(0, win::Bstr(path).Get()))) {
        return nullptr;
    }
    return loader;
}

}  // namespace

bool EnsureResLoader(const std::wstring& layoutPath, ComPtr<IToviResLoader>& cell) {
    if (!cell && IsUsableLayoutPath(layoutPath)) {
        cell = OpenResLoader(MakeEngineObjectSource(), layoutPath);
    }
    return cell.Get() != nullptr;
}

ComPtr<IToviPicture> GetResImage(win::ComRef<IToviResLoader> loader, std::wstring_view name) {
    ComPtr<IToviPicture> picture;
    if (loader) {
        loader->GetImage(win::Bstr(name).Get(), picture.GetAddressOf());
    }
    return picture;
}

std::wstring GetResString(win::ComRef<IToviResLoader> loader, std::wstring_view name) {
    win::Bstr text;
    if (loader) {
        loader->GetString(win::Bstr(name).Get(), text.Put());
    }
    return text.ToString();
}

namespace ToviUI {

bool CResLoaderToviUI::Load(const std::wstring& path) {
    return LoadFrom(MakeEngineObjectSource(), path);
}

bool CResLoaderToviUI::LoadFrom(EngineObjectSource source, const std::wstring& path) {
    loader_ = OpenResLoader(source, path);
    return IsLoaded();
}

std::wstring CResLoaderToviUI::GetString(std::wstring_view name) const {
    return GetResString(loader_, name);
}

std::wstring CResLoaderToviUI::QueryString(std::wstring_view name) const {
    win::Bstr text;
    Loader().QueryString(win::Bstr(name).Get(), text.Put());
    return text.ToString();
}

ComPtr<IToviPicture> CResLoaderToviUI::GetImage(std::wstring_view name) const {
    return GetResImage(&Loader(), name);
}

std::wstring CResLoaderToviUI::GetImageName(std::wstring_view name) const {
    win::Bstr path;
    Loader().GetImageName(win::Bstr(name).Get(), path.Put());
    return path.ToString();
}

HRESULT CResLoaderToviUI::SubmitName(std::wstring_view name) const {
    return Loader().SubmitName(win::Bstr(name).Get());
}

std::wstring CResLoaderToviUI::QueryCurrent() const {
    win::Bstr text;
    Loader().QueryCurrent(text.Put());
    return text.ToString();
}

std::wstring CResLoaderToviUI::QueryById(LONG value) const {
    win::Bstr text;
    Loader().QueryById(value, text.Put());
    return text.ToString();
}

ComPtr<IUnknown> CResLoaderToviUI::QueryObject(LONG value, std::wstring_view text) const {
    ComPtr<IUnknown> object;
    Loader().QueryObject(value, win::Bstr(text).Get(), object.GetAddressOf());
    return object;
}

HRESULT CResLoaderToviUI::SubmitValue(LONG value) const {
    return Loader().SubmitValue(value);
}

IToviResLoader& CResLoaderToviUI::Loader() const {
    if (!loader_) {
        throw std::system_error(E_POINTER, std::system_category(), "no resources are loaded");
    }
    return *loader_.Get();
}

}  // namespace ToviUI
}  // namespace kitbay
