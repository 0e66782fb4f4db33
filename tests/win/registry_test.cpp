#include "win/registry.h"

#include <gtest/gtest.h>

#include "support/registry.h"

namespace win {
namespace {

class Registry : public test::CleanRegistryTest {
protected:
    void WriteRaw(DWORD type, const wchar_t* data, DWORD size) {
        ASSERT_EQ(
            ::RegSetValueExW(key_.Get(), L"v", 0, type, reinterpret_cast<const BYTE*>(data), size),
            ERROR_SUCCESS);
    }

    RegKey key_ = RegKey::Create(HKEY_CURRENT_USER, L"SOFTWARE\\Havrel\\Test");
};

TEST_F(Registry, ATextOfAnyLengthIsReadWholeWithoutItsTerminator) {
    for (const size_t length : {0, 1, 255, 256, 257, 260, 5000}) {
        const std::wstring text(length, L'字');
        ASSERT_TRUE(key_.WriteString(L"v", text, RegKey::Terminator::Omitted));
        EXPECT_EQ(key_.Read(L"v")->bytes.size(), length * sizeof(wchar_t));
        EXPECT_EQ(key_.ReadString(L"v"), text);
    }
}

TEST_F(Registry, OddValuesReadAsTheTextTheyBeginWith) {
    WriteRaw(REG_BINARY, L"abc", 5);
    EXPECT_EQ(key_.ReadString(L"v"), L"ab");
    EXPECT_EQ(key_.ReadDword(L"v"), std::nullopt);

    WriteRaw(REG_MULTI_SZ, L"a\0b\0", 10);
    EXPECT_EQ(key_.ReadString(L"v"), L"a");

    ::SetEnvironmentVariableW(L"K", L"kit");
    WriteRaw(REG_EXPAND_SZ, L"%K%bay!", 12);
    EXPECT_EQ(key_.ReadString(L"v"), L"kitbay");
}

TEST_F(Registry, AMissingKeyHasNoValuesAndTakesNone) {
    const auto missing = RegKey::Open(HKEY_CURRENT_USER, L"SOFTWARE\\Havrel\\None", KEY_ALL_ACCESS);
    EXPECT_EQ(missing.ReadString(L"v"), std::nullopt);
    EXPECT_FALSE(missing.WriteDword(L"v", 1));
}

}  // namespace
}  // namespace win
