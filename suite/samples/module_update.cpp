// The suite's module updater: installs a sample tool that is missing, and opens it.
//
//   /updateid=ID     the package to fetch; all samples share one
//   /sectionid=ID    the tool
//   /execarg=TEXT    the arguments with which the tool is opened

#include <windows.h>

#include <cstdlib>
#include <string>

#include "installation.h"
#include "this_program.h"
#include "win/border.h"
#include "win/path.h"
#include "win/process.h"

namespace samples {
namespace {

bool UpdateModule(std::wstring_view arguments) {
    LogStart(arguments);
    const auto tool = Installation::Of(SuiteFolder(), win::FindSwitch(L"sectionid").value_or(L""));
    if (!tool) {
        return false;
    }
    const std::wstring program = tool->File(L".exe");
    return (win::PathExists(program) || tool->Install(L"1.0.0.0")) &&
           win::StartProcess(program, win::FindSwitch(L"execarg").value_or(L""));
}

}  // namespace
}  // namespace samples

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
    return win::AtBorder(false, [&] { return samples::UpdateModule(arguments); }) ? EXIT_SUCCESS
                                                                                  : EXIT_FAILURE;
}
