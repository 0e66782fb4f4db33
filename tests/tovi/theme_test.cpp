/*
 * Registers theme files, builds layouts against them and checks what comes out: the result code,
 * the elements still alive, edges, pixels and fonts. Most texts are written to temporary files
 * first, because the registry, the page loader and the resource loader all take paths. Themes have
 * to be registered before a layout or element that uses their styles is built. Failures matter as
 * much as successes here: a refused layout must return no root and leave no element behind.
 */
#include <gtest/gtest.h>

#include "engine_test.h"

namespace test {
namespace {

// Walks the subfolders too and picks files by their content, not their name, so theme files and
// pictures without a layout tag are passed over.
std::vector<std::wstring> LayoutsBelow(const std::wstring& folder) {
    std::vector<std::wstring> layouts;
    for (const std::wstring& name : win::ListFolder(folder)) {
        const std::wstring path = win::JoinPath(folder, name);
        if (win::IsFolder(path)) {
            std::ranges::move(LayoutsBelow(path), std::back_inserter(layouts));
        } else if (ReadBytes(path).find("<layout") != std::string::npos) {
            layouts.push_back(path);
        }
    }
    return layouts;
}

class Theme : public EngineTest {
protected:
    HRESULT Register(const std::wstring& path) {
        return Resources<IToviResourceRegistry>()->RegisterThemeXml(win::Bstr(path).Get());
    }

    // Wraps the text in a theme element and gives each call a file of its own (1.xml, 2.xml and so
    // on), so a second registration in a test does not overwrite the first.
    HRESULT RegisterText(std::string_view xml) {
        const std::wstring path = files_.Path(std::to_wstring(++fileCount_) + L".xml");
        WriteBytes(path, "<theme>" + std::string(xml) + "</theme>");
        return Register(path);
    }

    HRESULT TryToBuild(const std::wstring& path) {
        Element root;
        const HRESULT result =
            CreateEngineObject<IToviPageLoader>(tovi::kPageLoaderClass)
                ->BuildUnder(win::Bstr(path).Get(), host_.Root(), FALSE, root.GetAddressOf());
        // Checked on each build: a root comes back exactly when the call succeeds.
        EXPECT_EQ(root != nullptr, SUCCEEDED(result));
        return result;
    }

    TempFolder files_;
    int fileCount_ = 0;
};

TEST_F(Theme, EveryInstalledLayoutBuilds) {
    const std::wstring folder = SuitePath(L"Config\\newui\\themes\\default");
    ASSERT_EQ(Register(folder + L"\\Kitbay\\kitbay_theme.xml"), S_OK);
    ASSERT_EQ(Register(folder + L"\\Host\\host_theme.xml"), S_OK);
    const auto layouts = LayoutsBelow(folder);
    // With no layouts found the loop below would pass without testing anything.
    ASSERT_FALSE(layouts.empty());
    for (const std::wstring& path : layouts) {
        EXPECT_EQ(TryToBuild(path), S_OK) << win::Narrow(path);
    }
}

TEST_F(Theme, FaultyLayoutsFailAndLeaveNothingBehind) {
    // Hen and egg are based on each other and doll contains itself, yet registering them succeeds.
    // The endless loop has to be noticed when a layout uses such a style.
    ASSERT_EQ(RegisterText(R"(<style type="text" name="hen" base="egg"/>
        <style type="text" name="egg" base="hen"/>
        <style type="container" name="doll"><container style="doll"/></style>)"),
              S_OK);
    // Counted after the registration, so the comparison at the end covers just the failed builds.
    const int live = LiveElements();
    for (const char* xml :
         {"", "<container>", "<container/><container/>", "<container><gadget/></container>",
          "<text style='nowhere'/>", "<text style='hen'/>", "<container style='doll'/>",
          "<text colour='#000000'/>", "<text color='puce'/>", "<text color.sleepy='#000000'/>",
          "<text width.hover='3'/>", "<text width='wide'/>", "<text width='99999999999'/>",
          "<text rect='1,2,3'/>", "<image image='IDI_NOWHERE'/>",
          "<picture name='p' image='p'/><image image='p'/>"}) {
        EXPECT_TRUE(FAILED(TryToBuild(host_.WriteLayout(xml)))) << xml;
    }
    EXPECT_TRUE(FAILED(TryToBuild(files_.Path(L"missing.xml"))));
    EXPECT_TRUE(FAILED(Register(files_.Path(L"missing.xml"))));
    EXPECT_TRUE(FAILED(Register(host_.WriteLayout("<text/>"))));
    EXPECT_EQ(LiveElements(), live);
}

TEST_F(Theme, ALayoutThatChangesIsReadAgain) {
    const std::wstring path = host_.WriteLayout("<text/>");
    EXPECT_EQ(TryToBuild(path), S_OK);
    // Same path, new content cut off in the middle of a tag: a result kept from the first build
    // would wrongly succeed.
    WriteBytes(path, "<layout><te");
    EXPECT_TRUE(FAILED(TryToBuild(path)));
}

TEST_F(Theme, AStyleMayUseWhatIsRegisteredLaterAndBringsItsChildren) {
    // Row names a base that does not exist yet, and that base a colour; both arrive with the
    // second file, before the style is used.
    ASSERT_EQ(RegisterText(R"(<style type="container" name="row" base="plain_row">
        <text id="7" left="10" right="10"/></style>)"),
              S_OK);
    ASSERT_EQ(RegisterText(R"(<color name="sky" value="#0000FF"/>
        <style type="container" name="plain_row" fill="sky"/>)"),
              S_OK);

    const auto row = MakeContainer(L"");
    const auto own = MakeContainer(L"");
    row->SetParent(host_.Root());
    // Put in before the style is set, to show that the style's child goes below it, at index 0.
    own->SetParent(row.Get());
    ASSERT_EQ(row->SetStyleName(win::Bstr(L"row").Get()), S_OK);
    Place(row, {20, 20, 220, 50});
    // Row spans x 20 to 220, and margins of 10 on both sides give 30 to 210.
    EXPECT_EQ(Edges(FindById(row, 7)), (Sides{30, 20, 210, 50}));
    EXPECT_EQ(Pixel(25, 25), RGB(0, 0, 255));
    EXPECT_EQ(own->GetIndex(), 1) << "the style's child covers the row's own";

    // An unknown name fails and leaves the present style and its child in place, whereas changing
    // to the default style takes that child away and keeps the row's own.
    EXPECT_TRUE(FAILED(row->SetStyleName(win::Bstr(L"nowhere").Get())));
    EXPECT_EQ(row->GetChildCount(), 2);
    row->SetStyleName(win::Bstr(L"default").Get());
    EXPECT_EQ(row->GetChildCount(), 1);
}

TEST_F(Theme, AStyleMadeInCodeChangesColourAndFont) {
    const auto text =
        FindById(host_.Build("<container><text id='1' rect='0,0,99,60' color='#0000FF' text='■'/>"
                             "</container>"),
                 1);
    win::ComPtr<IToviTextStyle> style;
    ASSERT_EQ(Resources<IToviStyleManager>()->CreateOrFindStyle(
                  __uuidof(IToviTextStyle), ToviControlType::Text, win::Bstr(L"loud").Get(),
                  reinterpret_cast<void**>(style.GetAddressOf())),
              S_OK);
    style->SetTextColor(RGB(255, 0, 0));
    // The first face is not installed, so the next name in the comma list is used.
    style->SetFont(win::Bstr(L"No Such Face,微软雅黑").Get(), 30, FALSE, FALSE, FALSE);
    ASSERT_EQ(text->SetStyle(style.Get()), S_OK);

    LOGFONTW font{};
    ::GetObjectW(text->GetFont(), sizeof(font), &font);
    // A size of 30 becomes 30 * 96 / 72 = 40 pixels; the minus sign asks for character height,
    // without internal leading.
    EXPECT_EQ(font.lfHeight, -40);
    EXPECT_STREQ(font.lfFaceName, L"微软雅黑");
    // The style's red has replaced the blue that the layout set on the element itself.
    EXPECT_EQ(Pixel(12, 32), RGB(255, 0, 0));
}

TEST_F(Theme, TheResourceLoaderAnswersByName) {
    const auto loader = CreateEngineObject<IToviResLoader>(tovi::kResLoaderClass);
    const std::wstring path = host_.WriteLayout(R"(<string name="IDS_A" value="你好"/>
        <picture name="IDI_A" file="art/a.png"/><container/>)");
    ASSERT_EQ(loader->Load(0, win::Bstr(path).Get()), S_OK);

    win::Bstr text;
    loader->GetString(win::Bstr(L"IDS_A").Get(), text.Put());
    EXPECT_EQ(text.ToString(), L"你好");
    loader->GetImageName(win::Bstr(L"IDI_A").Get(), text.Put());
    // A relative file is resolved against the folder of the XML that names it.
    EXPECT_EQ(text.ToString(), win::ParentFolder(path) + L"\\art\\a.png");
    win::ComPtr<IToviPicture> picture;
    // Strings and pictures are looked up separately, so a string's name finds no picture.
    EXPECT_TRUE(FAILED(loader->GetImage(win::Bstr(L"IDS_A").Get(), picture.GetAddressOf())));
    EXPECT_TRUE(FAILED(loader->Load(0, win::Bstr(path + L".gone").Get())));
    // The failed load has also dropped what the earlier one had read.
    EXPECT_TRUE(FAILED(loader->GetString(win::Bstr(L"IDS_A").Get(), text.Put())));
}

}  // namespace
}  // namespace test
