// The setup of every sample tool. It installs into the suite that is its current folder, and ends
// with 0 when the tool is installed.
//
//   /ids=ID          the tool, which becomes Tools\ID.exe
//   /time=MS         how long to take before anything is changed (2000)
//   /version=A.B.C.D what to write to Tools\ID.ver (1.0.0.0)
//   /register        record the folder and an uninstall command in the registry
//   /notify          with /register: that command tells the page when it is done
//   /fail            take the time, change nothing and end with 1

#include <windows.h>

#include <cstdlib>
#include <string>

#include "installation.h"
#include "win/border.h"
#include "win/path.h"
#include "win/process.h"

namespace samples {
namespace {

bool RunSetup() {
    const auto tool = Installation::Of(win::FullPath(L"."), win::FindSwitch(L"ids").value_or(L""));
    if (!tool) {
        return false;
    }
    // Long enough for progress to be seen, and for a cancel to find nothing installed.
    ::Sleep(std::stoul(win::FindSwitch(L"time").value_or(L"2000")));
    if (win::FindSwitch(L"fail") ||
        !tool->Install(win::FindSwitch(L"version").value_or(L"1.0.0.0"))) {
        return false;
    }
    return !win::FindSwitch(L"register") || tool->Register(win::FindSwitch(L"notify").has_value());
}

}  // namespace
}  // namespace samples

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return win::AtBorder(false, samples::RunSetup) ? EXIT_SUCCESS : EXIT_FAILURE;
}
