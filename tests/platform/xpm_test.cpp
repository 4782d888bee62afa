// Legend swatches from small XPM images.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "platform/toolkit.h"

using namespace platform;

namespace {

// The header gives width, height, number of colours and characters per pixel. Six palette lines
// follow, then 16 rows: three here, ten from the loop and three closing ones. The X colour fills
// columns 3 to 12 of rows 3 to 12.
std::vector<std::string> swatch() {
    std::vector<std::string> xpm = {"16 16 6 1",          ", c #000000",        ". c #7D1900",
                                    "8 c #AF4B00",        "9 c #AFAF00",        "C c #E1E100",
                                    "X c #7DE17D",        "888888888888888,",   "899999999999999,",
                                    "89............9,"};
    for (int i = 0; i < 10; ++i) xpm.push_back("89.XXXXXXXXXXC9,");
    for (const char* row : {"89.CCCCCCCCCCC9,", "899999999999999,", ",,,,,,,,,,,,,,,,"}) xpm.push_back(row);
    return xpm;
}

TEST(Xpm, ParsesPaletteAndRows) {
    // The colour that stands in for None has to be set before the image is parsed.
    setTransparentColor(0x123456);
    auto xpm = swatch();
    xpm[1] = ", c None";
    const XpmImage image = xpmToImage(xpm);
    ASSERT_EQ(image.palette.size(), 6u);
    EXPECT_EQ(image.palette[0], 0x123456u);
    EXPECT_EQ(image.palette[1], 0x00197Du);  // #7D1900 as 0x00BBGGRR
    EXPECT_EQ(image.palette[5], 0x7DE17Du);
    ASSERT_EQ(image.rows.size(), 16u);
    // Rows hold palette indices: the comma that ends row 0 is entry 0, and the X at row 3, column
    // 3 is entry 5.
    EXPECT_EQ(image.rows[0][15], 0);
    EXPECT_EQ(image.rows[3][3], 5);

    EXPECT_TRUE(xpmToImage({"16 16 6 1", ", c #000000"}).rows.empty());  // cut short
    // An empty image gives handle 0, whereas a real bitmap's handle is above 0.
    EXPECT_EQ(createBitmapFromImage({}), 0);
}

TEST(Xpm, SwatchCentreShowsItsColour) {
    const int main = createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0);
    const int swatchId = createEx(BITMAP, "Bitmap69", main, 88, 468, 16, 16, 0, 0);
    setTransparentColor(getSysColor(15));
    const int handle = createBitmapFromImage(xpmToImage(swatch()));
    ASSERT_GT(handle, 0);
    setBitmap(swatchId, handle);

    QWidget* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) top = w;
    ASSERT_TRUE(top);
    auto labels = top->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    // Grabbing the label tests what is drawn, not what was stored. QImage pixels are in RGB order
    // with alpha on top, so the mask drops the alpha and the values read as in the XPM text.
    const QImage shown = labels[0]->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(16, 16));
    for (int y = 3; y <= 12; ++y)
        for (int x = 3; x <= 12; ++x) EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, 0x7DE17Du) << x << "," << y;
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0xAF4B00u);
}

}  // namespace
