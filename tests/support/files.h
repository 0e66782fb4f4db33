// The folders that a test process is given, and files in them. What cannot be done throws, which
// fails the case.
#pragma once

#include <string>
#include <string_view>

namespace test {

// This process's own copy of the staged suite, which it may change at will.
std::wstring SuiteFolder();
std::wstring SuitePath(std::wstring_view relative);
// A file in this process's own copy of what tests/fixtures builds, such as L"signed\\probe.dll".
std::wstring FixturePath(std::wstring_view relative);
// A file in the folder that is build/screenshots outside Wine.
std::wstring ScreenshotPath(std::wstring_view name);

std::string ReadBytes(const std::wstring& path);
// A UTF-16 file, without its byte order mark if it has one.
std::wstring ReadUtf16(const std::wstring& path);

// These make missing folders and replace an existing file.
void WriteBytes(const std::wstring& path, std::string_view bytes);
// Writes a byte order mark first.
void WriteUtf16(const std::wstring& path, std::wstring_view text);
void CopyFileTo(const std::wstring& source, const std::wstring& target);

// Deletes a file or a whole folder, if it exists.
void RemovePath(const std::wstring& path);

// A new, empty folder that goes with the object.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::wstring& Path() const { return path_; }
    std::wstring Path(std::wstring_view relative) const;

private:
    std::wstring path_;
};

}  // namespace test
