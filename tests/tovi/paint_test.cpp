/*
 * Builds small layouts in a host window and compares single pixels with the colours the layout
 * asks for. The window, the pixel reading and the lookup by id come from the shared fixture; a
 * test builds its layout first, then changes elements through their interfaces and looks again.
 */
#include <gtest/gtest.h>

#include "engine_test.h"

namespace test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

using Painting = EngineTest;

TEST_F(Painting, AContainerClipsRoundsAndFadesWhatItHolds) {
    // Rects read left, top, width, height: the outer box covers x 10 to 59, so its 90 wide red
    // child is cut off at 60.
    const auto box = host_.Build(R"(<container rect="10,10,50,50">
        <container rect="0,0,90,40" fill="#FF0000" radius="10"/></container>)");
    EXPECT_EQ(Pixel(59, 30), kRed);
    EXPECT_EQ(Pixel(60, 30), kWhite);
    EXPECT_EQ(Pixel(10, 10), kWhite);
    // Accepts 8 to 248, so neither plain red (0) nor plain white (255) passes.
    EXPECT_NEAR(GetGValue(Pixel(10, 17)), 128, 120) << "the corner's edge is not smoothed";

    box->SetOpacity(128);
    // Opacity changes nothing until blending is on; then green becomes 255 * (255 - 128) / 255 =
    // 127.
    EXPECT_EQ(Pixel(30, 30), kRed);
    box->SetBlending(TRUE);
    EXPECT_NEAR(GetGValue(Pixel(30, 30)), 127, 2);
}

TEST_F(Painting, AbsurdLengthsStillPaint) {
    host_.Build(R"(<container>
        <text rect="0,0,900,500" fontSize="1000000" text="大"/>
        <container rect="-99999,-99999,200000,200000" radius="50000" fill="#FF0000"
                   border="#000000" borderWidth="-1000000"/></container>)");
    EXPECT_EQ(Pixel(30, 30), kRed);
}

TEST_F(Painting, ARedrawMarksOnlyItsElement) {
    host_.Build("<container><progress id='1' rect='20,30,100,10'/></container>");
    ::UpdateWindow(host_.Handle());
    // The window has just been painted, so the update region holds this change alone. At 50 the
    // bar, 100 wide from x 20, is filled up to 70, between the two pixels read.
    Find<IToviProgress>(1)->SetValue(50);
    Find(1)->Redraw(TRUE);
    RECT area{};
    ::GetUpdateRect(host_.Handle(), &area, FALSE);
    EXPECT_EQ((Sides{area.left, area.top, area.right, area.bottom}), Edges(Find(1)));
    EXPECT_EQ(Pixel(65, 35), RGB(0x18, 0xB5, 0x5E));
    EXPECT_EQ(Pixel(75, 35), RGB(0xEA, 0xEA, 0xEA));
}

TEST_F(Painting, APictureShowsAndABrokenOneShowsNothing) {
    host_.Build("<container><image id='1' rect='0,0,48,48'/></container>");
    const auto paintsSomething = [&](const std::wstring& path) {
        Find<IToviImage>(1)->SetImagePath(win::Bstr(path).Get());
        return Pixel(6, 24) != kWhite;
    };
    const TempFolder folder;
    const std::wstring good = SuitePath(L"Config\\kitbays\\default.png");
    WriteBytes(folder.Path(L"cut.png"), ReadBytes(good).substr(0, 100));
    WriteBytes(folder.Path(L"words.png"), "not a picture");

    EXPECT_TRUE(paintsSomething(good));
    for (const wchar_t* name : {L"cut.png", L"words.png", L"missing.png"}) {
        EXPECT_FALSE(paintsSomething(folder.Path(name))) << win::Narrow(name);
    }
    EXPECT_TRUE(FAILED(Find(1)->SetBackground(reinterpret_cast<IToviPicture*>(1))));
}

}  // namespace
}  // namespace test
