#include "toviui/layout.h"

#include <system_error>

#include "support/editions.h"
#include "toviui/elements.h"
#include "toviui/host_theme.h"
#include "toviui/hosted_fixture.h"

namespace kitbay {
namespace {

using Layouts = HostedTest;

constexpr wchar_t kCaptionLayout[] = LR"(Common\Xml\ColorbkCaption.xml)";
constexpr char kWithResources[] = R"(
    <string name="IDS_HINT" value="提示"/>
    <picture name="IDI_DOT" fill="#FF0000"/>
    <container/>)";

TEST(LayoutPath, IsUsableWhenItExistsOrLiesInATheme) {
    const test::TempFolder folder;
    EXPECT_TRUE(IsUsableLayoutPath(folder.Path()));
    EXPECT_TRUE(IsUsableLayoutPath(folder.Path(LR"(tHeMeS\missing.xml)")));
    EXPECT_FALSE(IsUsableLayoutPath(folder.Path(LR"(mythemes\missing.xml)")));
    EXPECT_FALSE(IsUsableLayoutPath(L""));
}

TEST_F(Layouts, AreBuiltFromFullAndThemeRelativePaths) {
    const auto parent = host_.AddContainer();
    EXPECT_TRUE(LoadLayoutUnder(host_.WriteLayout("<container/>"), parent));
    EXPECT_TRUE(LoadLayoutUnder(kCaptionLayout, parent));
    EXPECT_EQ(GetChildCount(parent), 2);
}

TEST_F(Layouts, ThatCannotBeBuiltLeaveNothingBehind) {
    const auto parent = host_.AddContainer();
    for (const char* xml : {"<container>", "<container><gadget/></container>",
                            R"(<container><text style="no_such_style"/></container>)", "<text/>"}) {
        EXPECT_FALSE(LoadLayoutUnder(host_.WriteLayout(xml), parent)) << xml;
    }
    EXPECT_FALSE(LoadLayoutUnder(L"missing.xml", parent));
    EXPECT_FALSE(LoadLayoutUnder(kCaptionLayout, nullptr));
    EXPECT_FALSE(CreatePageOnWindow(nullptr, kCaptionLayout));
    ModuleState::Instance().SetHost(nullptr);
    EXPECT_FALSE(LoadLayoutUnder(host_.WriteLayout("<container/>"), parent));
    EXPECT_EQ(GetChildCount(parent), 0);
}

TEST_F(Layouts, AResourceCellTriesAgainUntilItIsFilledAndThenStays) {
    ComPtr<IToviResLoader> cell;
    EXPECT_FALSE(EnsureResLoader(host_.WriteLayout("<broken"), cell));
    EXPECT_EQ(GetResString(cell, L"IDS_HINT"), L"");
    EXPECT_FALSE(GetResImage(cell, L"IDI_DOT"));

    EXPECT_TRUE(EnsureResLoader(host_.WriteLayout(kWithResources), cell));
    EXPECT_TRUE(EnsureResLoader(L"missing.xml", cell));
    EXPECT_EQ(GetResString(cell, L"IDS_HINT"), L"提示");
    EXPECT_TRUE(GetResImage(cell, L"IDI_DOT"));
    EXPECT_FALSE(GetResImage(cell, L"IDI_OTHER"));
}

TEST_F(Layouts, AFailedLoadEmptiesTheResourceWrapper) {
    ToviUI::CResLoaderToviUI resources;
    ASSERT_TRUE(resources.Load(host_.WriteLayout(kWithResources)));
    EXPECT_EQ(resources.GetString(L"IDS_HINT"), L"提示");
    EXPECT_EQ(resources.GetImageName(L"IDI_OTHER"), L"");

    EXPECT_FALSE(resources.Load(L"C:\\missing.xml"));
    EXPECT_EQ(resources.GetString(L"IDS_HINT"), L"");
    EXPECT_THROW(resources.GetImage(L"IDI_DOT"), std::system_error);
}

TEST(EngineIsolated, IsNeverLoadedByTheBinding) {
    void* object = nullptr;
    EXPECT_EQ(CreateObjectFromDll(tovi::kPageLoaderClass, MakeEngineObjectSource(),
                                  __uuidof(IToviPageLoader), &object),
              E_FAIL);
    EXPECT_FALSE(ToviUI::CResLoaderToviUI().Load(
        test::SuitePath(LR"(Config\newui\themes\default\)") + kCaptionLayout));
    EXPECT_EQ(ScaleForDpi(920), 920);
    EXPECT_FALSE(::GetModuleHandleW(tovi::kLibraryName));
}

TEST(ThemeVersionIsolated, IsNewAtTheMinimumOfBothFiles) {
    test::RecordVersion(L"theme.xml", L"12.0.0.1091");
    test::RecordVersion(L"default_theme.ui", L"12.0.0.1211");
    EXPECT_TRUE(IsNewThemeVersion());
}

TEST(ThemeVersionIsolated, IsOldWhenOneFileIsABuildShort) {
    test::RecordVersion(L"default_theme.ui", L"12.0.0.1210");
    EXPECT_FALSE(IsNewThemeVersion());
}

}  // namespace
}  // namespace kitbay
