#include "shell/graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dib.h"
#include "platform/testing.h"
#include "platform/toolkit.h"
#include "shell/controls.h"
#include "shell/state.h"
#include "world/pond.h"
#include "temp_home.h"

using namespace tw;

namespace {

bool Same(platform::DibColour a, platform::DibColour b) {
    return a.blue == b.blue && a.green == b.green && a.red == b.red;
}

platform::DibColour Pixel(const platform::DibPtr& dib, int x, int y) {
    const std::uint8_t* p = dib->pixels.data() + static_cast<std::size_t>(y) * dib->rowBytes + 3 * x;
    return {p[0], p[1], p[2]};
}

// The rows of column x that are not black.
std::vector<int> LitRows(int x) {
    std::vector<int> rows;
    for (int y = 0; y < bitmap->height; ++y)
        if (!Same(Pixel(bitmap, x, y), DIBBLACK)) rows.push_back(y);
    return rows;
}

// The graph strip after start-up, a fresh graph bitmap and a pond of 1875 blocks whose beings all
// have their template ages.
class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::setLocalTime({2026, 12, 1, 21, 4, 25, 42, 0});
        CreateControls();
        cw67Coord = platform::getClientRect(CWindow67);
        curX = cw67Coord.left;
        bitmap = CreateBitmap(CWindow67);
        frame = 0;
        b.clear();
        for (int i = 0; i < 1875; ++i) b.append(Block{});
        Census(1000, 5000, 5000, 11760);
    }

    // Ten plants and ten animals with these average ages.
    void Census(int plantBreed, int plantMax, int animalBreed, int animalMax) {
        pNum = aNum = 10;
        pba = 10 * plantBreed;
        pma = 10 * plantMax;
        aba = 10 * animalBreed;
        ama = 10 * animalMax;
    }
    std::vector<std::string> Files() const { return temp.Files(); }

    TempHome temp;  // sets HOME before SetUp runs
    const std::string home = temp.path;
};

}  // namespace

TEST(InRange, ClampsIntoTheRangeAndRoundsUpAllButTinyFractions) {
    const struct {
        double n, expected;
    } cases[] = {{0, 1}, {1, 1}, {50, 50}, {100, 100}, {150, 100}, {49.5, 50}, {49.0000001, 49}};
    for (const auto& c : cases) EXPECT_EQ(InRange(c.n, 1, 100), c.expected) << c.n;
}

TEST(DrawLineDib, VerticalLineTakesEitherDirectionAndDropsPixelsOutside) {
    platform::DibPtr down = platform::newDib(4, 10), up = platform::newDib(4, 10);
    DrawLineDib(down, DIBYELLOW, 2, 0, 2, 10);
    DrawLineDib(up, DIBYELLOW, 2, 10, 2, 0);
    EXPECT_EQ(down->pixels, up->pixels);
    for (int y = 0; y < 10; ++y) EXPECT_TRUE(Same(Pixel(down, 2, y), DIBYELLOW)) << y;
    EXPECT_TRUE(Same(Pixel(down, 1, 5), DIBBLACK));
    EXPECT_TRUE(Same(Pixel(down, 3, 5), DIBBLACK));
}

TEST(DrawLineDib, SlopedLineHasOnePixelPerColumn) {
    platform::DibPtr dib = platform::newDib(8, 8);
    DrawLineDib(dib, DIBRED, 6, 0, 0, 6);  // end points swapped, then drawn upward from (0, 6)
    for (int x = 0; x <= 6; ++x) EXPECT_TRUE(Same(Pixel(dib, x, 6 - x), DIBRED)) << x;
    int lit = 0;
    for (std::uint8_t byte : dib->pixels) lit += byte != 0;
    EXPECT_EQ(lit, 7 * 3);
}

TEST_F(GraphTest, CreateBitmapGivesABlackBitmapOfTheStripShownAtOnce) {
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 680);
    EXPECT_EQ(bitmap->height, 100);
    EXPECT_EQ(cw2Coord.width, 680);
    EXPECT_EQ(cw2Coord.height, 100);
    for (std::uint8_t byte : bitmap->pixels) ASSERT_EQ(byte, 0);
    EXPECT_EQ(platform::testing::windowPixel(CWindow67, 340, 50), platform::Black);
}

TEST_F(GraphTest, CreateBitmapGivesNullWhenNoBitmapCanBeMade) {
    const int none = 99999;  // names no control, so it has no client area
    EXPECT_EQ(CreateBitmap(none), nullptr);
    EXPECT_EQ(cw2Coord.width, 0);
}

TEST_F(GraphTest, FreshPondPlotsAllFourOnRowFiftyWhereOnlyTheLastShows) {
    AddGraphColumn();
    EXPECT_EQ(LitRows(0), std::vector<int>{50});
    EXPECT_TRUE(Same(Pixel(bitmap, 0, 50), DIBBRGREEN));
    for (int y = 0; y < 100; ++y) ASSERT_TRUE(Same(Pixel(bitmap, 1, y), DIBYELLOW)) << y;
    EXPECT_EQ(LitRows(2), std::vector<int>{});
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(curX, 1);
    EXPECT_EQ(platform::testing::getText(LText74), "Frame: 1");
    // The strip shows the new column: light green is red 181, green 247, blue 122.
    EXPECT_EQ(platform::testing::windowPixel(CWindow67, 0, 50), 0x7AF7B5u);
}

TEST_F(GraphTest, EachAverageHasItsColourAndRow) {
    // Animal maximum age at its upper limit, animal breeding age at its lower limit,
    // plant breeding age a quarter and plant maximum age three quarters into their ranges.
    Census(800, 6000, 3000, 16464);
    AddGraphColumn();
    EXPECT_EQ(LitRows(0), (std::vector<int>{0, 25, 75, 99}));
    EXPECT_TRUE(Same(Pixel(bitmap, 0, 0), DIBRED));
    EXPECT_TRUE(Same(Pixel(bitmap, 0, 99), DIBBRRED));
    EXPECT_TRUE(Same(Pixel(bitmap, 0, 75), DIBGREEN));
    EXPECT_TRUE(Same(Pixel(bitmap, 0, 25), DIBBRGREEN));
}

TEST_F(GraphTest, FractionalAverageIsFlooredAfterTheWholeProduct) {
    // Plant breeding age 1001.3 of 600..1400 is 50.1625 %, which floors to 50.
    pNum = 10;
    pba = 10013;
    pma = 10 * 3000;  // lower limit: 0 %, plotted like 1 % on row 99
    aNum = 3;
    aba = 3 * 7000;  // upper limit
    ama = 3 * 7056 + 1;  // a third above the lower limit: 0.0035 %, floored to 0
    AddGraphColumn();
    EXPECT_EQ(LitRows(0), (std::vector<int>{0, 50, 99}));
    EXPECT_TRUE(Same(Pixel(bitmap, 0, 50), DIBGREEN));
    EXPECT_TRUE(Same(Pixel(bitmap, 0, 99), DIBBRGREEN));
    EXPECT_TRUE(Same(Pixel(bitmap, 0, 0), DIBBRRED));
}

TEST_F(GraphTest, ColumnErasesTheOldTraceAndTheCursorCoversTheNextColumn) {
    curX = 10;
    AddGraphColumn();  // column 10, cursor on 11
    Census(800, 6000, 3000, 16464);
    curX = 10;
    AddGraphColumn();
    EXPECT_EQ(LitRows(10), (std::vector<int>{0, 25, 75, 99}));
    EXPECT_EQ(LitRows(11).size(), 100u);
}

TEST_F(GraphTest, LastColumnHasNoCursorWrapsAndSavesTheSweep) {
    platform::setCheck(CheckBox73, true);
    curX = 678;
    frame = 678;
    AddGraphColumn();  // leaves the cursor on column 679
    AddGraphColumn();
    EXPECT_EQ(curX, 0);
    EXPECT_EQ(frame, 680);
    EXPECT_EQ(LitRows(679), std::vector<int>{50});
    EXPECT_EQ(LitRows(0), std::vector<int>{});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Files(), std::vector<std::string>{"TW261221042542P1875F680.bmp"});
    EXPECT_EQ(std::filesystem::file_size(home + "/TW261221042542P1875F680.bmp"), 204054u);

    // After the wrap the sweep goes on at the left edge, over the old trace.
    AddGraphColumn();
    EXPECT_EQ(curX, 1);
    EXPECT_EQ(LitRows(0), std::vector<int>{50});
    EXPECT_EQ(LitRows(1).size(), 100u);
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(GraphTest, WrapSavesNothingWhileSaveBmpsIsUnchecked) {
    curX = 679;
    result = 7;
    AddGraphColumn();
    EXPECT_EQ(curX, 0);
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(Files().empty());
}

TEST_F(GraphTest, WithoutABitmapTheColumnStepDoesNothing) {
    platform::setCheck(CheckBox73, true);
    bitmap = nullptr;
    curX = 679;
    frame = 5;
    AddGraphColumn();
    EXPECT_EQ(curX, 679);
    EXPECT_EQ(frame, 5);
    EXPECT_TRUE(Files().empty());
}

TEST_F(GraphTest, PaintShowsTheBitmapAndNothingWithoutOne) {
    platform::setHandler(CWindow67, platform::w32HPaint, CWindow67_onPaint);
    platform::setWindowBackColor(CWindow67, 0x0000FF);
    platform::DibPtr graph = bitmap;
    bitmap = nullptr;
    platform::repaintWindow(CWindow67);
    EXPECT_EQ(platform::testing::windowPixel(CWindow67, 5, 5), 0x0000FFu);

    bitmap = graph;
    platform::putDibPixel(bitmap, 5, 5, DIBYELLOW);
    platform::repaintWindow(CWindow67);
    EXPECT_EQ(platform::testing::windowPixel(CWindow67, 5, 5), 0x00FFFFu);
    EXPECT_EQ(platform::testing::windowPixel(CWindow67, 6, 5), platform::Black);
}
