/*
 * Loads the staged library and checks that a string, an icon, two dialogs and the version block
 * can still be read from it.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/files.h"
#include "win/handle.h"

namespace {

TEST(Resources, StagedLibraryKeepsThemThroughStrippingAndSigning) {
    const std::wstring path = test::SuitePath(L"Utils\\Kitbay.dll");
    const win::UniqueModule library(LoadLibraryW(path.c_str()));
    ASSERT_TRUE(library);

    wchar_t caption[16] = {};
    // The buffer begins zeroed, so a missing string shows up as an empty caption.
    LoadStringW(library.get(), 119, caption, std::size(caption));
    EXPECT_STREQ(caption, L"我的工具");

    EXPECT_TRUE(LoadImageW(library.get(), MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, LR_SHARED));

    for (const int id : {5, 106}) {
        const HWND dialog = CreateDialogW(library.get(), MAKEINTRESOURCEW(id), nullptr, nullptr);
        ASSERT_TRUE(dialog) << id;
        // Neither style bit may be set: the dialogs must start hidden and without a title bar.
        EXPECT_FALSE(GetWindowLongW(dialog, GWL_STYLE) & (WS_VISIBLE | WS_CAPTION)) << id;
        DestroyWindow(dialog);
    }

    // The suite offers the new interface only with a library of version 15.0.0.1060 or later.
    std::vector<char> block(GetFileVersionInfoSizeW(path.c_str(), nullptr));
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, block.size(), block.data()));
    VS_FIXEDFILEINFO* version = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&version), &size));
    // Each half packs two 16-bit numbers: 15 << 16 is 15.0, and 1060 is 0.1060. The pair compares
    // the upper half first.
    EXPECT_GE(std::pair(version->dwFileVersionMS, version->dwFileVersionLS),
              std::pair(DWORD{15 << 16}, DWORD{1060}));
}

}  // namespace
