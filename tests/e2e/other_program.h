// Another program of the suite that calls the staged library's exports, played by callkitbay.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/wait.h"
#include "win/handle.h"
#include "win/process.h"

namespace test {

inline std::wstring CallerPath() {
    return SuitePath(LR"(Utils\callkitbay.exe)");
}

// Puts the caller beside the library, where the suite's programs find it.
inline void PlaceCaller() {
    CopyFileTo(FixturePath(L"callkitbay.exe"), CallerPath());
}

inline win::UniqueHandle StartCaller(std::wstring_view arguments) {
    win::UniqueHandle process = win::StartProcess(CallerPath(), arguments, SW_HIDE);
    EXPECT_TRUE(process);
    return process;
}

inline int ExitCodeOf(const win::UniqueHandle& process) {
    DWORD code = STILL_ACTIVE;
    EXPECT_TRUE(WaitFor([&] { return win::WaitFor(process, 0); }, std::chrono::seconds(90)));
    ::GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
}

// What another program of the suite answers.
inline int Call(std::wstring_view arguments) {
    return ExitCodeOf(StartCaller(arguments));
}

}  // namespace test
