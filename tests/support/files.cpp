/*
 * Finds the folders of a test process and reads, writes, copies and removes files in them.
 * Failures of the Windows calls and streams pass through Require, which throws with the action and
 * the path, while the filesystem library throws its own errors.
 */
#include "support/files.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "win/handle.h"
#include "win/path.h"
#include "win/strings.h"

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kByteOrderMark = 0xFEFF;

void Require(bool done, const std::string& action, const std::wstring& path) {
    if (!done) {
        throw std::runtime_error("cannot " + action + " " + win::Narrow(path));
    }
}

}  // namespace

std::wstring SuiteFolder() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::wstring folder = win::ParentFolder(program);
    // A test program may sit in the suite folder or in its Utils folder; both give the same
    // result, so C:\\S\\Utils\\t.exe and C:\\S\\t.exe each lead to C:\\S.
    return win::FileName(folder) == L"Utils" ? win::ParentFolder(folder) : folder;
}

std::wstring SuitePath(std::wstring_view relative) {
    return win::JoinPath(SuiteFolder(), relative);
}

std::wstring FixturePath(std::wstring_view relative) {
    return win::JoinPath(L"C:\\Fixtures", relative);
}

std::wstring ScreenshotPath(std::wstring_view name) {
    return win::JoinPath(L"C:\\Screenshots", name);
}

std::string ReadBytes(const std::wstring& path) {
    // The writer may still have the file open, also to rename it.
    const auto file = win::AdoptHandle(::CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, 0, nullptr));
    Require(file != nullptr, "open", path);
    std::string bytes(::GetFileSize(file.get(), nullptr), '\0');
    DWORD read = 0;
    Require(::ReadFile(file.get(), bytes.data(), bytes.size(), &read, nullptr), "read", path);
    // The size was taken before the read, so a file that shrank in between must not leave zero
    // bytes at the end.
    bytes.resize(read);
    return bytes;
}

std::wstring ReadUtf16(const std::wstring& path) {
    const std::string bytes = ReadBytes(path);
    // An odd last byte is dropped: five bytes give two characters.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
    return text.starts_with(kByteOrderMark) ? text.substr(1) : text;
}

void WriteBytes(const std::wstring& path, std::string_view bytes) {
    fs::create_directories(win::ParentFolder(path));
    std::ofstream file(fs::path(path), std::ios::binary);
    // Flushing first brings out errors that the buffer would hide until the file closes. A failed
    // opening also ends up here, since the stream is then not good.
    Require(file.write(bytes.data(), bytes.size()).flush().good(), "write", path);
}

void WriteUtf16(const std::wstring& path, std::wstring_view text) {
    const std::wstring marked = kByteOrderMark + std::wstring(text);
    WriteBytes(path,
               {reinterpret_cast<const char*>(marked.data()), marked.size() * sizeof(wchar_t)});
}

void CopyFileTo(const std::wstring& source, const std::wstring& target) {
    fs::create_directories(win::ParentFolder(target));
    // FALSE lets the copy replace an existing target.
    Require(CopyFileW(source.c_str(), target.c_str(), FALSE), "copy", source + L" to " + target);
}

void RemovePath(const std::wstring& path) {
    fs::remove_all(path);
}

TempFolder::TempFolder() {
    static std::atomic<int> count = 0;
    // The process id separates test programs that run at once, and the counter separates folders
    // within one. The blank and the Chinese characters make the tests use such paths too.
    path_ = fs::temp_directory_path() / win::Format(L"临时 %d-%d", GetCurrentProcessId(), ++count);
    // An existing folder also gives false here, so a leftover one throws instead of being taken
    // for empty.
    Require(fs::create_directory(path_), "make", path_);
}

TempFolder::~TempFolder() {
    // A library that is still loaded cannot be deleted; the next test process starts clean anyway.
    std::error_code ignored;
    // The overload with an error code does not throw, which matters in a destructor.
    fs::remove_all(path_, ignored);
}

std::wstring TempFolder::Path(std::wstring_view relative) const {
    return win::JoinPath(path_, relative);
}

}  // namespace test
