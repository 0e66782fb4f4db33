// The suite's main program: a home page and the catalogue page. A second start hands its command
// line to the first. The module is given every line; these switches are the program's own:
//
//   /home          open the home page
//   /skin=NAME     dress the home page in the skin of Config\newui\skins\NAME
//   /compact       at the first start: give the entry strip the smaller of its two places

#include <windows.h>

#include <objbase.h>

#include <cstdlib>

#include "main_window.h"
#include "single_instance.h"
#include "win/border.h"
#include "win/immortal.h"

namespace havrel {
namespace {

int Run(std::wstring_view commandLine) {
    ::SetProcessDPIAware();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const win::UniqueHandle beingFirst = BecomeFirstOrHandOver(commandLine);
    if (!beingFirst) {
        return EXIT_SUCCESS;
    }
    // The module keeps a pointer to it for as long as the process lasts.
    static win::Immortal<MainWindow> window;
    if (!window->Open(commandLine)) {
        ::MessageBoxW(nullptr, L"界面组件缺失或已损坏，请重新安装 Havrel。", L"Havrel",
                      MB_ICONERROR);
        return EXIT_FAILURE;
    }
    return win::RunMessageLoop();
}

}  // namespace
}  // namespace havrel

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    return win::AtBorder(EXIT_FAILURE, [&] { return havrel::Run(commandLine); });
}
