#include "catalog/tool_file.h"

#include "catalog/ids_list.h"
#include "catalog_fixture.h"
#include "core/settings.h"
#include "support/editions.h"

namespace kitbay {
namespace {

using testing::ElementsAre;

class ToolFile : public CatalogTest {
protected:
    std::optional<ToolInfo> Read(const std::string& attributes) const {
        test::WriteBytes(PathOf(L"tool.xml"), ToolXml(attributes));
        return ReadToolFile(PathOf(L"tool.xml"));
    }

    ToolInfo ReadListed(const std::string& attributes) const {
        return Read("Show='1' " + attributes).value();
    }
};

TEST_F(ToolFile, EveryAttributeReachesTheFieldOfItsName) {
    std::string attributes;
    ToolInfo expected;
    int number = 1;
#define TEXT_FIELD(name)                        \
    attributes += " " #name "='C:\\" #name "'"; \
    expected.name = L"C:\\" #name
#define NUMBER_FIELD(name)                                       \
    attributes += " " #name "='" + std::to_string(number) + "'"; \
    expected.name = number++
#define LIST_FIELD(name)                          \
    attributes += " " #name "=';" #name ";b;;c'"; \
    expected.name = {L"" #name, L"b"}
    // clang-format off
    NUMBER_FIELD(Recommand); NUMBER_FIELD(id); NUMBER_FIELD(Show); NUMBER_FIELD(GroupID);
    NUMBER_FIELD(Order); NUMBER_FIELD(New); NUMBER_FIELD(MyTool); NUMBER_FIELD(RecommandOrder);
    NUMBER_FIELD(LowExecute); NUMBER_FIELD(InstallType); NUMBER_FIELD(UninstallType);
    NUMBER_FIELD(RuningKillMode); NUMBER_FIELD(WaitExeExecute); NUMBER_FIELD(UpdateType);
    TEXT_FIELD(IDS); TEXT_FIELD(Name); TEXT_FIELD(Description); TEXT_FIELD(IconPath);
    TEXT_FIELD(IconPath_32); TEXT_FIELD(BigImgPath); TEXT_FIELD(AppPath); TEXT_FIELD(Param);
    TEXT_FIELD(RegAppPathRoot); TEXT_FIELD(RegAppPathKey); TEXT_FIELD(RegAppPathName);
    TEXT_FIELD(RegAppName); TEXT_FIELD(Pdown32); TEXT_FIELD(Pdown64);
    TEXT_FIELD(InstallSilentParam); TEXT_FIELD(UninstallExe); TEXT_FIELD(UninstallArg);
    TEXT_FIELD(UninstallRegRoot); TEXT_FIELD(UninstallRegPath); TEXT_FIELD(UninstallRegName);
    TEXT_FIELD(UpdateVer); TEXT_FIELD(UpdateFile); TEXT_FIELD(UpdateTip); TEXT_FIELD(UpdateExe);
    TEXT_FIELD(UpdateArg);
    LIST_FIELD(CHKFile); LIST_FIELD(CHKDataFile); LIST_FIELD(UninstallFile);
    LIST_FIELD(UninstDelCfgSect);
    // clang-format on
    expected.File = PathOf(L"tool.xml");
    EXPECT_TRUE(Read(attributes).value() == expected);
}

TEST_F(ToolFile, ListsOnlyWhatIsShownPlainAndMeantForThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"Show='0'", false},
        {"Show='1' Name='[.]red'", false},
        {"Show='1' Name='a[.]b'", true},
        {"Show='1' Architecture='arm64'", false},
        {"Show='1' Architecture='x86,x64'", true},
        {"Show='1' ExcludeSystem='x86;x64'", false},
        {"Show='1' ExcludeSystem='xp'", true},
    };
    for (const auto& [attributes, listed] : cases) {
        EXPECT_EQ(Read(attributes).has_value(), listed) << attributes;
    }
}

TEST_F(ToolFile, FillsInWhatIsLeftOut) {
    const ToolInfo bare = ReadListed("IconPath_32='icons\\a.png' WaitExeExecute=''");
    EXPECT_EQ(bare.IconPath, folder_ + L"\\");
    EXPECT_EQ(bare.IconPath_32, PathOf(L"icons\\a.png"));
    EXPECT_EQ(bare.BigImgPath, L"");
    EXPECT_EQ(bare.WaitExeExecute, 1);
    EXPECT_EQ(ReadListed("BigImgPath='b.png'").BigImgPath, PathOf(L"b.png"));
    EXPECT_EQ(ReadListed("WaitExeExecute='0'").WaitExeExecute, 0);
    EXPECT_EQ(ReadListed("Recommand='01'").Recommand, 1);
    EXPECT_EQ(ReadListed("Recommand='2'").Recommand, 0);

    // Left to each start, which judges the program that it starts.
    for (const char* absent : {"", "LowExecute=''"}) {
        EXPECT_EQ(ReadListed(absent).LowExecute, std::nullopt) << absent;
    }
    EXPECT_EQ(ReadListed("AppPath='Z:\\Tools\\a.exe' LowExecute='0'").LowExecute, 0);
    EXPECT_EQ(ReadListed("LowExecute='2'").LowExecute, 2);
}

TEST_F(ToolFile, AsksTheSuitesOwnHostsOverHttps) {
    const ToolInfo own = ReadListed(
        "Pdown32='HTTP://DL.HAVREL.EXAMPLE/A.exe' Pdown64='http://tools.havrel.example/b.exe'");
    EXPECT_EQ(own.Pdown32, L"https://DL.HAVREL.EXAMPLE/A.exe");
    EXPECT_EQ(own.Pdown64, L"https://tools.havrel.example/b.exe");
    EXPECT_EQ(ReadListed("Pdown32='http://other.example/a'").Pdown32, L"http://other.example/a");
}

TEST_F(ToolFile, BadFilesAreSkippedAndTheOthersLoad) {
    const auto listed = [](const std::string& ids) {
        return ToolXml("Show='1' GroupID='1' IDS='" + ids + "'");
    };
    std::string nested;
    for (int depth = 0; depth < 100'000; ++depth) {
        nested.append("<a>");
    }
    for (int depth = 0; depth < 100'000; ++depth) {
        nested.append("</a>");
    }
    WriteMain("");
    WriteTool("工具", 1);
    test::WriteBytes(PathOf(L"empty.xml"), "");
    test::CopyFileTo(test::FixturePath(L"signed\\probe.dll"), PathOf(L"binary.xml"));
    test::WriteBytes(PathOf(L"truncated.xml"), listed("cut").substr(0, listed("cut").size() - 4));
    test::WriteBytes(PathOf(L"unclosed.xml"), "<?xml version='1.0'?>\n<Any>\n  <ToolsList>工");
    test::WriteBytes(PathOf(L"huge.xml"), listed("huge") + std::string(32 << 20, ' '));
    test::WriteBytes(PathOf(L"nested.xml"), listed("nested").insert(5, nested));
    test::WriteBytes(PathOf(L"folder.xml\\inner.xml"), listed("inner"));
    test::WriteBytes(PathOf(L"other.txt"), listed("other"));
    test::WriteUtf16(PathOf(L"wide.xml"), win::Widen(listed("宽字")));
    Reload();
    EXPECT_EQ(IdsOf(catalog_.GetTools()), "工具 宽字");
}

TEST(IdsList, DropsLeadingBlanksTrailingSpaceAndEmptyIds) {
    EXPECT_THAT(SplitIdsList(L" a;b \t;;c"), ElementsAre(L"a", L"b", L"c"));
    EXPECT_THAT(SplitIdsList(L"\na; b;"), ElementsAre(L"\na", L" b"));
    EXPECT_THAT(SplitIdsList(L"  "), ElementsAre());
}

using SoftwareManagerIsolated = ToolFile;

void SetHideFlag(DWORD value) {
    win::RegKey::Create(HKEY_LOCAL_MACHINE, settings::kEnterpriseSoftwareManagerKey)
        .WriteDword(L"HideWareden", value);
}

TEST_F(SoftwareManagerIsolated, IsHiddenInTheCloudEditionWhenTheAdministratorSaysSo) {
    test::MakeCloudEdition();
    EXPECT_TRUE(Read("Show='1' IDS='Wareden'"));
    SetHideFlag(1);
    EXPECT_FALSE(Read("Show='1' IDS='Wareden'"));
    EXPECT_TRUE(Read("Show='1' IDS='wareden'"));

    Store(L"EntryTools", L"<Tools><Tool Ids='Wareden'/><Tool Ids='a'/></Tools>");
    Reload();
    EXPECT_EQ(IdsOf(catalog_.GetEntryStore()->GetEntries()), "a");
}

TEST_F(ToolFile, OtherEditionsNeverHideTheSoftwareManager) {
    SetHideFlag(1);
    EXPECT_TRUE(Read("Show='1' IDS='Wareden'"));
}

}  // namespace
}  // namespace kitbay
