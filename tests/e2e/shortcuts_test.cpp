// Pinned tools: the modes of the my-tools view, its shortcut row, and the entry strip.
#include <algorithm>
#include <functional>
#include <optional>

#include <kitbay/executor.h>
#include <kitbay/exports.h>

#include "page_fixture.h"
#include "support/files.h"
#include "support/host_process.h"
#include "support/lists_turn.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "win/rect.h"
#include "win/strings.h"

namespace test {
namespace {

using Texts = std::vector<std::wstring>;

constexpr WORD kTileIcon = 2071;
constexpr WORD kTileTitle = 2072;
constexpr WORD kTileDelete = 2140;
constexpr WORD kTileCancel = 2220;
constexpr WORD kEditMark = 9031;
constexpr WORD kPanel = 2145;
constexpr WORD kPanelTip = 2148;
constexpr WORD kEditButton = 2149;
constexpr WORD kShortcut = 2170;
constexpr WORD kShortcutDelete = 2177;
constexpr WORD kRow = 2196;
constexpr WORD kLastMarker = 2203;
constexpr WORD kEditSwitch = 3248;
constexpr WORD kManageSwitch = 3249;
constexpr WORD kMoreLink = 8018;
constexpr WORD kDivider = 8020;
constexpr WORD kStripTiles = 8022;
constexpr WORD kFullRowTip = 9038;

constexpr COLORREF kAccentTint = RGB(0xE8, 0xF8, 0xEF);
// The hovered names on the strip under the sample skin.
constexpr COLORREF kSkinHover = RGB(0x8C, 0xF0, 0xB8);

// The ids identify a tool in the registry lists, in state records and in page commands, while the
// name is what its tiles show. Lookups on screen therefore go by name and checks of stored lists
// go by ids.
struct Tool {
    std::wstring ids;
    std::wstring name;
};
using Tools = std::vector<Tool>;

const Tool kVirus{L"VirusScan", L"木马查杀"};
const Tool kJunk{L"JunkClean", L"垃圾清理"};
const Tool kSnip{L"ScreenSnip", L"屏幕截图"};
const Tool kUsb{L"UsbGuard", L"U盘卫士"};
const Tool kTasks{L"TaskView", L"进程管理"};
// These are not installed, so a click installs them and deleting them asks nothing.
const Tool kTwins{L"TwinFinder", L"重复文件查找"};
const Tool kWifi{L"WifiCheck", L"无线体检"};
const Tool kPad{L"PadTest", L"手柄测试"};

// Takes a pointer to a member, so that one list of tools gives both the ids to compare with the
// registry and the names to compare with the screen. The order is kept, and the comparisons depend
// on it.
Texts Each(const Tools& tools, std::wstring Tool::*field) {
    Texts texts;
    for (const Tool& tool : tools) {
        texts.push_back(tool.*field);
    }
    return texts;
}

// A tile holds its root, so this also says that the tile has been freed.
bool IsHeldOnlyByTest(const Element& element) {
    // Release returns the count that remains, so the pair changes nothing and reads it: 1 means
    // that the caller's reference is the only one. A second copy of the Element in the test would
    // make this false.
    element->AddRef();
    return element->Release() == 1;
}

std::wstring StyleOf(ElementRef element) {
    win::ComPtr<IToviStyle> style;
    element->GetStyle(&style);
    BSTR name = nullptr;
    style->GetName(&name);
    // The text is copied before the BSTR is freed, so the two steps must stay in this order.
    std::wstring text(name);
    ::SysFreeString(name);
    return text;
}

class ShortcutsTest : public PageTest {
protected:
    ShortcutsTest() {
        // The counts in the tests start from these eight tools: 8 marks or delete buttons with the
        // list whole, 7 with one tool gone, 6 with two.
        StoreList(Each({kVirus, kJunk, kSnip, kUsb, kTasks, kTwins, kWifi, kPad}, &Tool::ids));
    }

    // Each pin carries its own name beside the ids, so a test can store a name that the catalogue
    // does not use. The text goes into the XML unescaped, so ids and names must hold no quote,
    // ampersand or angle bracket.
    static void StorePins(const Tools& tools) {
        std::wstring xml = L"<Tools>";
        for (const auto& [ids, name] : tools) {
            xml += win::Format(LR"(<Tool Ids="%s" Name="%s" SmallIcon="icons\%s.png"/>)", ids, name,
                               ids);
        }
        ModuleKey().WriteString(L"EntryTools", xml + L"</Tools>");
    }
    static Texts StoredPins() { return StoredList(L"EntryTools"); }

    static void ChangeTheme(const wchar_t* folder) {
        // The export is looked up by its name at run time, and decltype supplies its signature
        // from the header, so a changed declaration shows up here at compile time.
        win::FindExport<decltype(ChangeControlTheme)>(Library(), "ChangeControlTheme")(folder);
    }

    // In the corner that the my-tools view leaves empty.
    void BuildStrip(WORD place = Kitbays::kEntryPlaceLarge) {
        // Every call makes a new container and points strip_ at it. A test that still needs the
        // earlier strip must copy strip_ first, and tiles fetched before the call belong to the
        // earlier strip.
        strip_ = Host().AddContainer(place, {380, 424, 900, 508});
        auto* getEntry = win::FindExport<decltype(GetKitbayEntry)>(Library(), "GetKitbayEntry");
        getEntry(Host().Host(), strip_.Get(), &Host());
    }

    // The pins are stored first, so that the page and the strip both start from them. Tests that
    // change the list, the setup switches or the registry do so before this call.
    void OpenWith(const Tools& pins) {
        StorePins(pins);
        OpenPage();
        BuildStrip();
        ClickTab(Tab::MyTools);
    }

    Element InStrip(WORD id) const { return FindById(strip_, id); }
    // Indexes count from 0, and at() throws when there are fewer tiles, so a missing tile ends the
    // test instead of reading past the end.
    Element StripTile(int index) const { return ChildrenOf(InStrip(kStripTiles)).at(index); }
    // This searches afresh on every call, so after a pin, a move or a delete the same index may
    // give another shortcut. A test that follows one shortcut through a change has to keep its
    // Element.
    Element Shortcut(int index) const { return FindAllById(Find(kRow), kShortcut).at(index); }
    Texts StripTexts() const { return ShownTexts(InStrip(kStripTiles)); }
    Texts RowTexts() const { return ShownTexts(Find(kRow)); }
    Texts Switches() const { return {TextOf(Find(kEditSwitch)), TextOf(Find(kManageSwitch))}; }

    // Hidden elements are left out, so 0 means that none is on view, not that none exists.
    int CountShown(WORD id) const {
        return std::ranges::count_if(FindAllById(Container(), id), IsShown);
    }

    // The registry and the strip change at once; the row may have an animation to finish.
    void ExpectPins(const Tools& tools) const {
        // The order counts as well as the content. These first two checks do not wait, so after a
        // change that is made on a worker the caller has to wait for it before coming here.
        EXPECT_EQ(StoredPins(), Each(tools, &Tool::ids));
        EXPECT_EQ(StripTexts(), Each(tools, &Tool::name));
        // The children are counted before the texts are read, as a shortcut that is still on its
        // way out is a child of the row and could upset the comparison.
        EXPECT_TRUE(WaitFor([&] { return ChildrenOf(Find(kRow)).size() == tools.size(); }));
        EXPECT_EQ(RowTexts(), Each(tools, &Tool::name));
    }

    // Reads a single pixel, 6 in from the left and top edges of the marker, and wants an exact
    // match. Anything drawn over that point, such as the picture of a dragged tile, makes the
    // marker count as unlit.
    bool IsMarkerLit(WORD id) {
        const RECT rect = RectOf(Find(id));
        return PixelAt(Host().Handle(), {rect.left + 6, rect.top + 6}) == kAccentTint;
    }

    // Leaves the mouse button down. The caller ends the drag with ReleaseMouse, and what it does
    // in between happens during the drag.
    void DragOver(const Tool& tool, ElementRef target) {
        DragWithoutDrop(MyTile(tool.name), ScreenPointOf(target));
    }

    // No prompt offers to clear a failure during a drag, so the failure stays.
    void FailWithoutPrompt(const Tool& tool) {
        // The dragged tool only keeps a drag going, whichever tool is to fail, so its tile has to
        // be in the my-tools view. Let go over the tip, it is not pinned.
        DragOver(kUsb, Find(kPanelTip));
        Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_TOOL_STATE,
                            Kitbays::MakeStateRecord(tool.ids, Kitbays::InstallState::Failed),
                            Kitbays::kExecutorSendTimeoutMs);
        // The page gets to handle the record while the button is still down; with the release
        // first, the failure could be handled after the drag.
        PumpMessages();
        ReleaseMouse();
    }

    // The bodies that run at two scales are methods, each called by one test at the usual scale
    // and by another at 150. The suffix keeps their screenshots apart.
    void PinAndUnpinByClick(std::wstring_view shotSuffix);
    void DropOnAFullRow(std::wstring_view shotSuffix);
    void ReloadDuringAnInstall(std::wstring_view shotSuffix);
    void InstallFromTheStripUnderASkin(std::wstring_view shotSuffix);

    Element strip_;
};

void ShortcutsTest::PinAndUnpinByClick(std::wstring_view shotSuffix) {
    const auto shot = [&](const wchar_t* name) {
        Screenshot(std::wstring(name).append(shotSuffix));
    };
    OpenWith({kVirus, kJunk, kSnip});
    const std::wstring restingTip = TextOf(Find(kPanelTip));
    Click(Find(kEditSwitch));
    EXPECT_EQ(Switches(), (Texts{L"完成", L"管理"}));
    EXPECT_NE(TextOf(Find(kPanelTip)), restingTip);
    EXPECT_TRUE(WasReported(L"a=kitbay&b=kitbay_edit"));
    shot(L"shortcuts_edit");

    // A click on a tool that is pinned already changes nothing, so no notice goes to the host. The
    // next click adds a fourth tool and gives exactly one notice.
    Click(MyTile(kJunk.name));
    EXPECT_TRUE(Host().Notices().empty());
    Click(MyTile(kUsb.name));
    ExpectPins({kVirus, kJunk, kSnip, kUsb});
    EXPECT_EQ(Host().Notices(),
              (std::vector<UiHost::Notice>{{L"havrel.kitbay.notifyui", L"Kitbay"}}));
    EXPECT_FALSE(FindWindowRoot(kFullRowTip));

    // The row holds four at most: the fifth tool is refused, the tip appears and the pins stay as
    // they were.
    Click(MyTile(kTasks.name));
    ASSERT_TRUE(FindWindowRoot(kFullRowTip));
    shot(L"shortcuts_tip");
    ExpectPins({kVirus, kJunk, kSnip, kUsb});

    // Both elements are fetched before the delete, since afterwards index 1 is the next tool. They
    // are also the single references that the checks for freed tiles count on.
    const Element removed = Shortcut(1);
    const Element onStrip = StripTile(1);
    // In edit mode a click on the shortcut itself does not unpin it, so four pins remain; only its
    // delete button does.
    Click(removed);
    EXPECT_EQ(StoredPins().size(), 4u);
    Click(FindById(removed, kShortcutDelete));
    ExpectPins({kVirus, kSnip, kUsb});
    EXPECT_TRUE(IsHeldOnlyByTest(removed));
    EXPECT_TRUE(IsHeldOnlyByTest(onStrip));

    // This button is another way out of the mode. The switches and the tip have to read as they
    // did at the start.
    Click(Find(kEditButton));
    EXPECT_EQ(Switches(), (Texts{L"编辑", L"管理"}));
    EXPECT_EQ(TextOf(Find(kPanelTip)), restingTip);
    EXPECT_EQ(CountShown(kShortcutDelete) + CountShown(kEditMark), 0);
    shot(L"shortcuts_normal");
}

TEST_F(ShortcutsTest, EditModePinsAndUnpinsByClick) {
    PinAndUnpinByClick(L"");
}

TEST_F(ShortcutsTest, EditModeWorksOnAScaledDisplay) {
    // The body runs only where RerunAtScale returns false; where it returns true, this run has
    // nothing left to do.
    if (!RerunAtScale(150)) {
        PinAndUnpinByClick(L"_150");
    }
}

TEST_F(ShortcutsTest, TheTipIsCentredAndGoesWithTheFocusOrByItself) {
    OpenWith({kVirus, kJunk, kSnip, kUsb});
    // Here a click on the panel's tip starts edit mode in place of the switch. The tool clicked
    // next is then the fifth for a full row, which brings up the tip window.
    Click(Find(kPanelTip));
    Click(MyTile(kTasks.name));
    const HWND tip = WindowOf(FindWindowRoot(kFullRowTip));
    const RECT host = win::WindowRect(Host().Handle());
    EXPECT_EQ(win::Center(win::WindowRect(tip)).x, win::Center(host).x);
    EXPECT_EQ(win::WindowRect(tip).top, host.top + 116);
    ::SendMessageW(tip, WM_CLOSE, 0, 0);
    // A close message must not take the tip away; losing the focus does. The window is hidden and
    // not destroyed, which is why the same handle serves for the second showing below.
    EXPECT_TRUE(::IsWindowVisible(tip));
    ::SetFocus(Host().Handle());
    EXPECT_FALSE(::IsWindowVisible(tip));

    Click(MyTile(kTasks.name));
    EXPECT_TRUE(::IsWindowVisible(tip));
    // The focus stays where it is this time, so the wait can succeed only if the tip goes by
    // itself.
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(tip); }));
}

TEST_F(ShortcutsTest, ManageModeDeletesAfterAskingAndUnpinsTheTool) {
    OpenWith({kVirus, kUsb, kSnip});
    // The link on the strip leads straight into manage mode, where the second switch reads as the
    // one that finishes.
    Click(InStrip(kMoreLink));
    ASSERT_TRUE(WaitFor([&] { return Switches() == Texts{L"编辑", L"完成"}; }));
    EXPECT_TRUE(WasReported(L"a=shortcut&b=shortcut_more"));
    // While manage mode is on, the edit switch does not start edit mode: all eight tiles keep
    // their delete buttons and no shortcut gets one.
    Click(Find(kEditSwitch));
    EXPECT_EQ(CountShown(kTileDelete), 8);
    EXPECT_EQ(CountShown(kShortcutDelete), 0);
    Screenshot(L"shortcuts_manage");

    // The answer is set before the click that brings up the prompt. The second button declines, so
    // the tool stays pinned.
    Prompts().Answer(PromptControl::SecondButton);
    Click(FindById(MyTile(kUsb.name), kTileDelete));
    ExpectPins({kVirus, kUsb, kSnip});

    Prompts().Answer(PromptControl::FirstButton);
    Click(FindById(MyTile(kUsb.name), kTileDelete));
    // The tool is taken off on a worker, and the page hears of it once it has gone.
    ASSERT_TRUE(WaitFor([&] { return StripTexts() == Each({kVirus, kSnip}, &Tool::name); }));
    ExpectPins({kVirus, kSnip});

    Click(Find(kManageSwitch));
    EXPECT_EQ(Switches(), (Texts{L"编辑", L"管理"}));
}

TEST_F(ShortcutsTest, HidingOrRebuildingThePageEndsTheModeAndKeepsTheShortcuts) {
    OpenWith({kVirus, kJunk, kSnip});
    Click(Find(kEditSwitch));
    // The drag has lifted the first shortcut when the page is hidden. Hiding has to put it back,
    // and the release that follows must not count as a drop, so the order is the one from the
    // start.
    DragOver(kVirus, Shortcut(2));
    Page().Hide(0, 0);
    PumpMessages();
    ReleaseMouse();
    Page().Show(0, 0);
    ExpectPins({kVirus, kJunk, kSnip});
    EXPECT_EQ(Switches(), (Texts{L"编辑", L"管理"}));
    EXPECT_EQ(CountShown(kShortcutDelete) + CountShown(kEditMark), 0);

    // The rebuild cuts the animation short.
    Click(Find(kEditSwitch));
    Click(FindById(Shortcut(0), kShortcutDelete));
    // Keeps the first strip reachable after BuildStrip replaces strip_, to check that the rebuild
    // has emptied it.
    const Element oldStrip = strip_;
    OpenPage();
    BuildStrip();
    ClickTab(Tab::MyTools);
    ExpectPins({kJunk, kSnip});
    EXPECT_TRUE(ChildrenOf(oldStrip).empty());
    // The new page and the new strip must work together: a pin made now has to reach both the row
    // and the second strip.
    Click(Find(kEditSwitch));
    Click(MyTile(kUsb.name));
    ExpectPins({kJunk, kSnip, kUsb});
}

TEST_F(ShortcutsTest, ADropPinsTheToolInItsSlot) {
    OpenWith({kVirus, kJunk});
    const Texts myTools = StoredList();
    // The last marker stands for the slot after the last shortcut, so the tool goes to the end.
    DragOver(kUsb, Find(kLastMarker));
    Screenshot(L"shortcuts_drag_to_end");
    ReleaseMouse();
    ExpectPins({kVirus, kJunk, kUsb});

    // A drop on a shortcut takes that shortcut's index: at 1 the new tool comes second, and the
    // tool that was there moves on to 2.
    DragOver(kTasks, Shortcut(1));
    Screenshot(L"shortcuts_drag");
    ReleaseMouse();
    ExpectPins({kVirus, kTasks, kJunk, kUsb});
    // Pinning by a drag only borrows the tile: the user's own list keeps its tools and their
    // order.
    EXPECT_EQ(StoredList(), myTools);
}

void ShortcutsTest::DropOnAFullRow(std::wstring_view shotSuffix) {
    OpenWith({kVirus, kJunk, kSnip, kUsb});
    const Texts myTools = StoredList();
    // Both ways to drop are tried, on the end of the row and on a shortcut. Each must be refused
    // with the pins unchanged.
    for (const Element& target : {Find(kLastMarker), Shortcut(0)}) {
        Drag(MyTile(kTasks.name), target);
        ASSERT_TRUE(FindWindowRoot(kFullRowTip));
        ExpectPins({kVirus, kJunk, kSnip, kUsb});
        // The tool is the fifth in the user's list, so its tile has to be back at index 4 after
        // the refused drop.
        EXPECT_EQ(MyTiles().at(4), MyTile(kTasks.name));
    }
    Screenshot(std::wstring(L"shortcuts_full_row_drop").append(shotSuffix));
    EXPECT_EQ(StoredList(), myTools);

    // A tool that is pinned already only moves.
    Drag(MyTile(kUsb.name), Shortcut(0));
    // The limit applies to additions only. The tool goes from index 3 to 0 and the other three
    // move up by one, so there are still four.
    ExpectPins({kUsb, kVirus, kJunk, kSnip});
}

TEST_F(ShortcutsTest, ADropOnAFullRowIsRefusedWithTheTip) {
    DropOnAFullRow(L"");
}

TEST_F(ShortcutsTest, ADropOnAFullRowIsRefusedAtALargerScale) {
    if (!RerunAtScale(150)) {
        DropOnAFullRow(L"_150");
    }
}

// Its tile goes at once, in the mode too, so that it cannot be pinned.
TEST_F(ShortcutsTest, AToolThatLeftTheUserListMeanwhileLeavesEditMode) {
    OpenWith({kVirus, kJunk});
    Click(Find(kEditSwitch));
    // The list is rewritten behind the page's back, without the one tool. The page has to notice
    // by itself, hence the wait.
    StoreList(Each({kVirus, kJunk, kSnip, kTasks, kTwins, kWifi, kPad}, &Tool::ids));
    EXPECT_TRUE(WaitFor([&] { return !MyTile(kUsb.name); }));
    EXPECT_EQ(CountShown(kEditMark), 7);
    Click(MyTile(kTasks.name));
    ExpectPins({kVirus, kJunk, kTasks});
}

TEST_F(ShortcutsTest, ADraggedTileGoesBackToItsPlaceWhenAnEarlierOneHasGone) {
    StoreList({kTwins.ids, kVirus.ids, kUsb.ids, kJunk.ids});
    OpenWith({});
    DragOver(kUsb, Find(kRow));
    // The dragged tile came from index 2. With the tool at index 0 deleted during the drag, it
    // belongs at index 1, so an index remembered from the start would put it behind its neighbour.
    RequestDelete(kTwins.ids);
    ASSERT_TRUE(WaitFor([&] { return MyTiles().size() == 3; }));
    ReleaseMouse();
    ExpectPins({kUsb});
    EXPECT_EQ(MyTiles().at(1), MyTile(kUsb.name));
    EXPECT_EQ(StoredList(), (Texts{kVirus.ids, kUsb.ids, kJunk.ids}));
}

TEST_F(ShortcutsTest, APinWhereTheHostHasNoStripIsOnlyStored) {
    StorePins({kVirus});
    OpenPage();
    ClickTab(Tab::MyTools);
    Click(Find(kEditSwitch));
    Click(MyTile(kUsb.name));
    EXPECT_EQ(StoredPins(), (Texts{kVirus.ids, kUsb.ids}));
    EXPECT_EQ(RowTexts(), (Texts{kVirus.name, kUsb.name}));
    // With a strip a pin sends the host a notice; without one the pin is stored and shown in the
    // row, and no notice is sent.
    EXPECT_TRUE(Host().Notices().empty());
}

// The install goes on reporting its progress, which the failure does not.
void ShortcutsTest::ReloadDuringAnInstall(std::wstring_view shotSuffix) {
    // The switches have to be set before the click that starts the setup. The long time keeps the
    // install running while the page reloads.
    SetSetupSwitches(kTwins.ids, "/time=100000");
    OpenWith({kVirus, kTwins, kWifi});
    // This gives the strip a failed tile at index 2 beside the installing one at index 1, so one
    // reload shows what happens to each.
    FailWithoutPrompt(kWifi);
    Click(Shortcut(1));
    ASSERT_TRUE(WaitFor([&] {
        const std::wstring text = StripTexts().at(1);
        return text.starts_with(L"已安装") && text != L"已安装0%";
    }));
    ASSERT_EQ(StripTexts().at(2), L"安装失败");

    // An export that the host's process calls reloads the catalogue; one that only asks would
    // leave the page as it is, since what the page does with a catalogue writes the lists.
    win::FindExport<decltype(ExternalToolUpdateTip)>(Library(), "ExternalToolUpdateTip")(nullptr);
    EXPECT_TRUE(WaitFor([&] { return StripTexts().at(2) == kWifi.name; }));
    // The failed tile gets its name back, but the install is still under way, so its tile must
    // keep the cancel button.
    EXPECT_TRUE(IsShown(FindById(StripTile(1), kTileCancel)));
    SaveScreenshot(Host().Handle(), std::wstring(L"strip_reload_installing").append(shotSuffix));
}

// Once the executor reports progress, it has no other state to report before the result.
bool WaitForProgress(ElementRef title) {
    return WaitFor([&] {
        // The text at 0% is refused because it shows as soon as the tool is clicked, before any
        // progress has come in.
        const std::wstring text = TextOf(title);
        return text.starts_with(L"已安装") && text != L"已安装0%";
    });
}

// Looks for one pixel of exactly this colour. Blended edges of letters do not match, and an empty
// rectangle gives false.
bool ShowsColor(HWND window, ElementRef element, COLORREF color) {
    const RECT rect = RectOf(element);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (PixelAt(window, {x, y}) == color) {
                return true;
            }
        }
    }
    return false;
}

// The name takes the mouse only while its tile is normal. An install that a click starts swallows
// the release and the leave, which must not leave the name hovered once the tile is normal again.
void ShortcutsTest::InstallFromTheStripUnderASkin(std::wstring_view shotSuffix) {
    SetSetupSwitches(kTwins.ids, "/time=100000");
    OpenWith({kVirus, kTwins});
    win::ComPtr<IUnknown> resources;
    Host().Host()->GetResources(&resources);
    win::Query<IToviResourceRegistry>(resources)->RegisterThemeXml(
        win::Bstr(SuitePath(LR"(Config\newui\themes\default\Host\host_theme.xml)")).Get());
    ChangeTheme(SuitePath(LR"(Config\newui\skins\dusk)").c_str());
    // The same element is held through the whole test, since its text changes from the name to the
    // progress and back.
    const Element title = FindById(StripTile(1), kTileTitle);
    const auto hovered = [&] { return ShowsColor(Host().Handle(), title, kSkinHover); };
    const auto shot = [&](const wchar_t* name) {
        Screenshot(std::wstring(name).append(shotSuffix));
    };
    // The colour must be absent at first, or finding it later would prove nothing about the hover.
    ASSERT_FALSE(hovered());
    Hover(StripTile(1));
    ASSERT_TRUE(WaitFor(hovered));
    shot(L"strip_skin_hovered");

    Click(StripTile(1));
    MoveMouseAway();
    ASSERT_TRUE(WaitForProgress(title));
    PumpMessages();
    shot(L"strip_skin_installing");
    // The test sends the installed state itself and does not wait for the setup to end, so the
    // tile becomes normal while the pointer is known to be elsewhere.
    Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_TOOL_STATE,
                        Kitbays::MakeStateRecord(kTwins.ids, Kitbays::InstallState::Installed),
                        Kitbays::kExecutorSendTimeoutMs);
    PumpMessages();
    EXPECT_EQ(TextOf(title), kTwins.name);
    EXPECT_FALSE(hovered());
    shot(L"strip_skin_installed");
    // The pointer comes back as a user's would: from elsewhere. Where the setup had put the tool in
    // place by then, the tool was started as installed, and its window is put out of the way.
    EXPECT_TRUE(WaitFor([&] {
        if (const HWND tool = ::FindWindowW(L"HavrelSampleTool", kTwins.name.c_str())) {
            ::ShowWindow(tool, SW_HIDE);
            ::SetForegroundWindow(Host().Handle());
        }
        // Every attempt leaves the tile and enters it again, since a hover that a tool's window
        // interrupted would not come back by waiting. The inner wait is kept to two seconds so
        // that there can be several attempts.
        MoveMouseAway();
        PumpMessages();
        Hover(StripTile(1));
        return WaitFor(hovered, std::chrono::seconds(2));
    }));
}

// While a tool is being taken off, here by a page command whose list waits for another program,
// every tile of the tool says so, and every road that would start it says why it does not.
TEST_F(ShortcutsTest, EveryRoadMeetsTheRemovalOfItsToolUnderWay) {
    OpenWith({kUsb, kVirus});
    // While this object lives, the removal cannot get at the list and stays under way. The
    // optional lets the test end it at a chosen moment, with reset().
    std::optional<HeldTurn> other(std::in_place);
    Page().OnPageCommand(L"/rmtool=UsbGuard", 0, 0);
    // The text of the removal replaces the tool's name on all three tiles, so the tile in the
    // my-tools view is looked up by that text.
    const auto marked = [&] {
        return StripTexts().at(0) == L"正在删除…" && RowTexts().at(0) == L"正在删除…" &&
               MyTile(L"正在删除…");
    };
    ASSERT_TRUE(WaitFor(marked));
    Screenshot(L"removal_under_way_everywhere");
    // The elements are looked up when a road is taken, not when the table is built, because the
    // tab changes between the roads.
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"my tools", [&] { Click(MyTile(L"正在删除…")); }},
        {"shortcut", [&] { Click(Shortcut(0)); }},
        {"strip", [&] { Click(StripTile(0)); }},
        {"section",
         [&] {
             ClickTab(Tab::Featured);
             ScrollAndClick(SectionTile(kUsb.name));
         }},
        {"page command", [&] { Page().OnPageCommand(L"/funname=UsbGuard", 0, 0); }},
    };
    for (const auto& [road, take] : roads) {
        // One of the roads leaves for another tab, so each starts from the my-tools view again.
        ClickTab(Tab::MyTools);
        Prompts().Answer(PromptControl::FirstButton);
        take();
        ASSERT_TRUE(Prompts().WaitUntilAnswered()) << road;
        EXPECT_EQ(Prompts().Texts().back(), L"U盘卫士正在删除，请稍后再试！") << road;
        EXPECT_FALSE(WasStarted(kUsb.ids)) << road;
    }
    // The pin stays stored as long as the removal has not gone through; the checks after reset()
    // see it go.
    EXPECT_EQ(StoredPins(), Each({kUsb, kVirus}, &Tool::ids));
    other.reset();
    EXPECT_TRUE(WaitFor([&] { return StripTexts() == Texts{kVirus.name}; }));
    EXPECT_TRUE(WaitFor([&] { return RowTexts() == Texts{kVirus.name}; }));
    EXPECT_FALSE(MyTile(kUsb.name));
    EXPECT_EQ(StoredPins(), Texts{kVirus.ids});
}

TEST_F(ShortcutsTest, AnInstallStartedOnTheStripLeavesNoHoverOnItsNameUnderASkin) {
    InstallFromTheStripUnderASkin(L"");
}

TEST_F(ShortcutsTest, AnInstallStartedOnTheStripLeavesNoHoverOnItsNameAtALargerScale) {
    if (!RerunAtScale(150)) {
        InstallFromTheStripUnderASkin(L"_150");
    }
}

TEST_F(ShortcutsTest, AReloadDuringAnInstallGivesTheStripItsNames) {
    ReloadDuringAnInstall(L"");
}

TEST_F(ShortcutsTest, AReloadDuringAnInstallGivesTheStripItsNamesAtALargerScale) {
    if (!RerunAtScale(150)) {
        ReloadDuringAnInstall(L"_150");
    }
}

TEST_F(ShortcutsTest, APinnedToolMovesWhenItOrItsShortcutIsDragged) {
    OpenWith({kVirus, kJunk, kSnip, kUsb});
    Drag(MyTile(kUsb.name), Shortcut(0));
    ExpectPins({kUsb, kVirus, kJunk, kSnip});
    // The moved tool ends at the index of the shortcut that it was dropped on: from 0 to 2, the
    // two between move down by one, and the last stays where it is.
    Drag(MyTile(kUsb.name), Shortcut(2));
    ExpectPins({kVirus, kJunk, kUsb, kSnip});

    DragWithoutDrop(Shortcut(0), ScreenPointOf(Shortcut(2)));
    Screenshot(L"shortcuts_reorder");
    ReleaseMouse();
    ExpectPins({kJunk, kUsb, kVirus, kSnip});

    // The notices of the earlier steps may still be in the list, so the check is that the count
    // does not grow, not that it is empty.
    const size_t notices = Host().Notices().size();
    DragWithoutDrop(Shortcut(0), ScreenPointOf(Shortcut(2)));
    MoveMouseAway();
    ReleaseMouse();
    ExpectPins({kJunk, kUsb, kVirus, kSnip});
    EXPECT_EQ(Host().Notices().size(), notices);
}

TEST_F(ShortcutsTest, ADragThatEndsElsewhereGivesTheShortcutBack) {
    OpenWith({kVirus, kJunk, kSnip, kUsb});
    const std::function<void()> endings[] = {
        MoveMouseAway,
        [&] { Hover(Find(kPanelTip)); },
        [] { PressKey(VK_ESCAPE); },
    };
    for (const auto& end : endings) {
        DragOver(kJunk, Shortcut(3));
        // While it is dragged, the shortcut is out of the row and the others close up. Each ending
        // then has to put it back at index 1.
        EXPECT_EQ(RowTexts(), (Texts{kVirus.name, kSnip.name, kUsb.name}));
        end();
        // The button is still down after Escape too, and this release must not act as a drop.
        ReleaseMouse();
        ExpectPins({kVirus, kJunk, kSnip, kUsb});
    }
    EXPECT_TRUE(Host().Notices().empty());
}

TEST_F(ShortcutsTest, TheMarkerOfTheOpenSlotIsLitUntilTheDrop) {
    OpenWith({kVirus, kJunk, kSnip});
    DragOver(kUsb, Find(kLastMarker));
    // Takes the dragged picture off the marker.
    Hover(Find(kPanelTip));
    // The pointer has left the row, yet the slot is still open, so its marker stays lit; the
    // release closes it.
    EXPECT_TRUE(IsMarkerLit(kLastMarker));
    ReleaseMouse();
    EXPECT_FALSE(IsMarkerLit(kLastMarker));
}

TEST_F(ShortcutsTest, ADeleteDuringADragLosesNoOtherShortcut) {
    OpenWith({kVirus, kTwins, kWifi, kPad});

    // Another tool goes while a pinned one is lifted out of the row.
    DragOver(kVirus, Shortcut(3));
    RequestDelete(kTwins.ids);
    // The tool is taken off on a worker.
    EXPECT_TRUE(WaitFor([&] { return StoredPins() == Each({kVirus, kWifi, kPad}, &Tool::ids); }));
    ReleaseMouse();
    // The drop was aimed at index 3 of four. With one tool gone that is past the end of the
    // others, so the tool comes last.
    ExpectPins({kWifi, kPad, kVirus});
    ASSERT_TRUE(WaitFor([&] { return MyTiles().size() == 7; }));

    // The dragged tool itself goes.
    DragOver(kPad, Shortcut(0));
    RequestDelete(kPad.ids);
    ReleaseMouse();
    ASSERT_TRUE(WaitFor([&] { return StripTexts() == Each({kWifi, kVirus}, &Tool::name); }));
    ExpectPins({kWifi, kVirus});
    ASSERT_TRUE(WaitFor([&] { return MyTiles().size() == 6; }));

    // A shortcut is dropped at the index that it had before its neighbour went.
    Drag(MyTile(kUsb.name), Find(kLastMarker));
    // The row is now WifiCheck, VirusScan, UsbGuard. The middle one is lifted and moved 10 pixels,
    // so it is still over its own slot when the first one goes.
    const POINT second = ScreenPointOf(Shortcut(1));
    DragWithoutDrop(Shortcut(1), {second.x + 10, second.y});
    RequestDelete(kWifi.ids);
    ASSERT_TRUE(WaitFor([&] { return ChildrenOf(Find(kRow)).size() == 2; }));
    MoveMouse(second);
    ReleaseMouse();
    // Index 1 now comes after UsbGuard, so the two end up the other way round from before.
    ExpectPins({kUsb, kVirus});
}

TEST_F(ShortcutsTest, AnInstallShowsEverywhereAndAPinBringsNoEditMarkOntoTheStrip) {
    SetSetupSwitches(kTwins.ids, "/time=100000");
    OpenWith({kVirus});
    // The tile is held as an element, because once the install starts its title is no longer the
    // name that MyTile looks for.
    const Element tile = MyTile(kTwins.name);
    const auto showsProgress = [&] {
        const std::wstring text = TextOf(FindById(tile, kTileTitle));
        return text.starts_with(L"已安装") && text != L"已安装0%" && RowTexts().back() == text &&
               StripTexts().back() == text;
    };
    // The first click starts the install; the second, in edit mode, pins the same tool while it
    // runs. The new pin is the last one, which is why back() reads its text.
    Click(tile);
    Click(Find(kEditSwitch));
    Click(tile);
    EXPECT_TRUE(WaitFor(showsProgress));
    EXPECT_EQ(CountShown(kShortcutDelete), 2);
    Screenshot(L"shortcuts_installing");

    // Under an overlay the tile would have no cancel button.
    Click(FindById(StripTile(1), kTileCancel));
    ExpectPins({kVirus, kTwins});
    EXPECT_EQ(CountShown(kShortcutDelete), 2);
}

TEST_F(ShortcutsTest, AFailureShowsOnTheShortcutAndTheStripUntilItIsGivenUp) {
    SetSetupSwitches(kTwins.ids, "/time=0 /fail");
    OpenWith({kTwins});
    // The handler is set before the click and runs while the prompt is open, the time when the
    // failure must be on view. The second button gives the install up, and the name comes back.
    Prompts().OnNext([&](const Prompt& prompt) {
        EXPECT_EQ(RowTexts(), Texts{L"安装失败"});
        EXPECT_EQ(StripTexts(), Texts{L"安装失败"});
        prompt.Click(PromptControl::SecondButton);
    });
    Click(Shortcut(0));
    EXPECT_EQ(StripTexts(), Texts{L"已安装0%"});
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    ExpectPins({kTwins});
    EXPECT_EQ(StyleOf(FindShownText(Find(kRow), kTwins.name)), L"dynamic_kitbay_text");
}

TEST_F(ShortcutsTest, AToolThatIsPinnedWhileFailedCanBeStartedFromTheStrip) {
    SetSetupSwitches(kTwins.ids, "/time=100000");
    OpenWith({});
    // Held for the same reason as any tile that changes its text: after the failure it can no
    // longer be found by name.
    const Element tile = MyTile(kTwins.name);
    FailWithoutPrompt(kTwins);
    Click(Find(kEditSwitch));
    Click(tile);
    EXPECT_EQ(RowTexts(), Texts{L"安装失败"});
    EXPECT_EQ(StripTexts(), Texts{L"安装失败"});

    // A click on a failed tile starts the install again. The state is read at once, so the text at
    // 0% is accepted here.
    Click(StripTile(0));
    EXPECT_TRUE(StripTexts().at(0).starts_with(L"已安装"));
}

TEST_F(ShortcutsTest, TheSpeedEditionHasTheSwitchesWithoutTheRow) {
    // Has to be in the registry before the page opens.
    win::RegKey::Create(HKEY_CURRENT_USER, LR"(SOFTWARE\havrel)").WriteDword(L"SpeedEdition", 1);
    OpenWith({kVirus});
    EXPECT_FALSE(IsShown(Find(kPanel)));
    Click(Find(kEditSwitch));
    Click(MyTile(kUsb.name));
    // The edit marks still appear on all eight tiles, but the click on a tool pins nothing.
    EXPECT_EQ(CountShown(kEditMark), 8);
    EXPECT_EQ(StoredPins(), Texts{kVirus.ids});
}

TEST_F(ShortcutsTest, TheStripAloneDropsWhatTheCatalogueLacksAndStartsTools) {
    StoreList({kVirus.ids, L"Retired", kUsb.ids, kSnip.ids, kJunk.ids});
    // One pin is not in the catalogue, and another differs from its catalogue ids in case and has
    // a name of its own.
    StorePins({kVirus, {L"Retired", L"旧工具"}, {L"usbguard", L"我的U盘"}, kSnip, kJunk});
    BuildStrip();
    // At first the strip shows the first four of the five pins. Once the unknown one is dropped
    // three are left, and the fifth does not move up.
    EXPECT_EQ(StripTexts().size(), 4u);
    ASSERT_TRUE(WaitFor([&] { return StripTexts().size() == 3; }));
    EXPECT_EQ(StripTexts(), (Texts{kVirus.name, L"我的U盘", kSnip.name}));
    // The ids are stored again in the catalogue's spelling, while the name on the strip remains
    // the user's own.
    EXPECT_EQ(StoredPins(), Each({kVirus, kUsb, kSnip}, &Tool::ids));

    Click(StripTile(1));
    EXPECT_TRUE(WaitFor([] { return WasStarted(kUsb.ids); }));
    EXPECT_TRUE(WasReported(L"a=function&b=UsbGuard&d=run&g=examine_new"));
}

TEST_F(ShortcutsTest, AStripThatWasNeverBuiltErasesNothing) {
    StorePins({kVirus, kJunk});
    // Calls into the library with no strip built. Neither this nor the page that opens afterwards
    // may take the missing strip for an empty list and write it back.
    ChangeTheme(nullptr);
    OpenPage();
    EXPECT_EQ(StoredPins(), Each({kVirus, kJunk}, &Tool::ids));
}

TEST_F(ShortcutsTest, WithoutACatalogueNoShortcutIsLost) {
    // The catalogue is broken before the strip and the page are built, so both have to show the
    // pins from what is stored with them.
    WriteBytes(SuitePath(LR"(Config\kitbays\OstraKitbays.xml)"), "<broken");
    StorePins({kVirus, kJunk, kSnip});
    BuildStrip();
    OpenPage();
    ClickTab(Tab::MyTools);
    ExpectPins({kVirus, kJunk, kSnip});
    Drag(Shortcut(0), Shortcut(1));
    ExpectPins({kJunk, kVirus, kSnip});
}

TEST_F(ShortcutsTest, TheStripFitsItsPlace) {
    const auto sizeOf = [](ElementRef element) {
        return std::pair{win::Width(RectOf(element)), win::Height(RectOf(element))};
    };
    OpenWith({});
    EXPECT_FALSE(IsShown(InStrip(kDivider)));
    // The drop is on the row itself, as an empty row has no shortcut to aim at. The first pin also
    // brings out the divider.
    Drag(MyTile(kUsb.name), Find(kRow));
    EXPECT_TRUE(IsShown(InStrip(kDivider)));
    EXPECT_EQ(sizeOf(StripTile(0)), std::pair(80, 84));
    EXPECT_EQ(sizeOf(InStrip(kTileIcon)), std::pair(36, 36));

    // From here on StripTile and InStrip look in the new, compact strip.
    BuildStrip(Kitbays::kEntryPlaceCompact);
    EXPECT_EQ(sizeOf(StripTile(0)), std::pair(72, 64));
    EXPECT_EQ(sizeOf(InStrip(kTileIcon)), std::pair(28, 28));
}

TEST_F(ShortcutsTest, TheNamesOnTheStripFollowTheMouseAndThenTheSkin) {
    OpenWith({kVirus, kJunk});
    Hover(StripTile(0));
    EXPECT_EQ(StyleOf(InStrip(kTileTitle)), L"entry_item_hover_theme");
    MoveMouseAway();
    ASSERT_TRUE(WaitFor([&] { return StyleOf(InStrip(kTileTitle)) == L"dynamic_kitbay_text"; }));

    ChangeTheme(SuitePath(L"NoSuchSkin").c_str());
    EXPECT_EQ(StyleOf(InStrip(kTileTitle)), L"startup_kitbay_shortcut_text");
    ChangeTheme(SuitePath(LR"(Config\newui\skins\dusk)").c_str());
    // The swap puts the other tool's tile at index 0, and its name must follow the skin as well.
    Drag(Shortcut(0), Shortcut(1));
    Hover(StripTile(0));
    EXPECT_EQ(StyleOf(InStrip(kTileTitle)), L"Examine_Shortcut_Desc");
}

TEST_F(ShortcutsTest, TheNamesOnTheStripFollowTheMouseOnlyWhileTheirTileIsNormal) {
    SetSetupSwitches(kTwins.ids, "/time=100000");
    OpenWith({kTwins});
    const Element title = InStrip(kTileTitle);
    // Released elsewhere, the press clicks nothing.
    const auto mouseChangesNothing = [&] {
        const std::wstring style = StyleOf(title);
        Hover(StripTile(0));
        PressMouse();
        PumpMessages();
        EXPECT_EQ(StyleOf(title), style);
        MoveMouseAway();
        ReleaseMouse();
        PumpMessages();
        EXPECT_EQ(StyleOf(title), style);
    };
    Click(StripTile(0));
    ASSERT_TRUE(WaitForProgress(title));
    mouseChangesNothing();
    // Progress has to have come in first: before that the executor could still report another
    // state and wipe out this failure.
    FailWithoutPrompt(kTwins);
    ASSERT_EQ(TextOf(title), L"安装失败");
    mouseChangesNothing();

    // Cancelled makes the tile normal again, and the last hover shows that the name then takes the
    // mouse as before.
    Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_TOOL_STATE,
                        Kitbays::MakeStateRecord(kTwins.ids, Kitbays::InstallState::Cancelled),
                        Kitbays::kExecutorSendTimeoutMs);
    PumpMessages();
    ASSERT_EQ(TextOf(title), kTwins.name);
    Hover(StripTile(0));
    EXPECT_EQ(StyleOf(title), L"entry_item_hover_theme");
}

// The tool comes last. Without a window manager, Wine may take the foreground from the host a
// moment after a tool's window has gone, and a click that this cuts in two is lost, as it would be
// on any window.
TEST_F(ShortcutsTest, TheHostsHomePageLeadsToTheCatalogueAndStartsAPinnedTool) {
    // The host runs as a process of its own, so the test clicks at fixed points of its window
    // instead of looking elements up. The points have to move with the layout of the home page.
    constexpr POINT kLink{102, 330};
    constexpr POINT kSecondTile{296, 330};
    const HostProcess host(L"/home /skin=dusk");
    ClickIn(host.Window(), kLink);
    ASSERT_TRUE(host.WaitForTab(HostProcess::kCatalogueTab));
    ClickIn(host.Window(), HostProcess::kHomeTab);
    ASSERT_TRUE(host.WaitForTab(HostProcess::kHomeTab));

    ClickIn(host.Window(), kSecondTile);
    // This test stores no pins, so the tool at the second place is one that the strip shows
    // without them.
    ASSERT_TRUE(WaitFor([] { return WasStarted(kJunk.ids); }));
    ::SendMessageW(WaitForWindow(L"HavrelSampleTool"), WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace test
