// Paths as text, and what the file system says about them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace win {

// The path without its last name and the backslash before it; empty when it has no backslash.
std::wstring ParentFolder(std::wstring_view path);
std::wstring FileName(std::wstring_view path);
// The two with exactly one backslash between them.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);
// Also true for an empty path.
bool IsRelativePath(const std::wstring& path);
// The absolute path without "." and ".."; empty on failure.
std::wstring FullPath(const std::wstring& path);
// Whether the path, made absolute, lies below the folder; ignores case. "C:\Suite2\a.exe" and
// "C:\Suite\..\a.exe" do not lie below "C:\Suite".
bool IsInFolder(const std::wstring& path, const std::wstring& folder);
std::wstring ExpandEnvironment(const std::wstring& text);

// True for a file and for a folder.
bool PathExists(const std::wstring& path);
bool IsFile(const std::wstring& path);
bool IsFolder(const std::wstring& path);
// The names in a folder that match a wildcard pattern, in the file system's order.
std::vector<std::wstring> ListFolder(const std::wstring& folder, std::wstring_view pattern = L"*");

}  // namespace win
