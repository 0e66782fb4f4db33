#pragma once

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "fixtures/inspector/inspector.h"
#include "support/host_process.h"

namespace abuse {

// The staged Havrel.exe with the inspector inside. Whatever finds it dead or stuck throws.
class InspectedHost {
public:
    explicit InspectedHost(std::wstring_view arguments = {});

    HWND Window() const { return host_.Window(); }

    // These wait until the host has dealt with all that it has been given, and renew Seen.
    void Look() { AskForReport(false); }
    void TakeCensus() { AskForReport(true); }
    const inspector::Report& Seen() const { return channel_.Shared(); }

    // Runs `work` on another thread, and closes prompts until it is done: a message that opens one
    // is not answered before that.
    void ClosePromptsDuring(const std::function<void()>& work);

private:
    void AskForReport(bool withCensus);

    inspector::Channel channel_;
    test::HostProcess host_;
    win::UniqueHandle process_;
    win::Unique<HHOOK, ::UnhookWindowsHookEx> hook_;
};

// Throws when the window is gone or does not answer.
void SendBytes(HWND window, ULONG_PTR kind, std::string_view bytes);

// As a second start of the host would.
void HandOver(HWND host, std::wstring_view commandLine);

inline std::string BytesOf(std::wstring_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

// The ids in one of the user's lists, read without the product's help.
std::vector<std::wstring> StoredIds(const wchar_t* valueName);

}  // namespace abuse
