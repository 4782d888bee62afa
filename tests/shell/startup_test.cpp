/*
 * Drives the program from its opening window to its close and checks both what the user sees and
 * what the shared globals hold. Tests queue lambdas in steps and then call Run(), so those checks
 * are made while the window is open. A click and the checks on its result sit in separate steps,
 * which gives the program a turn to handle the click in between. The idle sleep test needs no
 * window and calls its function directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing.h"
#include "platform/toolkit.h"
#include "program_fixture.h"
#include "shell/controls.h"
#include "shell/idle.h"
#include "shell/state.h"
#include "world/pond.h"

using namespace tw;
using platform::testing::getText;
using platform::isChecked;
using platform::testing::isEnabled;
using platform::testing::isVisible;

using StartUpTest = ProgramTest;

TEST_F(StartUpTest, WindowOpensInItsInitialState) {
    steps.push_back([] {
        EXPECT_EQ(getText(Window1), " Tarnwick V0.17 - Serious  Adventure in a Pond");
        EXPECT_EQ(getText(PushButton8), "Start Tarnwick");
        EXPECT_EQ(getText(LText4), " Number of Plants");
        EXPECT_EQ(getText(LText5), " Number of Animals");
        EXPECT_EQ(getText(LText6), " Iterations");
        EXPECT_EQ(getText(LText39), "Elapsed Time");
        EXPECT_EQ(getText(LText74), "Frames (Visible Iters)");

        for (int radio : {Radio43, Radio28}) EXPECT_TRUE(isChecked(radio));
        for (int radio : {Radio44, Radio45, Radio46, Radio47, Radio48, Radio49, Radio50, Radio51, Radio52, Radio53,
                          Radio29, Radio30, Radio41, Radio76})
            EXPECT_FALSE(isChecked(radio));
        EXPECT_FALSE(isChecked(CheckBox37));
        EXPECT_FALSE(isChecked(CheckBox73));

        // These controls must be both hidden and disabled, and each state is checked because
        // neither proves the other. The text after << names the control when a check fails.
        for (int id : {PushButton32, LText9, LText10, LText36, LText38}) {
            EXPECT_FALSE(isVisible(id)) << getText(id);
            EXPECT_FALSE(isEnabled(id)) << getText(id);
        }
        for (int id : {PushButton8, PushButton23, LText4, LText5, LText6, LText39, LText74, CheckBox37, CheckBox73})
            EXPECT_TRUE(isVisible(id) && isEnabled(id)) << getText(id);

        platform::ClientSize pond = platform::getClientSize(CWindow2);
        EXPECT_EQ(pond.width, 601);
        EXPECT_EQ(pond.height, 400);
        EXPECT_EQ(cw67Coord.left, 0);
        EXPECT_EQ(cw67Coord.top, 0);
        EXPECT_EQ(cw67Coord.width, 680);
        EXPECT_EQ(cw67Coord.height, 100);
        // The right and bottom edges are inclusive: 0 + 680 - 1 = 679 and 0 + 100 - 1 = 99.
        EXPECT_EQ(cw67Coord.right, 679);
        EXPECT_EQ(cw67Coord.bottom, 99);
        EXPECT_EQ(curX, 0);
        EXPECT_EQ(blockWidth, 8);
        EXPECT_EQ(blockHeight, 16);
        EXPECT_EQ(intermittent, 0);
        EXPECT_EQ(bitmap, nullptr);
    });
    Run();
}

TEST_F(StartUpTest, PaintingTheStripBeforeAnyStartDrawsNothing) {
    steps.push_back([] {
        platform::Colour before = platform::testing::windowPixel(CWindow67, 10, 10);
        platform::repaintWindow(CWindow67);
        EXPECT_EQ(platform::testing::windowPixel(CWindow67, 10, 10), before);
        // The strip's last pixel is compared with the colour read at (10, 10), so this also relies
        // on the untouched strip having one colour at both points.
        EXPECT_EQ(platform::testing::windowPixel(CWindow67, 679, 99), before);
    });
    Run();
}

// Radio43 and Radio28 start checked, one in each group. Choosing Radio30 must clear 28 but leave
// 43; choosing Radio49 must then clear 43 but leave 30.
TEST_F(StartUpTest, TheTwoRadioGroupsAreIndependent) {
    steps.push_back([] { platform::testing::click(Radio30); });
    steps.push_back([] {
        EXPECT_TRUE(isChecked(Radio30));
        EXPECT_FALSE(isChecked(Radio28));
        EXPECT_TRUE(isChecked(Radio43));
        platform::testing::click(Radio49);
    });
    steps.push_back([] {
        EXPECT_TRUE(isChecked(Radio49));
        EXPECT_FALSE(isChecked(Radio43));
        EXPECT_TRUE(isChecked(Radio30));
        EXPECT_EQ(blockWidth, 4);  // the pond-size handler ran, with no run active
        EXPECT_EQ(blockHeight, 8);
    });
    Run();
}

TEST_F(StartUpTest, LegendSwatchesShowTheirCurveColours) {
    struct Swatch {
        int* id;
        platform::Colour centre;  // 0x00BBGGRR
    };
    steps.push_back([] {
        for (Swatch s : {Swatch{&Bitmap69, 0x7DE17D}, Swatch{&Bitmap70, 0x4B4BE1}, Swatch{&Bitmap71, 0x00AF00},
                         Swatch{&Bitmap72, 0x0000AF}}) {
            // The centre is the 10 by 10 square from 3 to 12. ASSERT leaves the lambda at the
            // first wrong pixel, so one bad swatch does not report a hundred failures.
            for (int y = 3; y <= 12; ++y)
                for (int x = 3; x <= 12; ++x)
                    ASSERT_EQ(platform::testing::windowPixel(*s.id, x, y), s.centre) << getText(*s.id) << " " << x << "," << y;
            // The pixel diagonally outside the centre must differ, which pins where the colour
            // begins.
            EXPECT_NE(platform::testing::windowPixel(*s.id, 2, 2), s.centre);
        }
    });
    Run();
}

TEST_F(StartUpTest, ClosingWithNoRunEndsAtOnceWritingNothing) {
    Run();  // no steps: the window is closed at the first wait
    EXPECT_TRUE(std::filesystem::is_empty(home));
    EXPECT_EQ(platform::testing::beepCount(), 0);
    EXPECT_EQ(switch_, 0);
}

TEST(IdleSleep, SleepsTheFractionOfTheSecondsInWholeMilliseconds) {
    struct Case {
        double seconds;
        unsigned ms;
    };
    for (Case c : {Case{0.001, 1}, Case{0.0015, 1}, Case{2.5, 500}, Case{3, 0}})
        EXPECT_EQ(NanosleepMilliseconds(c.seconds), c.ms) << c.seconds;
}
