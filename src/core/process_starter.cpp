#include "core/process_starter.h"

#include <shellapi.h>

#include "core/file_trust.h"
#include "core/suite_paths.h"
#include "win/process.h"

namespace kitbay {
namespace {

constexpr DWORD kRunWaitMs = 5000;

// No error dialogs, and a flag that the Windows headers leave unnamed.
constexpr ULONG kShellRunMask = SEE_MASK_FLAG_NO_UI | 0x1000;

}  // namespace

bool ShellRun(const std::wstring& path, const std::wstring& parameters) {
    const TrustedFile program(MakeAbsolutePath(path));
    if (!program) {
        return false;
    }
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    request.fMask = kShellRunMask;
    request.lpFile = program.Path().c_str();
    request.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    request.nShow = SW_SHOW;
    return ::ShellExecuteExW(&request);
}

win::UniqueHandle StartTrustedProcess(const std::wstring& program, std::wstring_view arguments,
                                      int showCommand) {
    const TrustedFile file(program);
    return file ? win::StartProcess(file.Path(), arguments, showCommand) : nullptr;
}

bool RunProcess(const std::wstring& program, std::wstring_view arguments, int showCommand,
                DWORD idleWait) {
    const win::UniqueHandle process = StartTrustedProcess(program, arguments, showCommand);
    if (process && idleWait != 0) {
        ::WaitForInputIdle(process.get(), idleWait);
    }
    return process != nullptr;
}

bool RunProcessAndWait(const std::wstring& program, std::wstring_view arguments) {
    const win::UniqueHandle process = StartTrustedProcess(program, arguments, SW_HIDE);
    if (process) {
        win::WaitFor(process, kRunWaitMs);
    }
    return process != nullptr;
}

}  // namespace kitbay
