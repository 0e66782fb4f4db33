// The executor downloads setups and runs those that a pinned publisher has signed. Its command line
// and messages are those of <kitbay/executor.h>. One process does the work for all that are
// started.

#include <windows.h>

#include <cstdlib>

#include "executor_window.h"
#include "hand_over.h"
#include "installation.h"
#include "request.h"
#include "win/border.h"
#include "win/handle.h"
#include "win/process.h"
#include "win/scope.h"

namespace executor {
namespace {

constexpr wchar_t kInstanceMutex[] = L"Local\\OstraKitbayExecutor";
constexpr DWORD kRetryMs = 20;
constexpr ULONGLONG kGiveUpMs = 30'000;

bool Work(const Request& request) {
    if (request.type == Request::Type::Register) {
        return true;  // The executor that it was meant for has ended.
    }
    Installation::RemoveOldDownloads();
    ExecutorWindow window;
    if (!window.Open()) {
        return false;
    }
    window.Take(request);
    win::RunMessageLoop();
    return true;
}

bool Run() {
    const auto arguments = win::ProcessArguments();
    const auto request = ParseRequest(arguments);
    const win::UniqueHandle instance(::CreateMutexW(nullptr, FALSE, kInstanceMutex));
    if (!request || !instance) {
        return false;
    }
    // The mutex's owner may have no window yet, or none any more.
    for (const ULONGLONG start = ::GetTickCount64(); ::GetTickCount64() - start < kGiveUpMs;) {
        if (HandOver(arguments)) {
            return true;
        }
        const DWORD wait = ::WaitForSingleObject(instance.get(), kRetryMs);
        if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) {
            const win::ScopeExit release([&] { ::ReleaseMutex(instance.get()); });
            return Work(*request);
        }
    }
    return false;
}

}  // namespace
}  // namespace executor

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return win::AtBorder(false, executor::Run) ? EXIT_SUCCESS : EXIT_FAILURE;
}
