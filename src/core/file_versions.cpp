#include "core/file_versions.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <optional>
#include <span>
#include <vector>

#include "core/settings.h"
#include "core/suite_paths.h"
#include "core/suite_registry.h"
#include "win/handle.h"
#include "win/path.h"
#include "win/strings.h"

namespace kitbay {
namespace {

using VersionParts = std::array<WORD, 4>;

constexpr DWORD kLargestVersionResource = 16383;
constexpr LONG kMarkerAreaBytes = 256;
constexpr std::wstring_view kMarker = L"<!--Ostraskin ver=\"";
constexpr wchar_t kRecordValue[] = L"ver";

constexpr std::wstring_view kBinaryExtensions[] = {L".exe", L".tpi", L".dll", L".sys"};
constexpr std::wstring_view kThemeExtensions[] = {L".ui", L".uiz", L".xml"};

VersionParts ParseVersion(const std::wstring& text) {
    VersionParts parts{};
    const wchar_t* next = text.c_str();
    for (WORD& part : parts) {
        wchar_t* end = nullptr;
        part = static_cast<WORD>(std::wcstoul(next, &end, 10));
        if (end == next || *end != L'.') {
            break;
        }
        next = end + 1;
    }
    return parts;
}

std::optional<VersionParts> GetFileVersionParts(const std::wstring& path) {
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
    if (size == 0 || size > kLargestVersionResource) {
        return std::nullopt;
    }
    std::vector<BYTE> resource(size);
    void* found = nullptr;
    UINT foundSize = 0;
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, resource.data()) ||
        !::VerQueryValueW(resource.data(), L"\\", &found, &foundSize) ||
        foundSize < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    const auto& info = *static_cast<const VS_FIXEDFILEINFO*>(found);
    return VersionParts{HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS),
                        HIWORD(info.dwFileVersionLS), LOWORD(info.dwFileVersionLS)};
}

// The file's last bytes as UTF-16; nothing when it cannot be opened.
std::optional<std::wstring> ReadMarkerArea(const std::wstring& path) {
    const auto file = win::AdoptHandle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                     nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) {
        return std::nullopt;
    }
    // In a shorter file this fails, and the reading starts at the beginning.
    ::SetFilePointer(file.get(), -kMarkerAreaBytes, nullptr, FILE_END);
    std::wstring text(kMarkerAreaBytes / sizeof(wchar_t), L'\0');
    DWORD read = 0;
    ::ReadFile(file.get(), text.data(), kMarkerAreaBytes, &read, nullptr);
    text.resize(read / sizeof(wchar_t));
    return text;
}

std::wstring VersionInMarker(std::wstring_view text) {
    const size_t marker = text.rfind(kMarker);
    if (marker == text.npos) {
        return {};
    }
    text.remove_prefix(marker + kMarker.size());
    const size_t quote = text.find(L'"');
    return quote == text.npos ? std::wstring() : std::wstring(text.substr(0, quote));
}

// A bare file name is never looked up.
std::wstring RecordOfPath(const std::wstring& path, IniFallback fallback) {
    return path.find(L'\\') == path.npos ? std::wstring()
                                         : GetUpdaterRecordedVersion(win::FileName(path), fallback);
}

bool HasExtension(std::wstring_view path, std::span<const std::wstring_view> extensions) {
    const size_t dot = path.rfind(L'.');
    return dot != path.npos && std::ranges::any_of(extensions, [&](std::wstring_view extension) {
               return win::EqualsNoCase(path.substr(dot), extension);
           });
}

}  // namespace

int CompareVersion(const std::wstring& a, const std::wstring& b) {
    const auto order = ParseVersion(a) <=> ParseVersion(b);
    return (order > 0) - (order < 0);
}

std::wstring GetFileVersionString(const std::wstring& path) {
    const auto parts = GetFileVersionParts(path);
    if (!parts) {
        return {};
    }
    const auto [major, minor, patch, build] = *parts;
    return win::Format(L"%d.%d.%d.%d", major, minor, patch, build);
}

std::wstring GetUpdaterRecordedVersion(const std::wstring& fileName, IniFallback fallback) {
    const auto record =
        win::RegKey::Open(HKEY_LOCAL_MACHINE, win::JoinPath(settings::kUpdaterRecordsKey, fileName),
                          KEY_READ | KEY_WOW64_32KEY);
    if (auto version = record.ReadString(kRecordValue)) {
        return *version;
    }
    const std::wstring suite =
        fallback == IniFallback::Yes ? ReadAppFolder(settings::kSuiteApp) : std::wstring();
    if (suite.empty()) {
        return {};
    }
    std::array<wchar_t, MAX_PATH> version{};
    ::GetPrivateProfileStringW(fileName.c_str(), kRecordValue, L"", version.data(), version.size(),
                               win::JoinPath(suite, settings::kUpdaterRecordsFile).c_str());
    return version.data();
}

std::wstring GetSkinFileVersion(const std::wstring& path) {
    if (std::wstring recorded = RecordOfPath(path, IniFallback::No); !recorded.empty()) {
        return recorded;
    }
    const auto markerArea = ReadMarkerArea(path);
    if (!markerArea) {
        return {};
    }
    const std::wstring marked = VersionInMarker(*markerArea);
    return marked.empty() ? RecordOfPath(path, IniFallback::Yes) : marked;
}

std::wstring GetVersionOfFile(const std::wstring& path) {
    if (HasExtension(path, kThemeExtensions)) {
        return GetSkinFileVersion(path);
    }
    const std::wstring recorded = RecordOfPath(path, IniFallback::No);
    return recorded.empty() && HasExtension(path, kBinaryExtensions) ? GetFileVersionString(path)
                                                                     : recorded;
}

std::wstring GetInstalledSkinVersion(const std::wstring& path) {
    const std::wstring file = ResolveToolPath(path, GetSuiteDir());
    return win::PathExists(file) ? GetSkinFileVersion(file) : std::wstring();
}

bool IsFileVersionOlder(const std::wstring& path, const std::wstring& version) {
    const std::wstring installed = GetInstalledSkinVersion(path);
    return !installed.empty() && CompareVersion(installed, version) < 0;
}

}  // namespace kitbay
