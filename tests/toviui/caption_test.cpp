/*
 * Creates the window caption from a theme folder, lays it out in a hosted window and checks
 * positions, title and forwarded clicks. Create has to succeed before the caption has any
 * elements; SetTitle and SetParts then change what is shown, and Layout moves the parts to their
 * places. Theme versions, the chosen skin and product names are read from the registry, so the
 * tests write their values there beforehand.
 */
#include "toviui/caption.h"

#include <gmock/gmock.h>

#include "core/settings.h"
#include "support/editions.h"
#include "support/ui_input.h"
#include "toviui/elements.h"
#include "toviui/hosted_fixture.h"
#include "toviui/product_name.h"
#include "win/registry.h"

namespace kitbay {
namespace {

using testing::ElementsAre;

// Element ids, which must match those in the layout below. CToviUICaption::kIcon is something
// else, a bit for SetParts.
constexpr WORD kIcon = 102;
constexpr WORD kTitle = 103;
constexpr WORD kLink = 111;

class Caption : public HostedTest {
protected:
    bool Create(const std::wstring& theme = test::SuitePath(settings::kDefaultThemeFolder)) {
        return caption_.Create(theme, host_.Root(), sink_);
    }

    // A theme whose caption has every optional part.
    bool CreateFull() {
        test::WriteUtf16(theme_.Path(L"theme.xml"), L"<theme/>");
        // Without a recent enough recorded version Create would refuse the theme.
        test::RecordVersion(L"theme.xml", settings::kCaptionThemeVersion);
        test::WriteBytes(theme_.Path(LR"(Common\Xml\ColorbkCaption.xml)"), R"(
            <layout><container height="32">
              <image id="102" rect="8,8,16,16"/>
              <text id="103" rect="30,0,50,32"/>
              <button id="104" rect="890,4,22,22"/>
              <button id="105"/><button id="106"/><button id="107"/><button id="108"/>
              <button id="109" visible="false"/>
              <text id="111" rect="0,6,10,20" text="反馈"/>
            </container></layout>)");
        return Create(theme_.Path());
    }

    ComPtr<IToviElement> Get(WORD id) { return FindChildElement(host_.Root(), id); }
    int Left(WORD id) { return GetElementRect(Get(id)).left; }

    test::TempFolder theme_;
    ClickRecorder sink_;
    // Declared after the sink it is given, so it is destroyed first; the host in the base class
    // outlives both.
    CToviUICaption caption_;
};

TEST_F(Caption, ShowsItsTitleAndHandsClicksToTheOwner) {
    ASSERT_TRUE(Create());
    caption_.SetTitle(L"Kitbay");
    caption_.Layout();
    EXPECT_THAT(test::ShownTexts(host_.Root()), ElementsAre(L"Kitbay"));
    EXPECT_EQ(GetElementRect(Get(CToviUICaption::kCloseButtonId)).right, 920);
    test::Click(Get(CToviUICaption::kCloseButtonId));
    EXPECT_THAT(sink_.clicks, ElementsAre(CToviUICaption::kCloseButtonId));
}

TEST_F(Caption, NeedsAThemeThatIsRecentEnough) {
    // The folder is still empty, so there is no caption to build from.
    EXPECT_FALSE(Create(theme_.Path()));
    test::RecordVersion(L"theme.xml", L"12.0.0.1050");
    EXPECT_FALSE(Create());
    // After a failed Create these calls must do nothing, and no half-built element may remain
    // under the root.
    caption_.SetTitle(L"Kitbay");
    caption_.Layout();
    EXPECT_EQ(GetChildCount(host_.Root()), 0);
    // One build number higher than the refused version, so this is the lowest that passes.
    test::RecordVersion(L"theme.xml", L"12.0.0.1051");
    EXPECT_TRUE(Create());
}

TEST_F(Caption, PlacesWhatIsVisibleFromRightToLeft) {
    ASSERT_TRUE(CreateFull());
    caption_.SetTitle(L"Kitbay");
    // The first argument shows parts and the second hides them. Button 109 is hidden in the layout
    // and takes its place in the row now.
    caption_.SetParts(CToviUICaption::kMenuButton, 0);
    caption_.Layout();
    // Each button is 22 wide with a gap of 2, so the row goes left from 890 in steps of 24: 866,
    // 842, 818, 794, 770.
    EXPECT_THAT((std::array{Left(105), Left(106), Left(109), Left(107), Left(108), Left(kTitle)}),
                ElementsAre(866, 842, 818, 794, 770, 30));
    EXPECT_EQ(GetElementWidth(Get(108)), 22);
    EXPECT_EQ(GetElementRect(Get(kLink)).right, 770 + 22 - 28);
    // The layout makes the link 10 wide, so Layout must have widened it to fit its text.
    EXPECT_TRUE(TextFitsElement(GetElementWidth(Get(kLink)), L"反馈", Get(kLink)));

    // The icon is named in both arguments and hiding wins: the title moves to the icon's left
    // edge. With 106 gone, the buttons to its left move up one step.
    caption_.SetParts(CToviUICaption::kIcon,
                      CToviUICaption::kIcon | CToviUICaption::kMinimizeButton);
    caption_.Layout();
    EXPECT_THAT((std::array{Left(105), Left(109), Left(107), Left(108), Left(kTitle)}),
                ElementsAre(866, 842, 818, 794, Left(kIcon)));
}

using CaptionIsolated = Caption;

TEST_F(CaptionIsolated, OnTheNewInterfaceOnlyAProductNameGivesWay) {
    test::OpenGate(test::Gate::NewUi);
    ASSERT_TRUE(Create());
    EXPECT_EQ(GetElementText(Get(kTitle)), settings::kCloudEditionName);
    caption_.SetTitle(L"havrel");
    // The comparison minds case: the lower case word stays as a title of its own, while the
    // capitalised product name is replaced.
    EXPECT_EQ(GetElementText(Get(kTitle)), L"havrel");
    caption_.SetTitle(L"Havrel");
    EXPECT_EQ(GetElementText(Get(kTitle)), settings::kCloudEditionName);
}

using ProductName = test::CleanRegistryTest;

TEST_F(ProductName, ComesFromTheEditionAndItsSkin) {
    const auto nameSkin = [](const std::wstring& skin, const std::wstring& name) {
        win::RegKey::Create(HKEY_LOCAL_MACHINE, settings::kEnterpriseThemeKey + (L"\\" + skin))
            .WriteString(L"productname", name);
    };
    EXPECT_EQ(GetCaptionProductName(kProductCloud), settings::kCloudEditionName);
    // This skin counts while none is recorded as chosen. Its name has 13 characters and is cut to
    // 12.
    nameSkin(L"team40default", L"1234567890123");
    nameSkin(L"night", L"夜航");
    EXPECT_EQ(GetCaptionProductName(kProductCloud), L"123456789012");
    win::RegKey::Create(HKEY_LOCAL_MACHINE, settings::kThemeKey).WriteString(L"skin", L"night");
    EXPECT_EQ(GetCaptionProductName(kProductCloud), L"夜航");

    // The management flag outranks the skin's name, which is still in the registry.
    EXPECT_EQ(GetCaptionProductName(kProductCloud | kProductEnterpriseManagement),
              settings::kManagedEditionName);
    EXPECT_EQ(GetCaptionProductName(kProductStandard), L"Havrel");
}

}  // namespace
}  // namespace kitbay
