// The program's radio buttons and check boxes as Qt draws them and as Qt's own mouse events reach
// them: the pale yellow of the two check boxes fills their whole rectangle, and a click anywhere
// in the visible part of a button's rectangle acts on that button.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

#include "main_widget.h"
#include "platform/testing.h"
#include "platform/toolkit.h"
#include "shell/controls.h"

using namespace platform;
namespace pt = platform::testing;

namespace {

struct Controls : ::testing::Test {
    void SetUp() override {
        tw::CreateControls();
        main = MainWidget();
        ASSERT_TRUE(main);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }
    QWidget* main = nullptr;
};

TEST_F(Controls, CheckBoxesArePaleYellowOverTheirWholeRectangle) {
    const Colour pale = 0xDBFFFF;
    for (int id : {tw::CheckBox37, tw::CheckBox73}) {
        const pt::Picture shown = pt::shownPicture(id);
        SCOPED_TRACE(id);
        ASSERT_GT(shown.width, 0);
        int paleCount = 0;
        for (Colour c : shown.pixels) paleCount += c == pale;
        // All but the mark and the caption.
        EXPECT_GT(paleCount, shown.width * shown.height * 4 / 5);
        for (int x = 0; x < shown.width; ++x) {
            EXPECT_EQ(shown.at(x, 0), pale) << x;
            EXPECT_EQ(shown.at(x, shown.height - 1), pale) << x;
        }
        EXPECT_EQ(shown.at(shown.width - 1, shown.height / 2), pale);
    }
}

struct Place {
    const char* caption;
    int* id;
    int* other;  // another radio of the same group; null for a check box
    int x, y, width, height;  // the visible part of the rectangle, in the main window's client area
};

// GroupShow lies at (704, 96) and Group27 at (0, 112); the pond-size radios are 94 wide in a group
// box 92 wide, so only 92 columns of them show.
const Place places[] = {
    {"All Frames", &tw::Radio43, &tw::Radio44, 708, 116, 82, 24},
    {"2 nd", &tw::Radio44, &tw::Radio43, 708, 144, 82, 20},
    {"1024 th", &tw::Radio53, &tw::Radio43, 708, 368, 82, 20},
    {"Pond 1875", &tw::Radio28, &tw::Radio29, 0, 120, 92, 36},
    {"Pond 3750", &tw::Radio29, &tw::Radio28, 0, 160, 92, 36},
    {"Pond 30000", &tw::Radio76, &tw::Radio28, 0, 280, 92, 36},
    {"Report", &tw::CheckBox37, nullptr, 708, 412, 80, 30},
    {"Save BMPs", &tw::CheckBox73, nullptr, 2, 412, 92, 30},
};

void ClickAt(QWidget* main, int x, int y) {
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
}

TEST_F(Controls, AClickAnywhereInARadioOrCheckBoxActsOnIt) {
    for (const Place& p : places) {
        const int corners[4][2] = {{p.x, p.y},
                                   {p.x + p.width - 1, p.y},
                                   {p.x, p.y + p.height - 1},
                                   {p.x + p.width - 1, p.y + p.height - 1}};
        for (const auto& corner : corners) {
            SCOPED_TRACE(std::string(p.caption) + " at " + std::to_string(corner[0]) + "," +
                         std::to_string(corner[1]));
            if (p.other) {
                // Another radio of the group first, so that this click has something to change.
                setCheck(*p.other, w32True);
                setCheck(*p.id, w32False);
            }
            const bool before = isChecked(*p.id);
            ClickAt(main, corner[0], corner[1]);
            EXPECT_EQ(isChecked(*p.id), p.other ? true : !before);
            if (p.other) {
                EXPECT_FALSE(isChecked(*p.other));
            }
        }
    }
}

// A click on a pond-size radio is the radio's, not its group box's.
TEST_F(Controls, AClickBesideAPondSizeCaptionIsTheRadiosClick) {
    std::vector<int> clicked;
    static std::vector<int>* log = nullptr;
    log = &clicked;
    const Handler record = [](int self, int, const Params&) { log->push_back(self); };
    setHandler(tw::Group27, w32HClick, record);
    setHandler(tw::Radio29, w32HClick, record);
    ClickAt(main, 88, 178);  // right of "Pond 3750", inside its rectangle
    while (pt::pendingEvents() > 0) doEvents(0);
    EXPECT_EQ(clicked, (std::vector<int>{tw::Radio29}));
    EXPECT_TRUE(isChecked(tw::Radio29));
    EXPECT_FALSE(isChecked(tw::Radio28));
}

}  // namespace
