#include "catalog/tool_icons.h"

#include "core/module_state.h"
#include "win/path.h"

namespace kitbay {
namespace {

std::wstring InCatalogFolder(std::wstring_view name) {
    return win::JoinPath(Locator().GetConfigDir(), name);
}

std::wstring Resolve(const std::wstring& path, std::wstring (*fallback)()) {
    const std::wstring absolute = win::IsRelativePath(path) ? InCatalogFolder(path) : path;
    // The icon path of a tool that has none is the catalogue folder itself.
    return win::IsFile(absolute) ? absolute : fallback();
}

}  // namespace

std::wstring GetDefaultIconPath() {
    return InCatalogFolder(L"default.png");
}

std::wstring GetDefaultIconPath32() {
    return InCatalogFolder(L"default_32.png");
}

std::wstring ResolveIconPath(const std::wstring& path) {
    return Resolve(path, GetDefaultIconPath);
}

std::wstring ResolveIconPath32(const std::wstring& path) {
    return Resolve(path, GetDefaultIconPath32);
}

}  // namespace kitbay
