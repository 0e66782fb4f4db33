#include "download.h"

#include <windows.h>

#include <wininet.h>

#include <optional>
#include <vector>

#include "win/handle.h"
#include "win/path.h"
#include "win/strings.h"

namespace executor {
namespace {

using UniqueInternet = win::Unique<HINTERNET, ::InternetCloseHandle>;
// Fills the buffer and answers how much it wrote: 0 at the end, nothing on failure.
using Reader = std::function<std::optional<DWORD>(std::vector<char>& buffer)>;

constexpr size_t kChunkSize = 16 * 1024;
constexpr DWORD kNetworkTimeoutMs = 30'000;
// A download of unknown size counts as half done after this much.
constexpr double kUsualSize = 2 * 1024 * 1024;

bool Save(const Reader& read, std::optional<ULONGLONG> size, const std::wstring& target,
          const DownloadObserver& observer) {
    const auto file = win::AdoptHandle(
        ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    if (!file) {
        return false;
    }
    std::vector<char> buffer(kChunkSize);
    ULONGLONG total = 0;
    while (const auto count = read(buffer)) {
        if (*count == 0) {
            return total == size.value_or(total);
        }
        total += *count;
        DWORD written = 0;
        if (total > size.value_or(total) ||
            !::WriteFile(file.get(), buffer.data(), *count, &written, nullptr) ||
            !observer(total / (size ? *size : total + kUsualSize))) {
            break;
        }
    }
    return false;
}

std::optional<DWORD> NumericHeader(const UniqueInternet& response, DWORD header) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (!::HttpQueryInfoW(response.get(), header | HTTP_QUERY_FLAG_NUMBER, &value, &size,
                          nullptr)) {
        return std::nullopt;
    }
    return value;
}

bool SaveFromWeb(const std::wstring& url, const std::wstring& target,
                 const DownloadObserver& observer) {
    const UniqueInternet session(
        ::InternetOpenW(L"OstraKitbayExecutor", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) {
        return false;
    }
    for (const DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        DWORD timeout = kNetworkTimeoutMs;
        ::InternetSetOptionW(session.get(), option, &timeout, sizeof timeout);
    }
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                        INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
    const UniqueInternet response(
        ::InternetOpenUrlW(session.get(), url.c_str(), nullptr, 0, flags, 0));
    if (!response || NumericHeader(response, HTTP_QUERY_STATUS_CODE) != DWORD{HTTP_STATUS_OK}) {
        return false;
    }
    const auto read = [&](std::vector<char>& buffer) {
        DWORD count = 0;
        const bool done = ::InternetReadFile(response.get(), buffer.data(), buffer.size(), &count);
        return done ? std::optional(count) : std::nullopt;
    };
    return Save(read, NumericHeader(response, HTTP_QUERY_CONTENT_LENGTH), target, observer);
}

bool SaveFromFile(const std::wstring& path, const std::wstring& target,
                  const DownloadObserver& observer) {
    const auto file = win::AdoptHandle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                     nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size)) {
        return false;
    }
    const auto read = [&](std::vector<char>& buffer) {
        DWORD count = 0;
        const bool done = ::ReadFile(file.get(), buffer.data(), buffer.size(), &count, nullptr);
        return done ? std::optional(count) : std::nullopt;
    };
    return Save(read, size.QuadPart, target, observer);
}

}  // namespace

bool Download(const std::wstring& address, const std::wstring& folder, const std::wstring& target,
              const DownloadObserver& observer) {
    if (win::StartsWithNoCase(address, L"http://") || win::StartsWithNoCase(address, L"https://")) {
        return SaveFromWeb(address, target, observer);
    }
    return SaveFromFile(win::IsRelativePath(address) ? win::JoinPath(folder, address) : address,
                        target, observer);
}

}  // namespace executor
