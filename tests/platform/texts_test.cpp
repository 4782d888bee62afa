// A label's changed text is answered at once and reaches Qt with the next refresh of the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <chrono>

#include "platform/testing.h"
#include "platform/toolkit.h"

using namespace platform;
namespace pt = platform::testing;

namespace {

struct LabelTexts : ::testing::Test {
    int main = createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0);
    int label = createEx(LTEXT, "Elapsed Time", main, 540, 423, 160, 15, 0, 0);
    static QLabel* shown() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* l = top->findChild<QLabel*>()) return l;
        return nullptr;
    }
};

TEST_F(LabelTexts, ANewTextIsAnsweredAtOnceAndShownAfterTheNextRefresh) {
    ASSERT_TRUE(shown());
    setText(label, " Iter: 1");
    setText(label, " Iter: 2");
    EXPECT_EQ(pt::getText(label), " Iter: 2");
    // The run loop's doEvents refreshes the screen at most every 16 ms.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(50)) doEvents(0);
    EXPECT_EQ(shown()->text().toStdString(), " Iter: 2");
}

TEST_F(LabelTexts, PendingTextsReachQtBeforeTheEventLoopWaits) {
    static int labelId = 0;
    static std::string seen;
    labelId = label;
    // Set between two waits of the event loop, read during the second, with no refresh due between.
    QTimer::singleShot(0, [] {
        setText(labelId, " Elapsed: 00:00:01");
        QTimer::singleShot(30, [] {
            seen = shown()->text().toStdString();
            pt::requestClose();
        });
    });
    WinMain(main, Normal);
    EXPECT_EQ(seen, " Elapsed: 00:00:01");
}

TEST_F(LabelTexts, APendingTextOfADestroyedLabelIsDropped) {
    static int labelId = 0;
    labelId = label;
    setText(label, " Plants: 12");
    pt::handOverTexts();
    const int before = pt::textUpdates();
    // Set by the close handler, just before the window goes with its label.
    setHandler(main, w32HClose, [](int, int, const Params&) { setText(labelId, " Plants: 13"); });
    pt::requestClose();
    while (pt::pendingEvents() > 0) doEvents(0);
    EXPECT_EQ(pt::textUpdates(), before);
    EXPECT_EQ(pt::getText(label), " Plants: 13");
}

}  // namespace
