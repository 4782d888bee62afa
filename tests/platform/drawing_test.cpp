// Drawing into a window's own pixels: rectangles, backgrounds, repaints and bitmaps.
#include <gtest/gtest.h>

#include "platform/dib.h"
#include "platform/testing.h"
#include "platform/toolkit.h"

using namespace platform;
namespace pt = platform::testing;

namespace {

// Draws on windows of the layer and reads single pixels back, either from a window's own pixels
// with windowPixel, counted from the client area's corner, or as shown on screen with shownPixel,
// counted from the outer corner of the frame. Most checks come in pairs, one on the last pixel a
// call should reach and one just beyond it. Bitmaps are built with newDib, clearDib and
// putDibPixel and reach a window through drawDib. A Colour holds red in its lowest byte and blue
// in its third.
constexpr Colour backColour = 0x090909, plant = 0x87FFA7, animal = 0x0000FF;

// The main window is created first because the pond needs its id as parent. The frame takes 3
// pixels on each side, so 607 by 406 leaves a client area of 601 by 400.
struct PondView : ::testing::Test {
    int main = createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0);
    int pond = createEx(WINDOW, "CWindow2", main, 96, 0, 607, 406, WS_CHILD | WS_DLGFRAME, 0);
    void SetUp() override { setWindowBackColor(pond, backColour); }
};

TEST_F(PondView, RectangleLeavesOutItsRightColumnAndBottomRow) {
    setPenColor(pond, plant);
    drawRectangle(pond, true, 0, 0, 7, 15);
    // The loops go one column and one row past the filled part, so the excluded edges at x 7 and y
    // 15 are checked too.
    for (int y = 0; y <= 15; ++y)
        for (int x = 0; x <= 7; ++x) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            EXPECT_EQ(pt::windowPixel(pond, x, y), x <= 6 && y <= 14 ? plant : backColour);
        }
}

TEST_F(PondView, RectanglesAreClippedToTheClientArea) {
    setPenColor(pond, animal);
    // Columns 599 to 602 and rows 398 to 401 are asked for; the client area ends at 600 and 399.
    drawRectangle(pond, true, 599, 398, 603, 402);  // over the bottom-right corner
    // Only pixel 0, 0 is left of this one, as the right and bottom edges at 1 are excluded.
    drawRectangle(pond, true, -3, -3, 1, 1);        // over the top-left corner
    drawRectangle(pond, true, 700, 10, 710, 20);    // wholly outside
    EXPECT_EQ(pt::windowPixel(pond, 600, 399), animal);
    EXPECT_EQ(pt::windowPixel(pond, 599, 398), animal);
    EXPECT_EQ(pt::windowPixel(pond, 598, 398), backColour);
    EXPECT_EQ(pt::windowPixel(pond, 0, 0), animal);
    EXPECT_EQ(pt::windowPixel(pond, 1, 0), backColour);
}

TEST_F(PondView, PenColourAppliesToLaterRectanglesOfThatWindowOnly) {
    const int other = createEx(WINDOW, "other", main, 0, 0, 50, 50, WS_CHILD, 0);
    setWindowBackColor(other, backColour);
    setPenColor(pond, plant);
    // Set after the pond's pen and before either rectangle: a pen shared by all windows would
    // paint the pond's rectangle in this colour.
    setPenColor(other, animal);
    drawRectangle(pond, true, 2, 4, 4, 8);
    drawRectangle(other, true, 2, 4, 4, 8);
    EXPECT_EQ(pt::windowPixel(pond, 3, 7), plant);
    EXPECT_EQ(pt::windowPixel(other, 3, 7), animal);
}

TEST_F(PondView, BackColourClearsAtOnceAndRepaintRunsThePaintHandler) {
    setPenColor(pond, plant);
    drawRectangle(pond, true, 0, 0, 601, 400);
    // The rectangle before covered the whole client area, so the new colour at its middle shows
    // that the clearing did not wait for a repaint.
    setWindowBackColor(pond, getSysColor(COLOR_BACKGROUND));
    EXPECT_EQ(pt::windowPixel(pond, 300, 200), 0x984E00u);

    // The handler captures nothing, so it can reach these only because they are static.
    static int painted = 0;
    static int paintedId = 0;
    setHandler(pond, w32HPaint, [](int self, int, const Params&) {
        ++painted;
        paintedId = self;
        setPenColor(self, animal);
        drawRectangle(self, true, 10, 10, 12, 12);
    });
    setPenColor(pond, plant);
    drawRectangle(pond, true, 100, 100, 110, 110);
    repaintWindow(pond);
    // No doEvents call comes in between: repaintWindow runs the handler before it returns.
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(paintedId, pond);
    EXPECT_EQ(pt::windowPixel(pond, 105, 105), 0x984E00u);  // cleared before the handler drew
    EXPECT_EQ(pt::windowPixel(pond, 11, 11), animal);
}

// What a caller relies on to tell that nothing else has drawn on a window since it last did.
TEST_F(PondView, EveryChangeOfThePixelsMovesTheDrawingCount) {
    // The table holds plain function pointers, which lambdas convert to only without captures, so
    // the window's id is passed through a static.
    static int view = 0;
    view = pond;
    const DibPtr dib = newDib(10, 10);
    ASSERT_TRUE(dib);
    const struct {
        const char* change;
        void (*make)(const DibPtr&);
    } changes[] = {
        {"filled rectangle", [](const DibPtr&) { drawRectangle(view, true, 10, 10, 20, 20); }},
        {"clipped rectangle", [](const DibPtr&) { drawRectangle(view, true, 595, 395, 605, 405); }},
        {"outline", [](const DibPtr&) { drawRectangle(view, false, 30, 30, 40, 40); }},
        {"background", [](const DibPtr&) { setWindowBackColor(view, plant); }},
        {"same background again", [](const DibPtr&) { setWindowBackColor(view, plant); }},
        {"repaint", [](const DibPtr&) { repaintWindow(view); }},
        {"bitmap", [](const DibPtr& d) { drawDib(view, d, 0, 0, 0, 0, 9, 9); }},
        {"rectangle into 24-bit pixels", [](const DibPtr&) { drawRectangle(view, true, 1, 1, 3, 3); }},
    };
    // The rows run in order on one window. The second background therefore meets a pond that
    // already has that colour, and the count must move even so.
    for (const auto& c : changes) {
        const std::uint64_t before = getDrawingCount(pond);
        c.make(dib);
        EXPECT_NE(getDrawingCount(pond), before) << c.change;
        // 0 is the answer for an id without a window, as checked below, so a real window's count
        // must not take that value.
        EXPECT_NE(getDrawingCount(pond), 0u) << c.change;
    }
    EXPECT_EQ(getDrawingCount(0), 0u);
    EXPECT_EQ(getDrawingCount(99999), 0u);
}

TEST(GraphStrip, BitmapLandsOnTheClientAreaAndRectanglesStillDraw) {
    const int main = createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0);
    const int strip =
        createEx(WINDOW, "CWindow67", main, 108, 457, 684, 104, WS_CHILD | WS_DLGFRAME, WS_EX_STATICEDGE);
    // The frame and edge take 2 pixels on each side here, so 684 by 104 leaves exactly the
    // bitmap's 680 by 100.
    setWindowBackColor(strip, Black);
    const DibPtr dib = newDib(680, 100);
    ASSERT_TRUE(dib);
    clearDib(dib, {0, 0, 0});
    for (int y = 0; y < 100; ++y) putDibPixel(dib, 5, y, {0, 255, 255});  // yellow column
    putDibPixel(dib, 679, 99, {16, 16, 255});
    // A row is 2040 bytes long, so without the check this pixel would land on the first one of row
    // 51.
    putDibPixel(dib, 680, 50, {255, 255, 255});  // outside: dropped
    drawDib(strip, dib, 0, 0, 0, 0, 680, 100);
    EXPECT_EQ(pt::windowPixel(strip, 5, 0), 0x00FFFFu);
    EXPECT_EQ(pt::windowPixel(strip, 5, 99), 0x00FFFFu);
    EXPECT_EQ(pt::windowPixel(strip, 679, 99), 0x1010FFu);
    EXPECT_EQ(pt::windowPixel(strip, 6, 50), 0u);

    // A region whose corners are both included, placed at an offset and clipped.
    const DibPtr small = newDib(4, 3);
    clearDib(small, {255, 0, 0});
    // Corners 0, 0 and 3, 2 name all 4 by 3 pixels. Placed at 678, 98 they would reach column 681
    // and row 100, and only columns 678 and 679 in rows 98 and 99 remain.
    drawDib(strip, small, 678, 98, 0, 0, 3, 2);
    EXPECT_EQ(pt::windowPixel(strip, 679, 99), 0xFF0000u);
    EXPECT_EQ(pt::windowPixel(strip, 677, 98), 0u);

    setPenColor(strip, 0x00FF00);
    // Fills columns 20 and 21 and rows 20 to 22, so 22 and 23 are the first ones left alone.
    drawRectangle(strip, true, 20, 20, 22, 23);
    EXPECT_EQ(pt::windowPixel(strip, 21, 22), 0x00FF00u);
    EXPECT_EQ(pt::windowPixel(strip, 22, 22), 0u);
    EXPECT_EQ(pt::windowPixel(strip, 21, 23), 0u);
}

// Pixels reach the screen in another format than they are drawn in: the colours must come
// through unswapped, inside the frames.
TEST(Screen, ShowsWhatWasDrawnInsideTheFrames) {
    const int main = createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0);
    const int pond = createEx(WINDOW, "CWindow2", main, 96, 0, 607, 406, WS_CHILD | WS_DLGFRAME, 0);
    const int strip =
        createEx(WINDOW, "CWindow67", main, 108, 457, 684, 104, WS_CHILD | WS_DLGFRAME, WS_EX_STATICEDGE);
    // Were red and blue exchanged on the way, this would show as 0x563412.
    constexpr Colour odd = 0x123456;  // red, green and blue all differ
    setWindowBackColor(pond, backColour);
    setPenColor(pond, odd);
    drawRectangle(pond, true, 10, 20, 13, 22);
    // The 3 added to each coordinate steps over the pond's frame; the strip below needs 2.
    EXPECT_EQ(pt::shownPixel(pond, 3 + 10, 3 + 20), odd);
    EXPECT_EQ(pt::shownPixel(pond, 3 + 12, 3 + 21), odd);
    EXPECT_EQ(pt::shownPixel(pond, 3 + 13, 3 + 20), backColour);
    EXPECT_EQ(pt::shownPixel(pond, 0, 0), 0xDFDFDFu);  // the raised frame's outer ring

    const DibPtr dib = newDib(680, 100);
    ASSERT_TRUE(dib);
    clearDib(dib, {0, 0, 0});
    // The same colour as odd, given as bytes in the order blue, green, red.
    for (int y = 0; y < 100; ++y) putDibPixel(dib, 5, y, {0x12, 0x34, 0x56});
    drawDib(strip, dib, 0, 0, 0, 0, 680, 100);
    EXPECT_EQ(pt::shownPixel(strip, 2 + 5, 2 + 50), odd);
    EXPECT_EQ(pt::shownPixel(strip, 2 + 6, 2 + 50), 0u);
    EXPECT_EQ(pt::shownPixel(strip, 0, 0), 0xFFFFFFu);
}

TEST(Dib, PixelsOutsideAreDroppedAndImpossibleSizesGiveNull) {
    EXPECT_FALSE(newDib(0, 10));
    EXPECT_FALSE(newDib(10, -1));
    // One row of this width would need 3221225472 bytes, more than a 32-bit int can hold.
    EXPECT_FALSE(newDib(1 << 30, 1 << 30));
    const DibPtr dib = newDib(681, 2);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->rowBytes, 2044);
    clearDib(dib, {0, 255, 255});
    // Pixel 680 ends at byte 2042; 2043 only fills the row up to a multiple of 4, and clearing
    // must not colour it.
    EXPECT_EQ(dib->pixels[2043], 0);  // row fill stays zero
    EXPECT_EQ(dib->pixels[2042], 255);
    putDibPixel(dib, -1, 0, {1, 2, 3});
    // Row 2 would begin at byte 4088, just past the end of the two rows.
    putDibPixel(dib, 0, 2, {1, 2, 3});
    putDibPixel(dib, 1, 1, {1, 2, 3});
    // Pixel 1, 1 starts 3 bytes into the second row, with blue first and red two bytes later.
    EXPECT_EQ(dib->pixels[2044 + 3], 1);
    EXPECT_EQ(dib->pixels[2044 + 5], 3);
}

}  // namespace
