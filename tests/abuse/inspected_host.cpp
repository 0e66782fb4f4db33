#include "inspected_host.h"

#include <stdexcept>

#include "core/suite_registry.h"
#include "support/files.h"
#include "win/library.h"

namespace abuse {
namespace {

// Long enough for the slowest machine, as only a hang waits for it.
constexpr DWORD kHangMs = 60'000;
constexpr ULONG_PTR kCopyDataCommandLine = 0x4801;

}  // namespace

InspectedHost::InspectedHost(std::wstring_view arguments) : host_(arguments) {
    DWORD processId = 0;
    const DWORD thread = ::GetWindowThreadProcessId(Window(), &processId);
    process_.reset(::OpenProcess(SYNCHRONIZE, FALSE, processId));
    const HMODULE library = ::LoadLibraryW(test::FixturePath(L"inspector.dll").c_str());
    const auto procedure =
        win::FindExport<std::remove_pointer_t<HOOKPROC>>(library, "OnGetMessage");
    hook_.reset(::SetWindowsHookExW(WH_GETMESSAGE, procedure, library, thread));
    if (!hook_) {
        throw std::runtime_error("The inspector could not be hooked into the host");
    }
    Look();
}

void InspectedHost::AskForReport(bool withCensus) {
    ::PostMessageW(Window(), inspector::kMessageReport, withCensus, 0);
    const HANDLE outcomes[] = {channel_.Written().get(), process_.get()};
    const DWORD outcome = ::WaitForMultipleObjects(2, outcomes, FALSE, kHangMs);
    if (outcome != WAIT_OBJECT_0) {
        throw std::runtime_error(outcome == WAIT_TIMEOUT ? "The host hangs" : "The host has died");
    }
}

void InspectedHost::ClosePromptsDuring(const std::function<void()>& work) {
    std::future<void> working = std::async(std::launch::async, work);
    for (bool done = false; !done || Seen().prompt;) {
        done = working.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready;
        Look();
        if (Seen().prompt) {
            ::PostMessageW(Seen().prompt, WM_CLOSE, 0, 0);
        }
    }
    working.get();
}

void SendBytes(HWND window, ULONG_PTR kind, std::string_view bytes) {
    COPYDATASTRUCT data{kind, bytes.size(),
                        bytes.empty() ? nullptr : const_cast<char*>(bytes.data())};
    if (!::SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                               kHangMs, nullptr)) {
        throw std::runtime_error("The host does not answer a record");
    }
}

void HandOver(HWND host, std::wstring_view commandLine) {
    SendBytes(host, kCopyDataCommandLine, BytesOf(commandLine));
}

std::vector<std::wstring> StoredIds(const wchar_t* valueName) {
    constexpr std::wstring_view kOpening = L"<Tool Ids=\"";
    const std::wstring xml = kitbay::OpenModuleKey().ReadString(valueName).value_or(L"");
    std::vector<std::wstring> list;
    for (size_t at = xml.find(kOpening); at != xml.npos; at = xml.find(kOpening, at)) {
        at += kOpening.size();
        list.push_back(xml.substr(at, xml.find(L'"', at) - at));
    }
    return list;
}

}  // namespace abuse
