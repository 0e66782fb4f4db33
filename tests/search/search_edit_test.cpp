/*
 * Creates the search edit in a test window and checks that the program copy under the user's
 * application data exists while the control lives and is gone after its end.
 */
#include "search/search_edit.h"

#include <shlobj.h>

#include <memory>

#include <gtest/gtest.h>

#include "support/fake_services.h"
#include "support/ui_host.h"
#include "win/path.h"

namespace kitbay {
namespace {

std::wstring ImeCopy() {
    wchar_t appData[MAX_PATH]{};
    ::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return win::JoinPath(appData, LR"(Havrel\Wareden\SimpleIME.exe)");
}

// Its windows end first, while what their end reads is still there.
TEST(SearchEdit, TakesItsCopyOfTheInputMethodProgramAlongWhenItGoes) {
    test::UiHost host;
    const test::FakeServices services;
    auto edit = std::make_unique<CSearchEdit>();
    edit->Create(host.Handle(), host.AddContainer(1, {10, 10, 210, 40}));
    ASSERT_TRUE(win::IsFile(ImeCopy()));

    // Ended by hand, because the check must follow the destructor.
    edit.reset();
    EXPECT_FALSE(win::PathExists(ImeCopy()));
}

}  // namespace
}  // namespace kitbay
