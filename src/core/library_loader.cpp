#include "core/library_loader.h"

#include "core/file_trust.h"
#include "win/path.h"

namespace kitbay {
namespace {

win::UniqueModule Load(const std::wstring& path, DWORD searchFlags) {
    if (auto loaded = FindLoadedLibrary(path)) {
        return loaded;
    }
    const TrustedFile file(path);
    return win::UniqueModule(file ? ::LoadLibraryExW(file.Path().c_str(), nullptr, searchFlags)
                                  : nullptr);
}

// The search flags came to Windows together with AddDllDirectory; before it they are an error.
DWORD SystemFolderOnly() {
    static const bool supported = win::FindExport<void()>(L"kernel32.dll", "AddDllDirectory");
    return supported ? LOAD_LIBRARY_SEARCH_SYSTEM32 : 0;
}

}  // namespace

win::UniqueModule FindLoadedLibrary(const std::wstring& name) {
    HMODULE library = nullptr;
    const bool found = !name.empty() && ::GetModuleHandleExW(0, name.c_str(), &library);
    return win::UniqueModule(found ? library : nullptr);
}

win::UniqueModule LoadTrustedLibrary(const std::wstring& path) {
    return Load(path, 0);
}

win::UniqueModule SafeLoadLibrary(const std::wstring& path) {
    return Load(path, SystemFolderOnly());
}

win::UniqueModule LoadSiblingLibrary(const std::wstring& path) {
    auto loaded = FindLoadedLibrary(win::FileName(path));
    return loaded ? std::move(loaded) : SafeLoadLibrary(path);
}

}  // namespace kitbay
