#include "win/path.h"

#include <shlwapi.h>

#include "win/handle.h"
#include "win/strings.h"

namespace win {
namespace {

// Calls a function that fills a buffer or says how many characters it needs.
template <class Fill>
std::wstring ReadSizedText(Fill fill) {
    std::wstring text(fill(nullptr, 0), L'\0');
    const DWORD length = fill(text.data(), static_cast<DWORD>(text.size()));
    text.resize(length <= text.size() ? TextOfField(text).size() : 0);
    return text;
}

}  // namespace

std::wstring ParentFolder(std::wstring_view path) {
    const size_t at = path.rfind(L'\\');
    return std::wstring(path.substr(0, at == path.npos ? 0 : at));
}

std::wstring FileName(std::wstring_view path) {
    return std::wstring(path.substr(path.rfind(L'\\') + 1));
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
    if (folder.ends_with(L'\\')) {
        folder.remove_suffix(1);
    }
    if (name.starts_with(L'\\')) {
        name.remove_prefix(1);
    }
    return std::wstring(folder).append(L"\\").append(name);
}

bool IsRelativePath(const std::wstring& path) {
    return ::PathIsRelativeW(path.c_str());
}

std::wstring FullPath(const std::wstring& path) {
    return ReadSizedText([&](wchar_t* buffer, DWORD size) {
        return ::GetFullPathNameW(path.c_str(), size, buffer, nullptr);
    });
}

bool IsInFolder(const std::wstring& path, const std::wstring& folder) {
    if (path.empty() || folder.empty()) {
        return false;
    }
    std::wstring base = FullPath(folder);
    while (base.ends_with(L'\\')) {
        base.pop_back();
    }
    const std::wstring full = FullPath(path);
    // The file system folds case by its own table, not by the user's locale.
    return !base.empty() && full.size() > base.size() + 1 && full[base.size()] == L'\\' &&
           ::CompareStringOrdinal(full.c_str(), static_cast<int>(base.size()), base.c_str(),
                                  static_cast<int>(base.size()), TRUE) == CSTR_EQUAL;
}

std::wstring ExpandEnvironment(const std::wstring& text) {
    return ReadSizedText([&](wchar_t* buffer, DWORD size) {
        return ::ExpandEnvironmentStringsW(text.c_str(), buffer, size);
    });
}

bool PathExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::wstring> ListFolder(const std::wstring& folder, std::wstring_view pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const auto search = AdoptHandle<Unique<HANDLE, ::FindClose>>(
        ::FindFirstFileW(JoinPath(folder, pattern).c_str(), &found));
    for (bool more = search != nullptr; more; more = ::FindNextFileW(search.get(), &found)) {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.emplace_back(name);
        }
    }
    return names;
}

}  // namespace win
