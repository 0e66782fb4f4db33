// What passes between Kitbay and the executor, the program that downloads and runs setups, and the
// one request that other programs send to a running page.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kitbays {

// A peer may send other values; they are carried as they come.
enum class InstallState : std::int32_t {
    None = 0,
    Installing = 1,
    Installed = 2,
    Failed = 3,
    Cancelled = 4,
};

inline constexpr wchar_t kExecutorWindowClass[] = L"OstraKitbayExecutorWndClass";
inline constexpr wchar_t kExecutorWindowTitle[] = L"OstraKitbayExecutor";
// A module that another program drives leaves its window untitled, and is not taken for a page.
inline constexpr wchar_t kNotifyWindowClass[] = L"CKitbayExecutorAdaptWnd";
inline constexpr wchar_t kNotifyWindowTitle[] = L"OstraKitbay(Havrel)";

inline HWND FindExecutorWindow() {
    return ::FindWindowW(kExecutorWindowClass, kExecutorWindowTitle);
}

inline HWND FindPageNotifyWindow() {
    return ::FindWindowW(kNotifyWindowClass, kNotifyWindowTitle);
}

// The executor's command line. The window that gets the reports is a signed decimal number.
inline constexpr wchar_t kOptionTaskType[] = L"/TASKTYPE=";
inline constexpr wchar_t kOptionIds[] = L"/KITBAYIDS=";
inline constexpr wchar_t kOptionUrl[] = L"/KITBAYURL=";
inline constexpr wchar_t kOptionSetupParam[] = L"/SETUPPARAM=";
inline constexpr wchar_t kOptionNotify[] = L"/KITBAYNOTIFY=";

inline constexpr wchar_t kTaskRegister[] = L"Register";
inline constexpr wchar_t kTaskInstallByV3[] = L"InstallByV3";
inline constexpr wchar_t kTaskInstallBySetup[] = L"InstallBySetup";

// The kinds of WM_COPYDATA. From the executor to the notification window, a ToolStateRecord:
inline constexpr ULONG_PTR COPYDATA_TOOL_STATE = 1;
inline constexpr ULONG_PTR COPYDATA_TOOL_PROGRESS = 2;
// To the executor, a ToolIdsRecord. The second is answered 1 once the task has been taken.
inline constexpr ULONG_PTR COPYDATA_CANCEL_TASK = 7;
inline constexpr ULONG_PTR COPYDATA_TASK_IDS = 8;
// From any program of the suite to a page's notification window, a ToolIdsRecord. Answered 0.
inline constexpr ULONG_PTR COPYDATA_DELETE_TOOL = 9;

// Posted by the module to its own notification window.
inline constexpr UINT WM_EXECUTOR_EXITED = WM_USER + 41;

inline constexpr UINT kExecutorSendTimeoutMs = 2000;
inline constexpr UINT kDeleteRequestTimeoutMs = 5000;

// A received id may lack its terminator.
struct ToolStateRecord {
    std::uint32_t cb = sizeof(ToolStateRecord);
    std::int32_t value = 0;  // An InstallState or a percentage, by the kind of the message.
    wchar_t id[100] = {};
};
static_assert(sizeof(ToolStateRecord) == 208);
static_assert(offsetof(ToolStateRecord, value) == 4 && offsetof(ToolStateRecord, id) == 8);

struct ToolIdsRecord {
    std::uint32_t cb = sizeof(ToolIdsRecord);
    wchar_t ids[100] = {};
};
static_assert(sizeof(ToolIdsRecord) == 204 && offsetof(ToolIdsRecord, ids) == 4);

// As much of a tool's id as a record carries.
constexpr std::wstring_view IdInRecord(std::wstring_view ids) {
    return ids.substr(0, 98);
}

inline ToolStateRecord MakeProgressRecord(std::wstring_view ids, int percent) {
    ToolStateRecord record{.value = percent};
    std::ranges::copy(IdInRecord(ids), record.id);
    return record;
}

inline ToolStateRecord MakeStateRecord(std::wstring_view ids, InstallState state) {
    return MakeProgressRecord(ids, static_cast<int>(state));
}

inline ToolIdsRecord MakeIdsRecord(std::wstring_view ids) {
    ToolIdsRecord record;
    std::ranges::copy(IdInRecord(ids), record.ids);
    return record;
}

// A copy of the message's data when that has the record's size. Its cb is the caller's to check.
template <class Record>
std::optional<Record> ReadRecord(const COPYDATASTRUCT& data) {
    if (!data.lpData || data.cbData != sizeof(Record)) {
        return std::nullopt;
    }
    Record record;
    std::copy_n(static_cast<const char*>(data.lpData), sizeof record,
                reinterpret_cast<char*>(&record));
    return record;
}

// The window's answer; 0 without a window, and when the send fails or times out.
inline LRESULT SendCopyData(HWND window, const COPYDATASTRUCT& data, UINT timeoutMs) {
    DWORD_PTR answer = 0;
    const bool sent =
        window && ::SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                        SMTO_BLOCK, timeoutMs, &answer);
    return sent ? static_cast<LRESULT>(answer) : 0;
}

template <class Record>
LRESULT SendRecord(HWND window, ULONG_PTR kind, Record record, UINT timeoutMs) {
    return SendCopyData(window, {kind, sizeof record, &record}, timeoutMs);
}

}  // namespace Kitbays
