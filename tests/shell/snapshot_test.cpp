/*
 * Calls SaveSnapshot on a graph bitmap made by the fixture and inspects the files left in a
 * temporary HOME. Clock, pond size and frame are fixed because together they form the file name.
 * result tells the outcomes apart: 0 after a save, 1 without a bitmap, untouched when the box is
 * unchecked.
 */
#include "shell/snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/toolkit.h"
#include "shell/controls.h"
#include "shell/graph.h"
#include "shell/state.h"
#include "world/pond.h"
#include "temp_home.h"

using namespace tw;

namespace {

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::setLocalTime({2026, 12, 1, 21, 4, 25, 42, 0});
        CreateControls();
        cw67Coord = platform::getClientRect(CWindow67);
        bitmap = CreateBitmap(CWindow67);
        b.clear();
        for (int i = 0; i < 3750; ++i) b.append(Block{});
        frame = 0;
        // Neither 0 nor 1, so a test can see whether SaveSnapshot set it.
        result = 7;
    }

    std::vector<std::string> Files() const { return temp.Files(); }

    TempHome temp;  // sets HOME before SetUp runs
    const std::string home = temp.path;
};

}  // namespace

TEST_F(SnapshotTest, WritesTheWholeGraphInTheHomeFolderWhileSaveBmpsIsChecked) {
    platform::setCheck(CheckBox73, true);
    platform::putDibPixel(bitmap, 0, 99, DIBYELLOW);  // bottom-left: the first pixel in the file
    SaveSnapshot();
    EXPECT_EQ(result, 0);
    ASSERT_EQ(Files(), std::vector<std::string>{"TW261221042542P3750F0.bmp"});
    std::ifstream in(home + "/" + Files()[0], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 54 bytes of headers and 100 rows of 2040 bytes: 54 + 204000 = 204054.
    ASSERT_EQ(bytes.size(), 204054u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Pixels are stored blue, green, red. The length is given because the first byte is zero,
    // where a plain C string would end.
    EXPECT_EQ(bytes.substr(54, 3), std::string("\x00\xFF\xFF", 3));
}

TEST_F(SnapshotTest, NothingWhileSaveBmpsIsUnchecked) {
    SaveSnapshot();
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(Files().empty());
}

TEST_F(SnapshotTest, NothingToWriteWithoutABitmap) {
    platform::setCheck(CheckBox73, true);
    bitmap = nullptr;
    SaveSnapshot();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(Files().empty());
}

// The clock and frame stand still, so both saves get one name; the red pixel proves that the
// second picture is the one kept.
TEST_F(SnapshotTest, ASaveInTheSameSecondReplacesTheFile) {
    platform::setCheck(CheckBox73, true);
    SaveSnapshot();
    platform::putDibPixel(bitmap, 0, 99, DIBRED);
    SaveSnapshot();
    ASSERT_EQ(Files().size(), 1u);
    std::ifstream in(home + "/" + Files()[0], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(54, 3), std::string("\x10\x10\xFF", 3));
}
