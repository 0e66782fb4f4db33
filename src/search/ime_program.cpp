#include "search/ime_program.h"

#include <shlobj.h>

#include <cstdlib>
#include <utility>

#include "core/module_state.h"
#include "core/process_starter.h"
#include "core/settings.h"
#include "win/path.h"
#include "win/strings.h"

namespace kitbay {
namespace {

constexpr DWORD kIdleWaitMs = 5000;

// Empty when the user has no folder for application data.
std::wstring ImeCopyPath() {
    wchar_t appData[MAX_PATH]{};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        return {};
    }
    const std::wstring folder = win::JoinPath(appData, settings::kInputMethodCopyFolder);
    ::SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return win::JoinPath(folder, win::FileName(settings::kInputMethodProgram));
}

}  // namespace

void ImeProgram::Prepare() {
    const std::wstring copy = ImeCopyPath();
    const TrustedFile source(Locator().ResolveSuitePath(settings::kInputMethodProgram));
    if (TrustedFile(copy) || (source && CopyImeExecutable(source.Path(), copy))) {
        runPath_ = copyPath_ = copy;
    } else {
        runPath_ = source ? source.Path() : std::wstring();
    }
}

bool ImeProgram::CopyImeExecutable(const std::wstring& source, const std::wstring& copy) {
    // This fails when another host has just made the copy, and that one serves as well.
    ::CopyFileW(source.c_str(), copy.c_str(), FALSE);
    return static_cast<bool>(heldCopy_.emplace(copy));
}

void ImeProgram::Start(HWND edit, const LOGFONTW& font, COLORREF background) const {
    if (runPath_.empty()) {
        return;
    }
    wchar_t handle[sizeof(ULONG) * 2 + 1]{};
    ::_ultow(HandleToULong(edit), handle, 16);
    const std::wstring arguments =
        win::Format(L"-wnd %s %s %d bg %d", handle, font.lfFaceName, font.lfHeight, background);
    // Others can write to the copy's folder: this checks the file anew and holds it until it runs.
    RunProcess(runPath_, arguments, SW_SHOWNORMAL, kIdleWaitMs);
}

void ImeProgram::RemoveCopy() {
    heldCopy_.reset();
    if (!copyPath_.empty()) {
        ::DeleteFileW(std::exchange(copyPath_, {}).c_str());
    }
}

}  // namespace kitbay
