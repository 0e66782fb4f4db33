#include "core/suite_paths.h"

#include "core/cached_text.h"
#include "core/settings.h"
#include "core/suite_registry.h"
#include "win/immortal.h"
#include "win/library.h"
#include "win/path.h"

namespace kitbay {
namespace {

std::wstring FolderAboveOwn(HMODULE module) {
    return win::ParentFolder(win::ParentFolder(win::ModulePath(module)));
}

std::wstring FindSuiteRoot() {
    if (std::wstring root = GetLibraryRoot(); win::IsFolder(root)) {
        return root;
    }
    if (std::wstring root = ReadAppFolder(settings::kSuiteApp); !root.empty()) {
        return root;
    }
    const HMODULE mainProgram = ::GetModuleHandleW(settings::kMainProgram);
    return mainProgram ? FolderAboveOwn(mainProgram) : std::wstring();
}

}  // namespace

// "D:x.exe" leans on the drive's current folder, which a catalogue cannot mean.
bool IsFullToolPath(std::wstring_view path) {
    const wchar_t drive = path.empty() ? L'\0' : path[0];
    const bool onDrive = ((drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z')) &&
                         path.substr(1).starts_with(L":\\");
    return onDrive || path.starts_with(L"\\\\");
}

std::wstring GetLibraryRoot() {
    return FolderAboveOwn(win::ThisModule());
}

std::wstring GetSuiteDir() {
    static const win::Immortal<CachedText> folder;
    return folder->Get([] {
        const std::wstring registered = ReadAppFolder(settings::kSuiteApp);
        return registered.empty() ? GetLibraryRoot() : registered;
    });
}

std::wstring GetSuiteRootPath(std::wstring_view relativePath) {
    const std::wstring root = FindSuiteRoot();
    return root.empty() || relativePath.empty() ? root : win::JoinPath(root, relativePath);
}

std::wstring ResolveToolPath(const std::wstring& path, const std::wstring& base) {
    if (IsFullToolPath(path)) {
        return path;
    }
    if (path.starts_with(L'%')) {
        std::wstring expanded = win::ExpandEnvironment(path);
        if (!expanded.empty() && expanded != path) {
            return expanded;
        }
    }
    return base + L'\\' + path;
}

std::wstring MakeAbsolutePath(const std::wstring& path) {
    if (path.empty() || !win::IsRelativePath(path)) {
        return path;
    }
    return win::FullPath(win::JoinPath(win::ParentFolder(win::ModulePath(nullptr)), path));
}

}  // namespace kitbay
