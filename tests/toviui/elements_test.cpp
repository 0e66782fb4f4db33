/*
 * Checks the helper functions for interface elements on a small tree built anew for each test:
 * finding, moving, hiding, measuring, styling and cloning. The helpers walk the tree from an
 * element they are given, while cloning also needs the host that the fixture sets in ModuleState.
 * Many cases pass null, an unknown id or the wrong kind and expect a quiet refusal. The tests for
 * text measuring with bare fonts and for rich text need no window and do without the fixture.
 */
#include "toviui/elements.h"

#include <gmock/gmock.h>

#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "toviui/hosted_fixture.h"
#include "win/handle.h"

namespace kitbay {
namespace {

using testing::ElementsAre;

class Elements : public HostedTest {
protected:
    // Built after the host in the base class. The children of root_ are 2, 4, 5 and 6; text 3 is a
    // grandchild, inside 2.
    const ComPtr<IToviContainer> root_ = host_.Build(R"(
        <container id="1" rect="10,10,400,300">
          <container id="2" rect="0,0,200,100">
            <text id="3" rect="5,5,100,20" style="secondary" text="名称"/>
          </container>
          <image id="4" rect="0,100,32,32"/>
          <button id="5" rect="50,100,80,30"/>
          <checkbox id="6" rect="150,100,80,30"/>
        </container>)");

    ComPtr<IToviElement> Get(WORD id) { return FindChildElement(root_, id); }

    std::vector<WORD> ChildIds() {
        std::vector<WORD> ids;
        for (const auto& child : GetChildren(root_)) {
            ids.push_back(GetElementId(child));
        }
        return ids;
    }
};

TEST_F(Elements, AreFoundByIdDepthAndKind) {
    enum class Id : WORD { Name = 3 };
    EXPECT_TRUE(FindChildElement<IToviText>(root_, Id::Name));
    // The id exists but belongs to a text, so asking for an image finds nothing.
    EXPECT_FALSE(FindChildElement<IToviImage>(root_, Id::Name));
    EXPECT_FALSE(FindChildElementEx(root_, Id::Name, Depth::DirectChildren));
    EXPECT_FALSE(Get(99));
    EXPECT_FALSE(FindChildElement(nullptr, Id::Name));
    EXPECT_EQ(GetElementWindow(Get(3)), host_.Handle());
}

TEST_F(Elements, MoveInAndOutOfTheirContainer) {
    // The 3 is an index, not an id. The children 2, 4, 5, 6 become 6, 2, 4, 5; without 4 they are
    // 6, 2, 5, and appending text 3 takes it out of container 2.
    MoveChild(root_, 3, 0);
    RemoveFromParent(Get(4));
    AppendChild(root_, Get(3));
    EXPECT_THAT(ChildIds(), ElementsAre(6, 2, 5, 3));
    EXPECT_EQ(GetChildCount(Get(2)), 0);
    // Four children remain, so index 4 is one past the last.
    EXPECT_FALSE(GetChildAt(root_, 4));
    EXPECT_FALSE(GetChildAt(root_, -1));
}

TEST_F(Elements, AHiddenAncestorHidesTheTreeAndNoOtherBitChanges) {
    ModifyElementStyle(Get(2), tovi::kStyleDragChildren);
    EXPECT_TRUE(IsElementTreeVisible(Get(3)));
    HideElement(Get(2));
    // Hiding the parent leaves the child's own visible bit alone; only the check of the whole tree
    // takes the ancestors into account.
    EXPECT_TRUE(IsElementVisible(Get(3)));
    EXPECT_FALSE(IsElementTreeVisible(Get(3)));
    EXPECT_TRUE(HasStyleBits(Get(2), tovi::kStyleDragChildren));

    // The two checks differ for null: no hidden ancestor is found, but there is no visible element
    // either.
    EXPECT_TRUE(IsElementTreeVisible(nullptr));
    EXPECT_FALSE(IsElementVisible(nullptr));
}

TEST_F(Elements, OnlyKindsThatShowTextTakeOne) {
    for (const auto& [id, takes] :
         {std::pair<WORD, bool>{2, false}, {3, true}, {4, false}, {5, true}, {6, true}}) {
        // Container 2 and image 4 must report the refusal, and the text must not read back from
        // them either.
        EXPECT_EQ(SetChildTextById(root_, id, L"新"), takes) << id;
        EXPECT_EQ(GetElementText(Get(id)) == L"新", takes) << id;
    }
}

TEST_F(Elements, TextFitsUpToExactlyItsWidth) {
    const std::wstring text = L"木马查杀 Pro";
    SIZE size{};
    const win::WindowDc screen;
    // Measures in the element's own font, so the expected width is the one the helper has to
    // reach.
    const win::Selection font(screen.Get(), Get(3)->GetFont());
    ::GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);

    EXPECT_TRUE(TextFitsElement(size.cx, text, Get(3)));
    EXPECT_FALSE(TextFitsElement(size.cx - 1, text, Get(3)));
    // A negative width is too small even for an empty text.
    EXPECT_FALSE(TextFitsElement(-1, L"", Get(3)));
    EXPECT_FALSE(TextFitsElement(1000, text, nullptr));
}

// Widths are kept, so the same text is asked about in turn in fonts of different sizes, each one
// made anew where the last one was deleted, and in rooms of different widths.
TEST(TextFit, FollowsTheFontAndTheRoomOfEachQuestion) {
    const std::wstring text = L"已安装42%";
    const win::WindowDc screen;
    for (int round = 0; round < 2; ++round) {
        // Size 12 comes back after 24 and the second round repeats the list, so a width kept for
        // the wrong font would show up.
        for (const LONG height : {12, 24, 12, 40}) {
            LOGFONTW description{};
            description.lfHeight = -height;
            description.lfCharSet = DEFAULT_CHARSET;
            const win::UniqueFont font(::CreateFontIndirectW(&description));
            SIZE size{};
            // Declared after the font, so its destructor runs before the font is deleted; GDI
            // objects must not be deleted while selected into a device context.
            const win::Selection selection(screen.Get(), font.get());
            ::GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()),
                                    &size);
            EXPECT_TRUE(MeasureTextFits(text, size.cx, font.get())) << height;
            EXPECT_FALSE(MeasureTextFits(text, size.cx - 1, font.get())) << height;
            EXPECT_TRUE(MeasureTextFits(text, size.cx + 1, font.get())) << height;
        }
    }
}

TEST_F(Elements, AStyleAppliesOnlyToItsOwnKind) {
    // Three refusals: an unknown name, a button style on a text and no host. The same call with a
    // button and a host then succeeds.
    EXPECT_FALSE(ApplyChildStyle(host_.Host(), root_, 5, L"no_such_style"));
    EXPECT_FALSE(ApplyChildStyle(host_.Host(), root_, 3, L"primary_button"));
    EXPECT_FALSE(ApplyChildStyle(nullptr, root_, 5, L"primary_button"));
    ASSERT_TRUE(ApplyChildStyle(host_.Host(), root_, 5, L"primary_button"));
    // The style's fill must really be painted, not just recorded.
    EXPECT_EQ(test::PixelAt(host_.Handle(), win::Center(GetElementRect(Get(5)))),
              RGB(0x18, 0xB5, 0x5E));
}

TEST_F(Elements, EntryTextStylesAreKeptAndKnownToTheHostByName) {
    InitEntryItemTextStyles();
    const EntryItemTextStyles& styles = GetEntryItemTextStyles();
    for (const auto& [name, style] : {std::pair{L"entry_item_hover_theme", styles.hover},
                                      {L"entry_item_click_theme", styles.click},
                                      {L"startup_kitbay_shortcut_text", styles.shortcut}}) {
        ApplyTextStyle(Get(3), name);
        // Compares identity, not looks: the name must lead the host to the very object that is
        // kept. A missing style fails as well.
        EXPECT_TRUE(style && win::IsSameObject(GetElementStyle(Get(3)), style)) << name;
    }
}

TEST_F(Elements, ACloneHasItsModelsStyleAndRectangleButNoParent) {
    const auto clone = CloneTextElement(Get(3));
    const RECT expected = GetElementRect(Get(3));
    const RECT actual = GetElementRect(clone);
    // The clone belongs to no parent, yet reports the same rectangle as its model.
    EXPECT_TRUE(::EqualRect(&actual, &expected));
    EXPECT_TRUE(win::IsSameObject(GetElementStyle(clone), GetElementStyle(Get(3))));
    EXPECT_FALSE(GetParentElement(clone));

    EXPECT_TRUE(CloneImageElement(Get(4))) << "a model without a style";
    EXPECT_FALSE(CloneTextElement(nullptr));
    // New elements are created through the host, so without one cloning gives null. The fixture
    // clears the host at the end anyway, so nothing has to be put back.
    ModuleState::Instance().SetHost(nullptr);
    EXPECT_FALSE(CloneTextElement(Get(3)));
}

TEST_F(Elements, TheCursorIsOverAnElementUpToItsRightEdge) {
    POINT point = test::ScreenPointOf(Get(5));
    // The button is 80 wide: 80 / 2 - 1 = 39 pixels right of the starting point is the last column
    // inside, and one pixel more is outside.
    point.x += GetElementWidth(Get(5)) / 2 - 1;
    test::MoveMouse(point);
    EXPECT_TRUE(IsCursorOverElement(Get(5)));
    EXPECT_FALSE(IsCursorOverElement(nullptr));
    test::MoveMouse({point.x + 1, point.y});
    EXPECT_FALSE(IsCursorOverElement(Get(5)));
}

TEST(RichText, NeedsAnOpeningMarkBeforeTheFirstClosingOne) {
    EXPECT_TRUE(IsRichText(L"a[.]fsize=14[/.]b"));
    // The last text does hold a proper pair, but a closing mark comes before it, and that decides.
    for (const wchar_t* text : {L"plain", L"[.]open", L"[/.]", L"[/.]a[.]b[/.]"}) {
        EXPECT_FALSE(IsRichText(text)) << text;
    }
}

}  // namespace
}  // namespace kitbay
