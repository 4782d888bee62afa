// Windows and controls as laid out: client sizes, class defaults, captions that fit, and what
// unchanged settings cost.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

#include "platform/testing.h"
#include "platform/toolkit.h"

using namespace platform;
namespace pt = platform::testing;

namespace {

// The fixture builds a main window and two framed children afresh for each test and opens none of
// them, so a test that needs one shown must open it itself.
struct Layout : ::testing::Test {
    int main = 0, pond = 0, strip = 0;
    void SetUp() override {
        // Defaults set here apply to windows created afterwards, so each call has to stand before
        // the createEx it is meant for. In another order the static edge would land on a different
        // window.
        setClassDefaults(WINDOW, WS_SYSMENU | WS_MINIMIZEBOX, 0);
        main = createEx(WINDOW, " Tarnwick V0.17 - Serious  Adventure in a Pond", 0, CW_USEDEFAULT, CW_USEDEFAULT,
                        800, 600, 0, 0);
        setClassDefaults(WINDOW, WS_SYSMENU, 0);
        pond = createEx(WINDOW, "CWindow2", main, 96, 0, 607, 406, WS_CHILD | WS_CLIPSIBLINGS | WS_DLGFRAME, 0);
        setClassDefaults(WINDOW, WS_SYSMENU, WS_EX_STATICEDGE);
        // Class defaults alone give the graph strip its static edge.
        strip = createEx(WINDOW, "CWindow67", main, 108, 457, 684, 104, WS_CHILD | WS_CLIPSIBLINGS | WS_DLGFRAME, 0);
    }
};

TEST_F(Layout, FramedChildWindowsHaveTheirClientSizes) {
    // Strip and pond pass the same explicit style, yet the strip loses 4 pixels each way (684 to
    // 680) and the pond 6 (607 to 601). The class defaults make that difference.
    const ClientRect s = getClientRect(strip);
    EXPECT_EQ(s.width, 680);
    EXPECT_EQ(s.height, 100);
    // Right and bottom are the last pixels inside the client area, one less than the width and
    // height.
    EXPECT_EQ(s.right, 679);
    EXPECT_EQ(s.bottom, 99);
    const ClientSize p = getClientSize(pond);
    EXPECT_EQ(p.width, 601);
    EXPECT_EQ(p.height, 400);
    EXPECT_EQ(getClientSize(main).width, 792);
    EXPECT_EQ(getClientSize(main).height, 566);
}

TEST_F(Layout, OnlyOpenedChildWindowsAreShownAndNothingBeforeWinMain) {
    EXPECT_FALSE(pt::isVisible(pond));
    openWindow(pond, Normal);
    moveZOrder(pond, 0);
    EXPECT_TRUE(pt::isVisible(pond));
    // Unlike the pond, a text control shows without openWindow.
    const int label = createEx(LTEXT, "Iters", main, 96, 407, 172, 15, 0, 0);
    EXPECT_TRUE(pt::isVisible(label));
    // The main window is still hidden here, so pt::isVisible tells whether a control itself is
    // shown, not whether it can be seen on screen.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible());
}

TEST_F(Layout, UnchangedSettingsMakeNoQtCall) {
    const int label = createEx(LTEXT, "Elapsed Time", main, 540, 423, 160, 15, 0, 0);
    // The counter is compared with its value after creation, so updates made before this point do
    // not matter.
    const int before = pt::textUpdates();
    setText(label, " Elapsed: 00:00:01");
    pt::handOverTexts();
    EXPECT_EQ(pt::textUpdates(), before + 1);
    // A hundred repeats of the text already handed over must add nothing to the count.
    for (int i = 0; i < 100; ++i) setText(label, " Elapsed: 00:00:01");
    pt::handOverTexts();
    EXPECT_EQ(pt::textUpdates(), before + 1);
    EXPECT_EQ(pt::getText(label), " Elapsed: 00:00:01");
    // A text that really differs must still get through after the repeats, making two updates in
    // all.
    setText(label, " Elapsed: 00:00:02");
    pt::handOverTexts();
    EXPECT_EQ(pt::textUpdates(), before + 2);
}

// Every caption fits its control in the interface font.
TEST_F(Layout, CaptionsFitTheirControls) {
    struct Caption {
        const char* text;
        int width, height;
        int extra;  // room taken by a check mark or a button's margins
    };
    const Caption captions[] = {
        {"Cumulative Iterations-Update on reset", 232, 15, 0},
        {"Cumulative Iters-Update on reset", 232, 15, 0},
        {"ItersPerSec-Update Periodically", 180, 15, 0},
        {"Most iters-Update on reset", 180, 15, 0},
        {"Frames (Visible Iters)", 160, 15, 0},
        {" Number of Animals", 160, 15, 0},
        {" Number of Plants", 180, 15, 0},
        {" Elapsed: 100:00:00", 160, 15, 0},
        {" P Breed Age", 80, 16, 0},
        {" A Breed Age", 80, 16, 0},
        {"Start Tarnwick", 90, 28, 8},
        {"Stop Tarnwick", 90, 28, 8},
        {"Continue", 90, 28, 8},
        {"Pond 15000", 92, 36, 20},
        {"1024 th", 82, 20, 20},
        {"All Frames", 82, 24, 20},
        {"Save BMPs", 92, 30, 20},
    };
    const int label = createEx(LTEXT, "x", main, 0, 0, 10, 10, 0, 0);
    (void)label;
    // The widths below mean something only in this font. QFontInfo gives the family actually in
    // use, which can differ from the one requested.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "DejaVu Sans");  // from fonts-dejavu-core
    const QFontMetrics fm(QApplication::font());
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.text);
        // For "Pond 15000" the text may take at most 92 - 20 = 72 pixels.
        EXPECT_LE(fm.horizontalAdvance(QString::fromLatin1(c.text)) + c.extra, c.width);
        // The height is the font's and not the caption's, so the 15-pixel labels set the limit.
        EXPECT_LE(fm.height(), c.height);
    }
}

TEST(SystemColours, DesktopAndButtonFace) {
    // Colours hold blue in the high byte and red in the low one: blue 152, green 78, red 0.
    EXPECT_EQ(getSysColor(COLOR_BACKGROUND), 0x984E00u);
    const Colour face = getSysColor(COLOR_BTNFACE);
    EXPECT_EQ(face, getSysColor(15));
    // Two failed lookups that both gave 0 would pass the comparison above.
    EXPECT_NE(face, 0u);
}

}  // namespace
