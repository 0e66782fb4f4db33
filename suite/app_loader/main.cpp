// Gives a process to a tool that is only a library. "/module=PATH" names it, absolute or relative
// to this program's folder. A trusted library is loaded, and runs until it ends the message loop.

#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/publishers.h"
#include "win/border.h"
#include "win/handle.h"
#include "win/library.h"
#include "win/path.h"
#include "win/process.h"
#include "win/signature.h"
#include "win/window.h"

namespace app_loader {
namespace {

win::UniqueModule LoadTrusted(const std::wstring& name) {
    const std::wstring folder = win::ParentFolder(win::ModulePath(nullptr));
    const std::wstring path =
        win::FullPath(win::IsRelativePath(name) ? win::JoinPath(folder, name) : name);
    const win::UniqueHandle hold = win::HoldFile(path);
    if (!hold || !win::IsSignedByOneOf(path, kitbay::kPublisherThumbprints)) {
        return nullptr;
    }
    // The dot keeps Windows from adding ".dll" to a name that has no extension.
    return win::UniqueModule(
        ::LoadLibraryExW((path + L'.').c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

int Run() {
    const auto name = win::FindSwitch(L"module");
    const win::UniqueModule tool = name ? LoadTrusted(*name) : nullptr;
    return tool ? win::RunMessageLoop() : EXIT_FAILURE;
}

}  // namespace
}  // namespace app_loader

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return win::AtBorder(EXIT_FAILURE, app_loader::Run);
}
