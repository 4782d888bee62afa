/*
 * Plays whole runs of the program through the hooks of ProgramTest: the queued steps act while the
 * program waits for the user, onDoEvents acts inside the run loop. Run returns only when the
 * program has ended, so checks on a run under way sit in the hooks and checks on its outcome
 * follow Run. The hooks read the program's own globals, such as iters, switch_ and tw::pause, to
 * pick the moment for a click. PushButton8 both starts and stops a run, so a hook must not click
 * it again once the run has stopped.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/testing.h"
#include "platform/toolkit.h"
#include "program_fixture.h"
#include "shell/controls.h"
#include "shell/state.h"
#include "world/pond.h"
#include "world/random.h"

using namespace tw;
using platform::testing::getText;
using platform::testing::isEnabled;
using platform::testing::isVisible;
using platform::testing::click;

namespace {

// Ponds from xorshift32; with noAnimalsFirst the first start's pond is all water (every draw 4999
// gives rand(10000) = 5000), so it holds no animal.
void ScriptPonds(bool noAnimalsFirst) {
    // The source looks at starts on every draw, so it changes over by itself when the second start
    // begins. The generator sits in the mutable lambda and begins from its fixed seed, which gives
    // each test the same draws.
    tw::testing::InstallSource([noAnimalsFirst, g = XorShift32{}]() mutable -> std::uint32_t {
        if (noAnimalsFirst && starts <= 1) return 4999;
        return g();
    });
}

// Date, time and pond size come from the fixture's fixed clock and the pond the program starts
// with. Hour, minute and second are not padded: 4:5:9.
const char* const HEADING =
    "==========================\r\n"
    " TWReport Settings Monday December 21, 2026 4:5:9 PondSize: 1875\r\n"
    " Range of plant breed age:  600 - 1000 - 1400\r\n"
    " Range of animal breed age: 3000 - 5000 - 7000\r\n"
    " Range of plant max age:    3000 - 5000 - 7000\r\n"
    " Range of animal max age:   7056 - 11760 - 16464\r\n"
    "NOTE: Numbers below are percents of their respective ranges\r\n"
    "==========================\r\n";

// Used with regex_match, which must take in the whole text: a second closing line or a dashed line
// after the first would fail. Group 1 is the iteration count.
const std::regex REPORTLINE(R"((\d+)\t -?\d+\t -?\d+\t -?\d+\t -?\d+\r\n)");

}  // namespace

using RunControlTest = ProgramTest;

// The first start ends by itself and leaves its line and the dashed line; the second start is
// stopped by the click and adds one more line under the same heading. Only that stop beeps, hence
// a count of 1 for two starts.
TEST_F(RunControlTest, APondWithoutAnimalsEndsAfterOneIterationAndTheRunGoesOn) {
    ScriptPonds(true);
    steps.push_back([] { click(CheckBox37); });
    steps.push_back([] { click(PushButton8); });
    bool stopped = false;
    onDoEvents = [&] {
        // The first event is handled only in the second start.
        if (stopped) return;
        // Set before the click, so that later events of the winding down neither repeat the checks
        // nor press the button again.
        stopped = true;
        EXPECT_EQ(starts, 2);
        EXPECT_EQ(iters, 1);
        EXPECT_EQ(getText(LText9), " Starts: 2");
        EXPECT_EQ(getText(LText10), " Most iters: 1");
        // Two iterations have been done by now, one in each start, but the text still shows only
        // the finished start's.
        EXPECT_EQ(getText(LText36), "Cumulative: 1");
        // Only the beginning is compared; the rate itself is left open.
        EXPECT_EQ(getText(LText38).rfind("Iters/sec: ", 0), 0u);
        EXPECT_EQ(getText(PushButton8), "Stop Tarnwick");
        EXPECT_EQ(getText(PushButton32), "Pause");
        click(PushButton8);
    };
    Run();

    std::string report = HomeFile("TWReport.txt");
    std::string expected = std::string(HEADING) + "1\t -74\t -74\t -74\t -74\r\n" + "--------------------------\r\n";
    // An assertion that ends the test here, because substr below throws if the report is shorter
    // than the expected text.
    ASSERT_EQ(report.substr(0, expected.size()), expected);
    std::string last = report.substr(expected.size());
    std::smatch m;
    ASSERT_TRUE(std::regex_match(last, m, REPORTLINE)) << last;
    EXPECT_EQ(m[1], "1");
    EXPECT_EQ(platform::testing::beepCount(), 1);
    EXPECT_EQ(getText(LText9), " Starts: 2");
}

// The snapshot's name pads each part of the time to two digits, 04:05:09 as 040509, unlike the
// heading. It ends in the pond size and the frame number.
TEST_F(RunControlTest, StopWritesOneClosingLineASnapshotAndTheBeep) {
    ScriptPonds(false);
    steps.push_back([] { click(CheckBox37); });
    steps.push_back([] { click(CheckBox73); });
    steps.push_back([] { click(PushButton8); });
    onDoEvents = [] {
        // Without switch_ in the condition, a further event with iters still at 5 would click the
        // button again, which by then starts a new run.
        if (iters == 5 && switch_) click(PushButton8);
    };
    Run();

    std::string report = HomeFile("TWReport.txt");
    ASSERT_EQ(report.substr(0, std::string(HEADING).size()), HEADING);
    std::string line = report.substr(std::string(HEADING).size());
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, REPORTLINE)) << line;
    EXPECT_EQ(m[1], "5");
    // Frame 6: the pond's first picture and five iterations at "All Frames".
    EXPECT_EQ(Snapshots(), std::vector<std::string>{"TW261221040509P1875F6.bmp"});
    EXPECT_EQ(platform::testing::beepCount(), 1);
    EXPECT_EQ(getText(PushButton8), "Start Tarnwick");
    for (int id : {PushButton32, LText9, LText10, LText36, LText38}) EXPECT_FALSE(isVisible(id) || isEnabled(id));
}

// The report box is checked, yet the file must not exist at all: the heading is written along with
// a first line, and this way of stopping writes none.
TEST_F(RunControlTest, APondSizeDuringARunStopsItWithoutAClosingLine) {
    ScriptPonds(false);
    steps.push_back([] { click(CheckBox37); });
    steps.push_back([] { click(PushButton8); });
    onDoEvents = [] {
        if (iters == 3 && switch_) click(Radio29);
    };
    // Queued before the run but performed after it, as steps are taken only when the program waits
    // for the user again.
    steps.push_back([] {
        EXPECT_EQ(getText(PushButton8), "Run Tarnwick");
        EXPECT_TRUE(isVisible(PushButton8) && isEnabled(PushButton8));
        EXPECT_FALSE(isVisible(PushButton32) || isEnabled(PushButton32));
        for (int id : {LText9, LText10, LText36, LText38}) EXPECT_TRUE(isVisible(id));
        platform::Colour desktop = platform::getSysColor(platform::COLOR_BACKGROUND);
        // Samples lie 5 pixels apart across and 7 down, so even an 8 x 8 block, drawn as 7 x 7,
        // could not be left over between them.
        for (int y = 0; y < 400; y += 7)
            for (int x = 0; x < 601; x += 5) ASSERT_EQ(platform::testing::windowPixel(CWindow2, x, y), desktop);
        EXPECT_EQ(blockWidth, 8);
        EXPECT_EQ(blockHeight, 8);
    });
    Run();
    EXPECT_FALSE(std::filesystem::exists(home + "/TWReport.txt"));
    EXPECT_EQ(platform::testing::beepCount(), 1);
}

TEST_F(RunControlTest, PauseThenAPondSizeEndsTheRun) {
    ScriptPonds(false);
    steps.push_back([] { click(PushButton8); });
    onDoEvents = [] {
        // Written tw::pause because POSIX has a global function pause, which would make the bare
        // name ambiguous under the using directive.
        if (iters == 2 && !tw::pause && switch_) {
            click(PushButton32);
        } else if (tw::pause) {
            EXPECT_FALSE(isVisible(PushButton8) || isEnabled(PushButton8));
            EXPECT_EQ(getText(PushButton32), "Continue");
            click(Radio41);
        }
    };
    steps.push_back([] {
        EXPECT_EQ(getText(PushButton8), "Run Tarnwick");
        EXPECT_TRUE(isVisible(PushButton8) && isEnabled(PushButton8));
        EXPECT_EQ(getText(PushButton32), "Continue");
        EXPECT_FALSE(isVisible(PushButton32) || isEnabled(PushButton32));
        EXPECT_EQ(switch_, 0);
        EXPECT_EQ(tw::pause, 0);
        // Choosing a size sets the count back to 0, whereas a close during a pause leaves it at 2.
        EXPECT_EQ(iters, 0);
    });
    Run();
    EXPECT_EQ(platform::testing::beepCount(), 1);
}

TEST_F(RunControlTest, PauseThenContinueLosesAndRepeatsNoIteration) {
    ScriptPonds(false);
    steps.push_back([] { click(PushButton8); });
    std::vector<std::int64_t> seen;
    bool paused = false, continued = false;
    onDoEvents = [&] {
        // Events after the stop are left out, or seen could end with a second 6.
        if (!switch_) return;
        seen.push_back(iters);
        // The pause loop brings an event with iters still at 3. The paused flag sends that one on
        // to the next branch, which continues the run.
        if (iters == 3 && !paused) {
            paused = true;
            click(PushButton32);
        } else if (tw::pause && !continued) {
            continued = true;
            click(PushButton32);
        } else if (iters == 6) {
            click(PushButton8);
        }
    };
    Run();
    // One doEvents after each iteration, and one in the tw::pause loop (after its second of sleep).
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 3, 4, 5, 6}));
    EXPECT_EQ(getText(LText39), " Elapsed: 00:00:01");  // the tw::pause's second counts
}

TEST_F(RunControlTest, ClosingDuringARunWindsDownWithTheBoxesAsTheyStood) {
    ScriptPonds(false);
    steps.push_back([] { click(CheckBox37); });
    steps.push_back([] { click(CheckBox73); });
    steps.push_back([] { click(PushButton8); });
    onDoEvents = [this] {
        // Setting the fixture's closeRequested here keeps its idle hook from asking for a second
        // close.
        if (iters == 4 && !closeRequested) {
            closeRequested = true;
            platform::testing::requestClose();
        }
    };
    Run();
    std::string report = HomeFile("TWReport.txt");
    std::smatch m;
    std::string line = report.substr(std::string(HEADING).size());
    ASSERT_TRUE(std::regex_match(line, m, REPORTLINE)) << report;
    EXPECT_EQ(m[1], "4");
    EXPECT_EQ(Snapshots().size(), 1u);
    EXPECT_EQ(platform::testing::beepCount(), 1);
}

TEST_F(RunControlTest, ClosingWhilePausedEndsAfterTheSleep) {
    ScriptPonds(false);
    steps.push_back([] { click(PushButton8); });
    onDoEvents = [this] {
        // Once the close has cleared tw::pause, iters is still 2; without closeRequested in the
        // condition the hook would click Pause again.
        if (iters == 2 && !tw::pause && !closeRequested) {
            click(PushButton32);
        } else if (tw::pause && !closeRequested) {
            closeRequested = true;
            platform::testing::requestClose();
        }
    };
    Run();
    EXPECT_EQ(switch_, 0);
    EXPECT_EQ(tw::pause, 0);
    EXPECT_EQ(iters, 2);
    EXPECT_EQ(platform::testing::beepCount(), 1);
}

TEST_F(RunControlTest, AtEvery1024thTheIterationTextWaitsWhileTheElapsedTimeMoves) {
    ScriptPonds(false);
    steps.push_back([] { click(Radio53); });
    steps.push_back([] { click(PushButton8); });
    onDoEvents = [] {
        if (!switch_) return;
        if (iters == 1023) {
            EXPECT_EQ(getText(LText6), " Iterations");
            EXPECT_EQ(getText(LText39), " Elapsed: 00:17:02");
        }
        if (iters == 1024) {
            EXPECT_EQ(getText(LText6), " Iter: 1024");
            click(PushButton8);
        }
        // Moves the clock one second per iteration, after the checks. At iteration 1023 the text
        // was therefore made with the time set at 1022: 1022 seconds are 17 minutes and 2 seconds.
        platform::testing::setTime(1000.0 + static_cast<double>(iters));
    };
    Run();
    EXPECT_EQ(intermittent, 1024);
}
