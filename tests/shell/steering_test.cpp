/*
 * Checks the controls that steer a run: pause, pond size, redraw rate and help. SteeringTest
 * builds only the controls, connects the handlers itself and fakes a running state through the
 * globals, so each handler can be tested without a simulation. SteeringRunTest runs the real
 * program and uses the onDoEvents hook to watch iterations and click at chosen ones. Both read the
 * result from the same globals and control texts that the handlers change.
 */
#include "shell/steering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/toolkit.h"
#include "program_fixture.h"
#include "shell/controls.h"
#include "shell/state.h"
#include "world/pond.h"

using namespace tw;
using platform::testing::getText;
using platform::testing::isEnabled;
using platform::testing::isVisible;
using platform::testing::click;

namespace {

// The window after start-up with this room's handlers, and a way to put it into the running look.
class SteeringTest : public ::testing::Test {
protected:
    // The handlers are connected here because these tests never call Run(). PushButton8 gets none,
    // so its caption and state change only through the other handlers. The block size starts at 8
    // by 16, the size that belongs to Radio28.
    void SetUp() override {
        CreateControls();
        platform::setHandler(PushButton23, platform::w32HClick, PushButton23_onClick);
        platform::setHandler(PushButton32, platform::w32HClick, PushButton32_onClick);
        platform::setHandler(Group27, platform::w32HClick, Group27_onClick);
        platform::setHandler(Radio28, platform::w32HClick, Radio28_onClick);
        platform::setHandler(Radio29, platform::w32HClick, Radio29_onClick);
        platform::setHandler(Radio30, platform::w32HClick, Radio30_onClick);
        platform::setHandler(Radio41, platform::w32HClick, Radio41_onClick);
        platform::setHandler(Radio76, platform::w32HClick, Radio76_onClick);
        blockWidth = 8;
        blockHeight = 16;
    }
    // Sets the state directly instead of starting a run. The count of 123 is simply not zero, so a
    // test can tell a count that was kept from one that was reset.
    void Running() {
        switch_ = 1;
        iters = 123;
        platform::setText(PushButton8, "Stop Tarnwick");
        platform::setEnable(PushButton32, true);
        platform::setVisible(PushButton32, true);
    }
    // A user's click, handled as the run loop would handle it.
    static void Click(int id) {
        click(id);
        platform::doEvents(0);
    }
};

using SteeringRunTest = ProgramTest;

}  // namespace

TEST_F(SteeringTest, PauseHidesStartStopUntilContinue) {
    Running();
    Click(PushButton32);
    // The name is qualified because POSIX also declares a global pause(), and with the using
    // directive above the bare name could be ambiguous.
    EXPECT_EQ(tw::pause, 1);
    EXPECT_EQ(getText(PushButton32), "Continue");
    EXPECT_FALSE(isVisible(PushButton8) || isEnabled(PushButton8));
    click(PushButton8);  // a hidden button takes no click
    EXPECT_EQ(platform::testing::pendingEvents(), 0);

    Click(PushButton32);
    EXPECT_EQ(tw::pause, 0);
    EXPECT_EQ(getText(PushButton32), "Pause");
    EXPECT_TRUE(isVisible(PushButton8) && isEnabled(PushButton8));
    EXPECT_EQ(getText(PushButton8), "Stop Tarnwick");
    EXPECT_EQ(switch_, 1);
    EXPECT_EQ(iters, 123);
}

// Radio28 comes last because its size is already set at the start; after the 2 by 4 of Radio76,
// the return to 8 by 16 is a real change.
TEST_F(SteeringTest, APondSizeWhileIdleSetsOnlyTheBlockSize) {
    const struct {
        int* radio;
        int width, height;
    } sizes[] = {{&Radio29, 8, 8}, {&Radio30, 4, 8}, {&Radio41, 4, 4}, {&Radio76, 2, 4}, {&Radio28, 8, 16}};
    // Sampled before the clicks so that the last check can show the pond was not cleared.
    const platform::Colour pond = platform::testing::windowPixel(CWindow2, 300, 200);
    for (const auto& s : sizes) {
        Click(*s.radio);
        EXPECT_EQ(blockWidth, s.width) << getText(*s.radio);
        EXPECT_EQ(blockHeight, s.height) << getText(*s.radio);
    }
    EXPECT_EQ(switch_, 0);
    EXPECT_EQ(getText(PushButton8), "Start Tarnwick");
    EXPECT_FALSE(isVisible(PushButton32));
    EXPECT_EQ(platform::testing::windowPixel(CWindow2, 300, 200), pond);
}

// Unlike the idle case, the size change here must end the run. The pause comes first, so the
// handler also has to clear the pause and bring back the start button that pausing hid.
TEST_F(SteeringTest, APondSizeWhilePausedStopsTheRunAndClearsThePond) {
    Running();
    Click(PushButton32);
    Click(Radio76);
    EXPECT_EQ(blockWidth, 2);
    EXPECT_EQ(blockHeight, 4);
    EXPECT_EQ(switch_, 0);
    EXPECT_EQ(iters, 0);  // so the wind-down writes no closing line
    EXPECT_EQ(tw::pause, 0);
    EXPECT_EQ(getText(PushButton8), "Run Tarnwick");
    EXPECT_TRUE(isVisible(PushButton8) && isEnabled(PushButton8));
    EXPECT_FALSE(isVisible(PushButton32) || isEnabled(PushButton32));
    // The hidden button still carries the caption that the pause gave it.
    EXPECT_EQ(getText(PushButton32), "Continue");
    EXPECT_EQ(platform::testing::windowPixel(CWindow2, 300, 200), platform::getSysColor(platform::COLOR_BACKGROUND));
}

// From Radio44 to Radio53 the rate doubles from 2 to 1024, and Radio43 means 0. Radio43 is tried
// last, so its 0 has to replace 1024 and cannot be a leftover start value.
TEST_F(SteeringTest, RedrawRateIsTheFirstCheckedRadio) {
    const struct {
        int* radio;
        int rate;
    } rates[] = {{&Radio44, 2},   {&Radio45, 4},   {&Radio46, 8},   {&Radio47, 16},
                 {&Radio48, 32},  {&Radio49, 64},  {&Radio50, 128}, {&Radio51, 256},
                 {&Radio52, 512}, {&Radio53, 1024}, {&Radio43, 0}};
    for (const auto& r : rates) {
        // The plain click is enough here: CheckIntermittent reads the check marks, which change
        // without the event being handled.
        click(*r.radio);
        CheckIntermittent();
        EXPECT_EQ(intermittent, r.rate) << getText(*r.radio);
    }
}

// Radio43 is the one checked at the start, so clearing it leaves the group empty. The old rate
// must then stand rather than fall back to 0.
TEST_F(SteeringTest, RedrawRateKeepsItsValueWhenNoRadioIsChecked) {
    intermittent = 64;
    platform::setCheck(Radio43, false);
    CheckIntermittent();
    EXPECT_EQ(intermittent, 64);
}

TEST_F(SteeringTest, HelpOpensTheHelpFileAndChangesNothing) {
    Running();
    Click(PushButton23);
    EXPECT_EQ(platform::testing::shellExecuteCalls(), std::vector<std::string>{"open TW_Help.html"});
    EXPECT_EQ(switch_, 1);
    EXPECT_EQ(tw::pause, 0);
    EXPECT_EQ(iters, 123);
}

// "4 th" is read at the pond's first picture; "2 nd", chosen after iteration 5, only at the redraw
// of iteration 8.
TEST_F(SteeringRunTest, ANewRedrawRateAppliesAfterTheNextRedrawAtTheOldRate) {
    // The rate is chosen before the start, so the run begins with 4.
    steps.push_back([] { click(Radio45); });
    steps.push_back([] { click(PushButton8); });
    std::vector<std::string> iterTexts;
    onDoEvents = [&] {
        // The hook is also called while no run is active; those calls must not add entries.
        if (!switch_) return;
        iterTexts.push_back(getText(LText6));
        if (iters == 5) click(Radio44);
        if (iters == 12) click(PushButton8);
    };
    Run();
    // One entry per iteration. The choice made at 5 leaves 6 and 7 showing 4; the redraw at 8
    // still follows the old rate, and from there every second iteration redraws, at 10 and 12. A
    // rate applied at once would already show 6 in the sixth entry.
    const std::vector<std::string> expected{" Iterations", " Iterations", " Iterations", " Iter: 4",  " Iter: 4",
                                            " Iter: 4",    " Iter: 4",    " Iter: 8",    " Iter: 8",  " Iter: 10",
                                            " Iter: 10",   " Iter: 12"};
    EXPECT_EQ(iterTexts, expected);
}

// Help is clicked at iteration 3 and the run is stopped at 6. The unbroken list from 1 to 6,
// together with a single start, shows that the run neither paused nor began again.
TEST_F(SteeringRunTest, HelpDuringARunLetsTheRunGoOn) {
    steps.push_back([] { click(PushButton8); });
    std::vector<std::int64_t> seen;
    onDoEvents = [&] {
        if (!switch_) return;
        seen.push_back(iters);
        if (iters == 3) click(PushButton23);
        if (iters == 6) {
            EXPECT_EQ(platform::testing::shellExecuteCalls(), std::vector<std::string>{"open TW_Help.html"});
            EXPECT_EQ(starts, 1);
            EXPECT_EQ(tw::pause, 0);
            click(PushButton8);
        }
    };
    Run();
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
}
