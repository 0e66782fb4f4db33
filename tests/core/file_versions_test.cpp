#include "core/file_versions.h"

#include <gtest/gtest.h>

#include "support/editions.h"
#include "support/files.h"
#include "support/registry.h"

namespace kitbay {
namespace {

using test::SuitePath;

std::wstring Marker(const std::wstring& version) {
    return L"<!--Ostraskin ver=\"" + version + L"\"-->";
}

class FileVersions : public test::CleanRegistryTest {
protected:
    test::TempFolder folder_;
};

TEST_F(FileVersions, AreComparedPartByPartAsNumbers) {
    const std::tuple<std::wstring, std::wstring, int> cases[] = {
        {L"15.0", L"15.0.0.0", 0},
        {L"15.0.0.1001", L"15.0.0.999", 1},
        {L"2.9.9.9", L"10.0.0.0", -1},
        {L"1.x.5", L"1", 0},
        {L"1..5", L"1", 0},
        {L"1.2.3.4.5", L"1.2.3.4", 0},
        {L"", L"0.0.0.1", -1},
    };
    for (const auto& [a, b, order] : cases) {
        EXPECT_EQ(CompareVersion(a, b), order) << a << " and " << b;
        EXPECT_EQ(CompareVersion(b, a), -order) << b << " and " << a;
    }
}

TEST_F(FileVersions, AThemeFileHasTheLastWholeMarkerNearItsEnd) {
    const std::wstring filler(400, L' ');
    const std::pair<std::wstring, std::wstring> cases[] = {
        {Marker(L"1.2.3.4"), L"1.2.3.4"},
        {filler + Marker(L"1.0") + Marker(L"2.0") + L"\r\n", L"2.0"},
        {Marker(L"1.0") + filler, L""},
        {L"<!--Ostraskin ver=\"1.0", L""},
        {L"", L""},
    };
    for (const auto& [content, version] : cases) {
        test::WriteUtf16(folder_.Path(L"skin.UI"), content);
        EXPECT_EQ(GetVersionOfFile(folder_.Path(L"skin.UI")), version) << content;
    }
}

TEST_F(FileVersions, TheUpdatersRecordBeatsTheMarkerWhichBeatsTheIniFile) {
    const std::wstring path = folder_.Path(L"skin.xml");
    test::RegisterSuite();
    test::WriteBytes(SuitePath(L"updatecfg.ini"), "[skin.xml]\r\nver=1.0\r\n");
    EXPECT_EQ(GetSkinFileVersion(path), L"") << "the ini file speaks only for files that exist";

    test::WriteUtf16(path, L"<skin/>");
    EXPECT_EQ(GetSkinFileVersion(path), L"1.0");
    test::WriteUtf16(path, Marker(L"2.0"));
    EXPECT_EQ(GetSkinFileVersion(path), L"2.0");
    test::RecordVersion(path, L"3.0");
    EXPECT_EQ(GetSkinFileVersion(path), L"3.0");
    EXPECT_EQ(GetSkinFileVersion(L"skin.xml"), L"") << "a bare name is not looked up";
}

TEST_F(FileVersions, ABinaryHasItsResourceUnlessTheUpdaterKnowsBetter) {
    const std::wstring library = SuitePath(L"Utils\\Kitbay.dll");
    EXPECT_TRUE(GetVersionOfFile(library).starts_with(L"15."));
    EXPECT_GE(CompareVersion(GetVersionOfFile(library), L"15.0.0.1060"), 0);

    test::CopyFileTo(library, folder_.Path(L"Kitbay.dat"));
    EXPECT_EQ(GetVersionOfFile(folder_.Path(L"Kitbay.dat")), L"");

    test::RecordVersion(library, L"1.2.3.4");
    EXPECT_EQ(GetVersionOfFile(library), L"1.2.3.4");
}

TEST_F(FileVersions, OnlyAnInstalledFileWithAVersionCanBeOlder) {
    test::RecordVersion(L"recorded.ver", L"1.0");
    EXPECT_FALSE(IsFileVersionOlder(L"recorded.ver", L"2.0"));

    test::WriteBytes(SuitePath(L"recorded.ver"), "");
    test::WriteBytes(SuitePath(L"plain.ver"), "");
    EXPECT_TRUE(IsFileVersionOlder(L"recorded.ver", L"2.0"));
    EXPECT_FALSE(IsFileVersionOlder(L"recorded.ver", L"1.0"));
    EXPECT_FALSE(IsFileVersionOlder(L"plain.ver", L"2.0"));
}

}  // namespace
}  // namespace kitbay
