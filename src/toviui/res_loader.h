// The named strings and pictures of a layout file.
#pragma once

#include <string>
#include <string_view>

#include <tovi/loader.h>

#include "toviui/engine_objects.h"

namespace kitbay {

// Fills an empty cell from the file. After a failure it stays empty, so a later call tries again.
bool EnsureResLoader(const std::wstring& layoutPath, ComPtr<IToviResLoader>& cell);
ComPtr<IToviPicture> GetResImage(win::ComRef<IToviResLoader> loader, std::wstring_view name);
std::wstring GetResString(win::ComRef<IToviResLoader> loader, std::wstring_view name);

namespace ToviUI {

// One engine resource loader, for the module's own windows. Except for GetString, the queries need
// a loaded file and throw std::system_error with E_POINTER without one.
class CResLoaderToviUI {
public:
    // Replaces what is held, also when it fails.
    bool Load(const std::wstring& path);
    bool LoadFrom(EngineObjectSource source, const std::wstring& path);
    bool IsLoaded() const { return loader_.Get() != nullptr; }

    std::wstring GetString(std::wstring_view name) const;
    std::wstring QueryString(std::wstring_view name) const;
    ComPtr<IToviPicture> GetImage(std::wstring_view name) const;
    // The path to give to an image element.
    std::wstring GetImageName(std::wstring_view name) const;
    HRESULT SubmitName(std::wstring_view name) const;
    std::wstring QueryCurrent() const;
    std::wstring QueryById(LONG value) const;
    ComPtr<IUnknown> QueryObject(LONG value, std::wstring_view text) const;
    HRESULT SubmitValue(LONG value) const;

private:
    IToviResLoader& Loader() const;

    ComPtr<IToviResLoader> loader_;
};

}  // namespace ToviUI
}  // namespace kitbay
