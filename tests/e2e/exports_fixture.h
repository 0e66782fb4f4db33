#pragma once

#include <future>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <kitbay/exports.h>
#include <kitbay/installer.h>

#include "page_fixture.h"
#include "support/files.h"
#include "support/wait.h"
#include "win/border.h"
#include "win/path.h"
#include "win/strings.h"

// The staged library's export of that name.
#define EXPORTED(name) win::FindExport<decltype(name)>(Library(), #name)

namespace test {

inline std::wstring ToolProgram(std::wstring_view ids) {
    return SuitePath(win::Format(LR"(Tools\%s.exe)", ids));
}

inline bool IsOnDisk(std::wstring_view ids) {
    return win::IsFile(ToolProgram(ids));
}

// Runs `work` on another thread, while this one dispatches its messages.
template <class Work>
auto OnAnotherThread(Work work) {
    auto result = std::async(std::launch::async, work);
    EXPECT_TRUE(WaitFor(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return result.get();
}

// Puts a signed program that only notes its command line in the place of one of the suite's.
class ProbeInPlaceOf {
public:
    explicit ProbeInPlaceOf(std::wstring_view program) : path_(SuitePath(program)) {
        CopyFileTo(FixturePath(LR"(signed\probe.exe)"), path_);
    }

    bool HasRun() const { return win::IsFile(path_ + L".trace"); }
    bool WaitForLineWith(std::wstring_view text) const {
        return WaitFor([&] {
            return HasRun() && win::AtBorder(false, [&] {
                       return ReadUtf16(path_ + L".trace").find(text) != std::wstring::npos;
                   });
        });
    }

private:
    std::wstring path_;
};

}  // namespace test
