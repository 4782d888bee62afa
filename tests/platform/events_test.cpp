// The program's event queue: one event per doEvents, re-entrance, and clicks that do not count.
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing.h"
#include "platform/toolkit.h"

using namespace platform;
namespace pt = platform::testing;

namespace {

std::vector<int> handled;
int nestedButton = 0;

void record(int self, int, const Params&) { handled.push_back(self); }

struct Window : ::testing::Test {
    int main = createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0);
    int a = createEx(PUSHBUTTON, "A", main, 1, 16, 90, 28, 0, 0);
    int b = createEx(PUSHBUTTON, "B", main, 1, 52, 90, 28, 0, 0);
    void SetUp() override {
        handled.clear();
        setHandler(a, w32HClick, record);
        setHandler(b, w32HClick, record);
    }
};

TEST_F(Window, TwoQueuedClicksNeedTwoDoEventsCalls) {
    pt::click(a);
    pt::click(b);
    EXPECT_EQ(pt::pendingEvents(), 2);
    doEvents(0);
    EXPECT_EQ(handled, (std::vector<int>{a}));
    doEvents(0);
    EXPECT_EQ(handled, (std::vector<int>{a, b}));
    doEvents(0);  // nothing pending: returns at once
    EXPECT_EQ(handled.size(), 2u);
}

// A click taken inside a running handler's doEvents re-enters that handler.
void reenter(int self, int, const Params&) {
    handled.push_back(self);
    if (handled.size() == 1) {
        pt::click(nestedButton);
        doEvents(0);
        handled.push_back(-1);  // the outer call goes on after the nested one returned
    }
}

TEST_F(Window, AClickHandledInsideAHandlerReentersIt) {
    nestedButton = a;
    setHandler(a, w32HClick, reenter);
    pt::click(a);
    doEvents(0);
    EXPECT_EQ(handled, (std::vector<int>{a, a, -1}));
    EXPECT_EQ(pt::pendingEvents(), 0);
}

TEST_F(Window, HiddenOrDisabledControlsTakeNoClicks) {
    setVisible(a, false);
    setEnable(b, false);
    pt::click(a);
    pt::click(b);
    doEvents(0);
    doEvents(0);
    EXPECT_TRUE(handled.empty());
    // A click queued before its control was disabled is not delivered either.
    setEnable(b, true);
    pt::click(b);
    setEnable(b, false);
    doEvents(0);
    EXPECT_TRUE(handled.empty());
    setEnable(b, true);
    pt::click(b);
    doEvents(0);
    EXPECT_EQ(handled, (std::vector<int>{b}));
}

TEST_F(Window, RadiosOfTwoGroupBoxesAreIndependentGroups) {
    const int show = createEx(GROUP, "Show", main, 704, 96, 88, 308, 0, 0);
    const int sizes = createEx(GROUP, "", main, 0, 112, 92, 210, 0, 0);
    const int all = createEx(RADIO, "All Frames", show, 4, 20, 82, 24, 0, 0);
    const int p1875 = createEx(RADIO, "Pond 1875", sizes, 0, 8, 94, 36, 0, 0);
    const int second = createEx(RADIO, "2 nd", show, 4, 48, 82, 20, 0, 0);
    const int p7500 = createEx(RADIO, "Pond 7500", sizes, 0, 88, 94, 36, 0, 0);
    setCheck(all, true);
    setCheck(p1875, true);

    pt::click(p7500);
    EXPECT_TRUE(isChecked(p7500));
    EXPECT_FALSE(isChecked(p1875));
    EXPECT_TRUE(isChecked(all));
    pt::click(second);
    EXPECT_TRUE(isChecked(second));
    EXPECT_FALSE(isChecked(all));
    EXPECT_TRUE(isChecked(p7500));
}

TEST_F(Window, CheckBoxTogglesOnEachClick) {
    const int report = createEx(CHECKBOX, "Report", main, 708, 412, 80, 30, 0, 0);
    EXPECT_FALSE(isChecked(report));
    pt::click(report);
    EXPECT_TRUE(isChecked(report));
    pt::click(report);
    EXPECT_FALSE(isChecked(report));
}

int closes = 0;
void onClose(int, int, const Params&) { ++closes; }

TEST_F(Window, CloseRunsTheHandlerThenDestroysEverything) {
    const int report = createEx(CHECKBOX, "Report", main, 708, 412, 80, 30, 0, 0);
    const int label = createEx(LTEXT, "Iters", main, 96, 407, 172, 15, 0, 0);
    pt::click(report);
    setHandler(main, w32HClose, onClose);
    pt::requestClose();
    pt::click(a);  // queued after the close: dropped with its control
    doEvents(0);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(handled.empty());
    EXPECT_FALSE(pt::isVisible(a));
    // A destroyed check box answers as it stood; other calls do nothing.
    EXPECT_TRUE(isChecked(report));
    setText(label, "later");
    setCheck(report, false);
    EXPECT_TRUE(isChecked(report));
    drawRectangle(main, true, 0, 0, 10, 10);
    doEvents(0);
    EXPECT_EQ(pt::pendingEvents(), 0);
    EXPECT_EQ(handled.size(), 0u);
}

// The close taken in a nested doEvents destroys the window at once; the running handler
// finds its controls gone when the nested call returns.
int report = 0;
bool reportAfterClose = false;
void runLoop(int, int, const Params&) {
    pt::requestClose();
    doEvents(0);
    reportAfterClose = isChecked(report);
    handled.push_back(pt::isVisible(report) ? 1 : 0);
}

TEST_F(Window, CloseInsideANestedDoEventsDestroysAtOnce) {
    report = createEx(CHECKBOX, "Report", main, 708, 412, 80, 30, 0, 0);
    pt::click(report);
    setHandler(main, w32HClose, onClose);
    setHandler(a, w32HClick, runLoop);
    pt::click(a);
    doEvents(0);
    EXPECT_EQ(handled, (std::vector<int>{0}));
    EXPECT_TRUE(reportAfterClose);
}

}  // namespace
