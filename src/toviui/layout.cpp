#include "toviui/layout.h"

#include "core/module_state.h"
#include "toviui/element_tree.h"
#include "toviui/engine_objects.h"
#include "toviui/host_theme.h"
#include "win/handle.h"
#include "win/path.h"
#include "win/strings.h"

namespace kitbay {
namespace {

std::wstring ResolveAgainst(const std::wstring& folder, const std::wstring& path) {
    return win::IsRelativePath(path) ? win::JoinPath(folder, path) : path;
}

}  // namespace

bool FileExists(const std::wstring& path) {
    const auto file = win::AdoptHandle(::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file || ::GetLastError() == ERROR_ACCESS_DENIED;
}

bool IsUsableLayoutPath(const std::wstring& path) {
    return win::FindNoCase(path, L"\\THEMES\\") != path.npos || FileExists(path);
}

ComPtr<IToviContainer> BuildLayoutUnder(const std::wstring& path, ElementRef parent) {
    const auto place = win::Query<IToviLayoutHost>(parent);
    const auto loader = CreatePageLoaderObject();
    ComPtr<IToviElement> root;
    if (place && loader) {
        loader->BuildUnder(win::Bstr(path).Get(), place.Get(), TRUE, root.GetAddressOf());
    }
    auto container = win::Query<IToviContainer>(root);
    if (!container) {
        RemoveFromParent(root);
    }
    return container;
}

ComPtr<IToviContainer> LoadLayoutUnder(const std::wstring& path, ElementRef parent) {
    const std::wstring fullPath = ResolveAgainst(GetHostThemeFolder(), path);
    if (!ModuleState::Instance().Host() || !IsUsableLayoutPath(fullPath)) {
        return nullptr;
    }
    // The engine's styles are sure to be there only while a builder lives.
    const auto builder = CreateLayoutBuilderObject();
    return BuildLayoutUnder(fullPath, parent);
}

ComPtr<IToviContainer> BuildLayoutWithResources(const std::wstring& folder,
                                                const std::wstring& fileName, ElementRef parent,
                                                ToviUI::CResLoaderToviUI& resources) {
    const std::wstring path = ResolveAgainst(folder, fileName);
    if (!parent || !IsUsableLayoutPath(path)) {
        return nullptr;
    }
    resources.Load(path);
    return BuildLayoutUnder(path, parent);
}

ComPtr<IToviWindowPage> BuildPageIntoWindow(const std::wstring& path, HWND window, HWND owner) {
    ComPtr<IToviWindowPage> page;
    if (const auto loader = CreatePageLoaderObject()) {
        loader->BuildIntoWindow(win::Bstr(path).Get(), window, owner, page.GetAddressOf());
    }
    return page;
}

ComPtr<IToviWindowPage> CreatePageOnWindow(HWND window, const std::wstring& path) {
    const std::wstring fullPath = GetHostThemeFolder() + path;
    if (!::IsWindow(window) || !IsUsableLayoutPath(fullPath)) {
        return nullptr;
    }
    return BuildPageIntoWindow(fullPath, window);
}

ComPtr<IToviContainer> GetPageRoot(win::ComRef<IToviWindowPage> page) {
    ComPtr<IToviElement> root;
    if (page) {
        page->GetRoot(root.GetAddressOf());
    }
    return win::Query<IToviContainer>(root);
}

void FinishPage(win::ComRef<IToviWindowPage> page) {
    if (page) {
        page->Finish(tovi::kFinishLayoutAndPaint);
    }
}

void ClosePage(win::ComRef<IToviWindowPage> page) {
    if (page) {
        page->Close();
    }
}

}  // namespace kitbay
