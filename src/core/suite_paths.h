// Where the suite lies, and paths relative to it.
#pragma once

#include <string>
#include <string_view>

namespace kitbay {

// The folder above this library's own.
std::wstring GetLibraryRoot();

// The suite's registered folder, else GetLibraryRoot. Decided once.
std::wstring GetSuiteDir();

// A path under the suite's root, which is looked for around this library first and in the registry
// second. Empty when there is no root.
std::wstring GetSuiteRootPath(std::wstring_view relativePath = {});

// A drive and a backslash, or a server's share.
bool IsFullToolPath(std::wstring_view path);
// A full path stands as it is, and one that begins with an environment variable is expanded. Any
// other is put under `base`.
std::wstring ResolveToolPath(const std::wstring& path, const std::wstring& base);

// A relative path is taken against the folder of the process's program. Empty stays empty.
std::wstring MakeAbsolutePath(const std::wstring& path);

}  // namespace kitbay
