// The suite's update-page program: installs or updates one tool in a small window of its own.
//
//   -Page=Install|Update -Parent=HWND -x=X -y=Y -ids=IDS

#include <windows.h>

#include <objbase.h>

#include <cstdlib>
#include <cwchar>

#include "page_window.h"
#include "win/border.h"
#include "win/immortal.h"
#include "win/process.h"
#include "win/strings.h"

namespace havrel {
namespace {

std::wstring Option(std::wstring_view prefix) {
    for (const std::wstring& argument : win::ProcessArguments()) {
        if (win::StartsWithNoCase(argument, prefix)) {
            return argument.substr(prefix.size());
        }
    }
    return {};
}

LONG Number(std::wstring_view prefix) {
    return std::wcstol(Option(prefix).c_str(), nullptr, 10);
}

int Run() {
    ::SetProcessDPIAware();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // The module's installer window lives inside it for as long as the process lasts.
    static win::Immortal<PageWindow> window;
    const bool opened =
        window->Open({.update = win::EqualsNoCase(Option(L"-Page="), L"Update"),
                      .parent = static_cast<HWND>(LongToHandle(Number(L"-Parent="))),
                      .position = {Number(L"-x="), Number(L"-y=")},
                      .ids = Option(L"-ids=")});
    return opened ? win::RunMessageLoop() : EXIT_FAILURE;
}

}  // namespace
}  // namespace havrel

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return win::AtBorder(EXIT_FAILURE, havrel::Run);
}
