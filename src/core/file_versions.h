// The versions of the suite's files. Each reader answers an empty text when it finds none.
#pragma once

#include <string>

namespace kitbay {

// -1, 0 or 1 for texts of the form "15.0.0.1001". Missing and unreadable parts count as 0.
int CompareVersion(const std::wstring& a, const std::wstring& b);

// From a binary's version resource.
std::wstring GetFileVersionString(const std::wstring& path);

enum class IniFallback { No, Yes };

// What the suite's updater has recorded for a file name, in the registry or else in its ini file.
std::wstring GetUpdaterRecordedVersion(const std::wstring& fileName, IniFallback fallback);

// Of a theme or layout file: the updater's record, else the marker at the file's end, else the
// updater's ini file.
std::wstring GetSkinFileVersion(const std::wstring& path);

// Of any file: the updater's record, else what the file says, by its extension.
std::wstring GetVersionOfFile(const std::wstring& path);

// GetSkinFileVersion of a tool's file, if that exists. The path is relative to GetSuiteDir.
std::wstring GetInstalledSkinVersion(const std::wstring& path);

// False also when the file is missing or has no version.
bool IsFileVersionOlder(const std::wstring& path, const std::wstring& version);

}  // namespace kitbay
