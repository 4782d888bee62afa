/*
 * Builds the whole main window once and leaves the id of each control in a global for the rest of
 * the shell. CreateControls makes the main window first, then the two drawing windows, the
 * buttons, groups, labels and check boxes, and last fills the four legend swatches. Parents have
 * to exist before their children, because a child is created with its parent's id. The swatches
 * are written as XPM text, which goes through the toolkit's parser and bitmap table to reach the
 * bitmap controls.
 */
#include "shell/controls.h"

#include <string>
#include <vector>

#include "platform/toolkit.h"

namespace tw {

using namespace platform;

// These are 0 until CreateControls has run.
int Window1, CWindow2, CWindow67;
int PushButton8, PushButton23, PushButton32;
int GroupShow, Group27;
int Radio43, Radio44, Radio45, Radio46, Radio47, Radio48, Radio49, Radio50, Radio51, Radio52, Radio53;
int Radio28, Radio29, Radio30, Radio41, Radio76;
int LText6, LText4, LText5, LText9, LText10, LText39, LText36, LText38, LText74;
int CheckBox73, CheckBox37;
int LTextPBreedAge, LTextABreedAge, LTextPMaxAge, LTextAMaxAge;
int Bitmap69, Bitmap70, Bitmap71, Bitmap72;

namespace {

// Blue is the high byte in a Colour: 0x742729 is red 0x29, green 0x27 and blue 0x74, a dark blue.
constexpr Colour MAINBACK = 0x742729;
constexpr Colour PONDBACK = 0x090909;

int Control(int controlClass, const std::string& caption, int parent, int x, int y, int width, int height) {
    return createEx(controlClass, caption, parent, x, y, width, height, 0, 0);
}

// The parent is fixed to Window1, which must already have its id.
int LabelWithBackground(const std::string& caption, int x, int y, int width, int height) {
    int id = Control(LTEXT, caption, Window1, x, y, width, height);
    setWindowBackColor(id, Parchment);
    return id;
}

int HiddenLabel(const std::string& caption, int x, int y, int width, int height) {
    int id = Control(LTEXT, caption, Window1, x, y, width, height);
    setVisible(id, w32False);
    return id;
}

// The legend swatches: a shaded square around a 10 by 10 centre of one colour.
std::vector<std::string> Swatch(const std::vector<std::string>& colours, const std::string& top,
                                const std::string& second, const std::string& third, const std::string& centre,
                                const std::string& fourteenth, const std::string& fifteenth,
                                const std::string& last) {
    // The header promises 16 rows of 16 characters and 6 colours of one character each, so colours
    // must hold exactly six lines; with five, xpmToImage finds too few strings and gives an empty
    // image.
    std::vector<std::string> xpm{"16 16 6 1"};
    xpm.insert(xpm.end(), colours.begin(), colours.end());
    xpm.push_back(top);
    xpm.push_back(second);
    xpm.push_back(third);
    // Ten copies of the centre row, with three rows above and three below, make the 16.
    for (int row = 4; row <= 13; ++row) xpm.push_back(centre);
    xpm.push_back(fourteenth);
    xpm.push_back(fifteenth);
    xpm.push_back(last);
    return xpm;
}

// The frame rows use the letter B, so colour3 or colour4 must define it, and the other the letter
// of the centre. Their order is free, since letters are looked up by key; a letter left undefined
// makes the whole image empty.
std::vector<std::string> ShadedSwatch(const std::string& colour3, const std::string& colour4, const std::string& centre) {
    return Swatch({"$ c #4B1900", ". c #7D1900", colour3, colour4, "L c #E17D32", "V c #E1AF64"},
                  "VVVVVVVVVVVVVVVV", "VBBBBBBBBBBBBBL.", "VB$$$$$$$$$$$$L.", centre, "VB$VVVVVVVVVVVL.",
                  "VLLLLLLLLLLLLLL.", "V...............");
}

void ShowLegendImage(int swatch, const std::vector<std::string>& xpm) {
    // Must come before xpmToImage, which replaces "None" with this colour as it parses.
    setTransparentColor(getSysColor(COLOR_BTNFACE));
    XpmImage image = xpmToImage(xpm);
    int handle = createBitmapFromImage(image);
    setBitmap(swatch, handle);
}

}  // namespace

void CreateControls() {
    // Class defaults apply to windows created afterwards, so each of the three windows has its own
    // call just before it: a minimize box for the main window, a static edge for CWindow67.
    setClassDefaults(WINDOW, WS_SYSMENU | WS_MINIMIZEBOX, 0);
    Window1 = createEx(WINDOW, " Tarnwick V0.17 - Serious  Adventure in a Pond", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800,
                       600, 0, 0);
    setWindowBackColor(Window1, MAINBACK);

    setClassDefaults(WINDOW, WS_SYSMENU, 0);
    CWindow2 = createEx(WINDOW, "CWindow2", Window1, 96, 0, 607, 406, WS_CHILD | WS_CLIPSIBLINGS | WS_DLGFRAME, 0);
    openWindow(CWindow2, Normal);
    moveZOrder(CWindow2, 0);
    setWindowBackColor(CWindow2, PONDBACK);

    setClassDefaults(WINDOW, WS_SYSMENU, WS_EX_STATICEDGE);
    CWindow67 = createEx(WINDOW, "CWindow67", Window1, 108, 457, 684, 104, WS_CHILD | WS_CLIPSIBLINGS | WS_DLGFRAME,
                         WS_EX_STATICEDGE);
    openWindow(CWindow67, Normal);
    moveZOrder(CWindow67, 0);

    PushButton8 = Control(PUSHBUTTON, "Start Tarnwick", Window1, 1, 16, 90, 28);
    PushButton23 = Control(PUSHBUTTON, "Help", Window1, 712, 28, 64, 28);
    PushButton32 = Control(PUSHBUTTON, "Pause", Window1, 1, 52, 90, 28);
    setVisible(PushButton32, w32False);
    // Both groups come before the radios, which take them as parents. Qt radio buttons exclude one
    // another among siblings, so each group keeps its own choice.
    GroupShow = Control(GROUP, "Show", Window1, 704, 96, 88, 308);
    Group27 = Control(GROUP, "", Window1, 0, 112, 92, 210);
    // Positions are relative to the group: 4, 20 here is 708, 116 in the main window. The two
    // groups' radios are created interleaved, but their places come from the coordinates.
    Radio43 = Control(RADIO, "All Frames", GroupShow, 4, 20, 82, 24);
    // Each group starts with one radio checked, so there is a choice to read before any click.
    setCheck(Radio43, w32True);
    Radio28 = Control(RADIO, "Pond 1875", Group27, 0, 8, 94, 36);
    setCheck(Radio28, w32True);
    Radio44 = Control(RADIO, "2 nd", GroupShow, 4, 48, 82, 20);
    Radio29 = Control(RADIO, "Pond 3750", Group27, 0, 48, 94, 36);
    Radio45 = Control(RADIO, "4 th", GroupShow, 4, 75, 82, 20);
    Radio46 = Control(RADIO, "8 th", GroupShow, 4, 100, 82, 20);
    Radio30 = Control(RADIO, "Pond 7500", Group27, 0, 88, 94, 36);
    Radio47 = Control(RADIO, "16 th", GroupShow, 4, 124, 82, 20);
    Radio41 = Control(RADIO, "Pond 15000", Group27, 0, 128, 94, 36);
    Radio48 = Control(RADIO, "32 nd", GroupShow, 4, 148, 82, 20);
    Radio49 = Control(RADIO, "64 th", GroupShow, 4, 172, 82, 20);
    Radio76 = Control(RADIO, "Pond 30000", Group27, 0, 168, 94, 36);
    Radio50 = Control(RADIO, "128 th", GroupShow, 4, 196, 82, 20);
    Radio51 = Control(RADIO, "256 th", GroupShow, 4, 220, 82, 20);
    Radio52 = Control(RADIO, "512 th", GroupShow, 4, 244, 82, 20);
    Radio53 = Control(RADIO, "1024 th", GroupShow, 4, 272, 82, 20);
    // The status labels stand in three rows at 407, 423 and 439; at 15 pixels high they leave one
    // pixel between rows.
    LText6 = LabelWithBackground("Iters", 96, 407, 172, 15);
    LText4 = LabelWithBackground("Plants", 340, 407, 180, 15);
    LText5 = LabelWithBackground("Animals", 540, 407, 160, 15);
    CheckBox73 = Control(CHECKBOX, "Save BMPs", Window1, 2, 412, 92, 30);
    setWindowBackColor(CheckBox73, Parchment);
    CheckBox37 = Control(CHECKBOX, "Report", Window1, 708, 412, 80, 30);
    setWindowBackColor(CheckBox37, Parchment);
    LText9 = HiddenLabel("Starts", 96, 423, 172, 15);
    LText10 = HiddenLabel("Most Iters", 340, 423, 180, 15);
    LText39 = LabelWithBackground("Elapsed Time", 540, 423, 160, 15);
    LText36 = HiddenLabel("Cumulative Iterations-Update on reset", 96, 439, 232, 15);
    LText38 = HiddenLabel("ItersPerSec-Update periodically", 340, 439, 180, 15);
    LText74 = LabelWithBackground("Frames (Visible Iters)", 540, 439, 160, 15);
    // Legend rows are 20 pixels apart. A label ends at 4 + 80 = 84 and its swatch starts at 88,
    // with the 16 by 16 size of the XPM images.
    LTextPBreedAge = LabelWithBackground(" P Breed Age", 4, 468, 80, 16);
    Bitmap69 = Control(BITMAP, "Bitmap69", Window1, 88, 468, 16, 16);
    LTextABreedAge = LabelWithBackground(" A Breed Age", 4, 488, 80, 16);
    Bitmap70 = Control(BITMAP, "Bitmap70", Window1, 88, 488, 16, 16);
    LTextPMaxAge = LabelWithBackground(" P Max Age", 4, 508, 80, 16);
    Bitmap71 = Control(BITMAP, "Bitmap71", Window1, 88, 508, 16, 16);
    LTextAMaxAge = LabelWithBackground(" A Max Age", 4, 528, 80, 16);
    Bitmap72 = Control(BITMAP, "Bitmap72", Window1, 88, 528, 16, 16);

    // The controls hidden above are disabled as well, so bringing one into use takes both
    // setVisible and setEnable.
    for (int id : {PushButton32, LText9, LText10, LText36, LText38}) setEnable(id, w32False);

    // This swatch has its own frame letters and so calls Swatch directly; the other three share
    // the frame of ShadedSwatch.
    ShowLegendImage(Bitmap69,
                    Swatch({", c #000000", ". c #7D1900", "8 c #AF4B00", "9 c #AFAF00", "C c #E1E100", "X c #7DE17D"},
                           "888888888888888,", "899999999999999,", "89............9,", "89.XXXXXXXXXXC9,",
                           "89.CCCCCCCCCCC9,", "899999999999999,", ",,,,,,,,,,,,,,,,"));
    ShowLegendImage(Bitmap70, ShadedSwatch("B c #E16400", "K c #E14B4B", "VB$KKKKKKKKKKVL."));
    ShowLegendImage(Bitmap71, ShadedSwatch(": c #00AF00", "B c #E16400", "VB$::::::::::VL."));
    ShowLegendImage(Bitmap72, ShadedSwatch("7 c #AF0000", "B c #E16400", "VB$7777777777VL."));
}

}  // namespace tw
