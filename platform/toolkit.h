// The window toolkit the shell is written against: controls named by integer ids,
// handlers called from one queue of program events, drawing into each window's own pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

using Colour = std::uint32_t;  // 0x00BBGGRR, red in the low byte

// Control classes.
enum ControlClass : int { WINDOW = 1, PUSHBUTTON, GROUP, RADIO, CHECKBOX, LTEXT, BITMAP };

// Style flags.
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_EX_STATICEDGE = 0x00020000;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);  // the system picks the position

inline constexpr bool w32True = true;
inline constexpr bool w32False = false;
inline constexpr int Normal = 1;         // show mode
inline constexpr int SW_SHOWNORMAL = 1;  // show mode of shellExecute

// System colour indexes.
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_BTNFACE = 15;

// Colour words.
inline constexpr Colour Black = 0x000000;
inline constexpr Colour Parchment = 0xDBFFFF;

// Events.
enum Event : int { w32HClick = 1, w32HPaint, w32HClose };

inline constexpr int MB_ICONASTERISK = 64;

using Params = std::vector<int>;
using Handler = void (*)(int self, int event, const Params& params);

// Client rectangle {left, top, width, height, right, bottom}.
struct ClientRect {
    int left = 0, top = 0, width = 0, height = 0, right = -1, bottom = -1;
};
// Client size {x, y, width, height}.
struct ClientSize {
    int x = 0, y = 0, width = 0, height = 0;
};

// Default style and extended style of a class for the windows created afterwards.
void setClassDefaults(int controlClass, std::uint32_t style, std::uint32_t exStyle);

int createEx(int controlClass, const std::string& caption, int parent, int x, int y, int width, int height,
             std::uint32_t style, std::uint32_t exStyle);

void openWindow(int id, int showMode);
void moveZOrder(int id, int position);
void setWindowBackColor(int id, Colour colour);
void setText(int id, const std::string& text);
void setVisible(int id, bool visible);
void setVisible(const std::vector<int>& ids, bool visible);
void setEnable(int id, bool enabled);
void setEnable(const std::vector<int>& ids, bool enabled);
void setCheck(int id, bool checked);
bool isChecked(int id);  // a destroyed control answers as it stood when it was destroyed
Colour getSysColor(int index);
ClientRect getClientRect(int id);
ClientSize getClientSize(int id);

// Drawing into a window's pixels. The pond redraw makes these two calls tens of thousands of
// times, so their common case is inline and touches no Qt.
namespace detail {
struct Surface {
    // 32-bit pixels 0xFFRRGGBB, the format the screen takes without a conversion.
    // Row 0 first; null when the window holds 24-bit pixels.
    std::uint32_t* bits = nullptr;
    int stride = 0;                 // pixels per row
    int width = 0, height = 0;
    std::uint32_t pen = 0xFF000000u;  // the pen colour as a 32-bit pixel
    bool dirty = false;               // changed since the screen was last refreshed
    std::uint64_t changes = 0;        // every change of the pixels counts one
};
// A colour word (red in the low byte) as such a pixel.
inline std::uint32_t surfacePixel(Colour c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
// Live windows by control id; null for other ids. Ids past the table take the slow path.
inline constexpr int surfaceSlots = 4096;
extern Surface* surfaces[surfaceSlots];
inline Surface* surfaceOf(int id) {
    return static_cast<unsigned>(id) < static_cast<unsigned>(surfaceSlots) ? surfaces[id] : nullptr;
}
void setPenColorSlow(int id, Colour colour);
void drawRectangleSlow(int id, bool filled, int x1, int y1, int x2, int y2);
}  // namespace detail

[[gnu::always_inline]] inline void setPenColor(int id, Colour colour) {
    if (detail::Surface* s = detail::surfaceOf(id))
        s->pen = detail::surfacePixel(colour);
    else
        detail::setPenColorSlow(id, colour);
}

// Rectangle in the pen colour, outline and (when filled) inside; the right column x2 and the
// bottom row y2 are left out, and it is clipped to the client area.
[[gnu::always_inline]] inline void drawRectangle(int id, bool filled, int x1, int y1, int x2, int y2) {
    detail::Surface* s = detail::surfaceOf(id);
    // The common case: a filled, non-empty rectangle wholly inside a 32-bit window. (Negative
    // corners compare as huge unsigned values and so fail these tests too.)
    if (!s || !filled || !s->bits || static_cast<unsigned>(x1) >= static_cast<unsigned>(x2) ||
        static_cast<unsigned>(x2) > static_cast<unsigned>(s->width) ||
        static_cast<unsigned>(y1) >= static_cast<unsigned>(y2) ||
        static_cast<unsigned>(y2) > static_cast<unsigned>(s->height)) {
        detail::drawRectangleSlow(id, filled, x1, y1, x2, y2);
        return;
    }
    s->dirty = true;
    ++s->changes;
    const std::uint32_t pen = s->pen;
    const std::ptrdiff_t stride = s->stride;
    const int n = x2 - x1;
    std::uint32_t* row = s->bits + y1 * stride + x1;
    std::uint32_t* const end = row + (y2 - y1) * stride;
    // Rows are filled with the widest stores that fit, the last one overlapping the one before.
    if (n >= 4) {
        const std::uint32_t four[4] = {pen, pen, pen, pen};
        for (; row != end; row += stride) {
            for (int i = 0; i + 4 < n; i += 4) std::memcpy(row + i, four, sizeof four);
            std::memcpy(row + n - 4, four, sizeof four);
        }
    } else if (n >= 2) {
        const std::uint32_t two[2] = {pen, pen};
        for (; row != end; row += stride) {
            std::memcpy(row, two, sizeof two);
            std::memcpy(row + n - 2, two, sizeof two);
        }
    } else {
        for (; row != end; row += stride) *row = pen;
    }
}

// Clears the window to its background and runs its paint handler before returning.
void repaintWindow(int id);

// A count that moves on with every change of a window's pixels: drawing, clears, bitmaps and
// repaints. Kept after drawing, it tells later whether anything has drawn there since. A window's
// count is never 0; an id that names no live window gives 0.
std::uint64_t getDrawingCount(int id);

// Legend images.
struct XpmImage {
    std::vector<Colour> palette;
    std::vector<std::vector<int>> rows;  // palette indexes, top row first
};
void setTransparentColor(Colour colour);  // the colour an XPM "None" becomes
XpmImage xpmToImage(const std::vector<std::string>& xpm);
int createBitmapFromImage(const XpmImage& image);  // a bitmap handle, 0 when it cannot be made
void setBitmap(int id, int bitmapHandle);

void setHandler(int id, int event, Handler handler);

// Hands at most one pending program event to its handler; returns at once when none is pending.
void doEvents(int id);
// Shows the main window and runs the event loop until it has been closed.
void WinMain(int mainWindow, int showMode);

void Beep(int soundType);
// Opens a document with the desktop's opener; the name is relative to the current folder.
int shellExecute(const std::string& verb, const std::string& file, int showMode);

// Local time {year, month, weekday (0 = Sunday), day, hour, minute, second, milliseconds}.
std::array<int, 8> getLocalTime();

}  // namespace platform
