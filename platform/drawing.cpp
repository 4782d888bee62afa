// Each window's own pixels: drawing writes into them directly, and the screen is refreshed from
// them at most at display rate.
#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstring>

#include "platform/dib.h"
#include "platform/internal.h"
#include "platform/testing.h"

namespace platform {

namespace detail {

// Drawing changes a window's QImage in memory and marks its surface dirty; refreshDirty later
// turns the marks into widget updates, and refreshNow also has them painted at once. A window
// starts with 32-bit pixels, written through the pointer kept in its Surface. The first bitmap
// that lands on it converts it to 24-bit, and the null pointer then sends fills down the byte
// path. Clipping comes before any write, as the fill loops check no bounds.
Surface* surfaces[surfaceSlots];

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto refreshInterval = std::chrono::milliseconds(16);
Clock::time_point lastRefresh;

// Must run again whenever c.pixels is replaced or converted, or s.bits would still point into the
// old image's memory.
void bindSurface(Control& c) {
    Surface& s = c.surface;
    s.width = c.pixels.width();
    s.height = c.pixels.height();
    if (c.pixels.format() == QImage::Format_RGB32) {
        s.bits = reinterpret_cast<std::uint32_t*>(c.pixels.bits());
        // Stride counts pixels, not bytes: a row of 800 bytes gives 200.
        s.stride = static_cast<int>(c.pixels.bytesPerLine() / 4);
    } else {
        s.bits = nullptr;
        s.stride = 0;
    }
}

// Windows that receive bitmaps keep 24-bit pixels in the bitmap's own byte order, so that a
// bitmap lands with one copy per row.
void useBitmapFormat(Control& c) {
    if (c.pixels.format() == QImage::Format_BGR888) return;
    // Converting keeps what was drawn so far.
    c.pixels.convertTo(QImage::Format_BGR888);
    bindSurface(c);
}

void fill24(Control& c, Colour colour, int x1, int y1, int x2, int y2) {
    // Red sits in the low byte: 0x984E00 gives r 0, g 78, b 152, stored as 152, 78, 0.
    const auto r = static_cast<std::uint8_t>(colour & 0xFF), g = static_cast<std::uint8_t>((colour >> 8) & 0xFF),
               b = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
    for (int y = y1; y < y2; ++y) {
        std::uint8_t* p = c.pixels.scanLine(y) + 3 * x1;
        for (int x = x1; x < x2; ++x, p += 3) {
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
}

// Fills x1..x2-1 by y1..y2-1, already clipped.
void fill(Control& c, Colour colour, int x1, int y1, int x2, int y2) {
    // An empty area leaves both the dirty mark and the change count alone.
    if (x1 >= x2 || y1 >= y2) return;
    Surface& s = c.surface;
    s.dirty = true;
    ++s.changes;
    if (!s.bits) {
        fill24(c, colour, x1, y1, x2, y2);
        return;
    }
    const std::uint32_t px = surfacePixel(colour);
    for (int y = y1; y < y2; ++y) {
        std::uint32_t* row = s.bits + static_cast<std::ptrdiff_t>(y) * s.stride;
        for (int x = x1; x < x2; ++x) row[x] = px;
    }
}

void fillClipped(Control& c, Colour colour, int x1, int y1, int x2, int y2) {
    const Surface& s = c.surface;
    // An area wholly outside comes out reversed, which fill rejects: 120..130 on a width of 100
    // becomes 120..100.
    fill(c, colour, std::max(x1, 0), std::max(y1, 0), std::min(x2, s.width), std::min(y2, s.height));
}

}  // namespace

void attachSurface(Control& c, int width, int height) {
    c.pixels = QImage(width, height, QImage::Format_RGB32);
    // Binding comes first because clearSurface takes its size from the surface; the clear is
    // needed because a new QImage holds uninitialised pixels.
    bindSurface(c);
    clearSurface(c, getSysColor(COLOR_BTNFACE));
    if (c.id < surfaceSlots) surfaces[c.id] = &c.surface;
}

void clearSurface(Control& c, Colour colour) { fill(c, colour, 0, 0, c.surface.width, c.surface.height); }

void refreshDirty(bool force) {
    const auto now = Clock::now();
    // Returning early loses nothing, since the dirty marks stay for a later call. A forced refresh
    // restarts the interval too.
    if (!force && now - lastRefresh < refreshInterval) return;
    lastRefresh = now;
    showPendingTexts();
    for (auto& c : allControls()) {
        if (!c || c->destroyed || !c->surface.dirty) continue;
        c->surface.dirty = false;
        // update only schedules a paint; the offset skips the frame around the client area.
        if (c->widget) c->widget->update(c->frame, c->frame, c->surface.width, c->surface.height);
    }
}

void refreshNow() {
    refreshDirty(true);
    // Qt paints what was marked and hands it to the window system before the event returns; its
    // own request for the same update finds nothing left to do.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(w, &request);
    }
}

void setPenColorSlow(int id, Colour colour) {
    if (Control* c = live(id); c && c->controlClass == WINDOW) c->surface.pen = surfacePixel(colour);
}

void drawRectangleSlow(int id, bool filled, int x1, int y1, int x2, int y2) {
    Control* c = live(id);
    if (!c || c->controlClass != WINDOW) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const std::uint32_t px = c->surface.pen;
    // The pen is kept in surface pixel form, red in the high byte, while the fills take a Colour,
    // so it is turned back here.
    const Colour pen = fromRgb((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    if (filled) {
        fillClipped(*c, pen, x1, y1, x2, y2);
        return;
    }
    // Without this test an empty rectangle would still draw: with x1 = x2 = 5, the left edge would
    // fill column 5.
    if (x1 >= x2 || y1 >= y2) return;
    // The outline of the same pixels a filled rectangle would cover.
    fillClipped(*c, pen, x1, y1, x2, y1 + 1);
    fillClipped(*c, pen, x1, y2 - 1, x2, y2);
    fillClipped(*c, pen, x1, y1, x1 + 1, y2);
    fillClipped(*c, pen, x2 - 1, y1, x2, y2);
}

}  // namespace detail

using detail::Control;

void repaintWindow(int id) {
    Control* c = detail::live(id);
    if (!c || c->controlClass != WINDOW) return;
    detail::clearSurface(*c, c->hasBackColour ? c->backColour : getSysColor(COLOR_BTNFACE));
    // The handler is called directly, not queued, so its drawing is done when this returns.
    if (c->onPaint) c->onPaint(id, w32HPaint, {0, 0, c->surface.width, c->surface.height});
}

void drawDib(int id, const DibPtr& dib, int destX, int destY, int srcX, int srcY, int srcX2, int srcY2) {
    Control* c = detail::live(id);
    if (!c || c->controlClass != WINDOW || !dib) return;
    if (srcX2 < srcX) std::swap(srcX, srcX2);
    if (srcY2 < srcY) std::swap(srcY, srcY2);
    // Both corners are included; clip to the bitmap, then to the client area.
    int x1 = std::max(srcX, 0), y1 = std::max(srcY, 0);
    int x2 = std::min(srcX2 + 1, dib->width), y2 = std::min(srcY2 + 1, dib->height);
    // The target moves by as much as the source was clipped: srcX -2 and destX 10 give x1 0 and dx
    // 12.
    int dx = destX + (x1 - srcX), dy = destY + (y1 - srcY);
    if (dx < 0) {
        // With dx at -3, the first three source columns are skipped and the copy starts at column
        // 0 of the window.
        x1 -= dx;
        dx = 0;
    }
    if (dy < 0) {
        y1 -= dy;
        dy = 0;
    }
    x2 = std::min(x2, x1 + (c->surface.width - dx));
    y2 = std::min(y2, y1 + (c->surface.height - dy));
    // Tested before the conversion, so a bitmap that shows nothing leaves the window's format
    // unchanged.
    if (x1 >= x2 || y1 >= y2) return;
    detail::useBitmapFormat(*c);
    const std::size_t bytes = 3 * static_cast<std::size_t>(x2 - x1);
    for (int y = y1; y < y2; ++y)
        std::memcpy(c->pixels.scanLine(dy + (y - y1)) + 3 * dx,
                    dib->pixels.data() + static_cast<std::size_t>(y) * dib->rowBytes + 3 * x1, bytes);
    c->surface.dirty = true;
    ++c->surface.changes;
}

std::uint64_t getDrawingCount(int id) {
    const Control* c = detail::live(id);
    return c && c->controlClass == WINDOW ? c->surface.changes : 0;
}

namespace testing {

Picture shownPicture(int id) {
    Control* c = detail::live(id);
    if (!c || !c->widget) return {};
    // grab renders the widget with its children, so this includes controls lying on a window.
    const QImage shown = c->widget->grab().toImage();
    Picture picture{shown.width(), shown.height(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(shown.width()) * static_cast<std::size_t>(shown.height()));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            picture.pixels.push_back(detail::fromRgb(qRed(p), qGreen(p), qBlue(p)));
        }
    return picture;
}

Colour shownPixel(int id, int x, int y) {
    const Picture shown = shownPicture(id);
    if (x < 0 || y < 0 || x >= shown.width || y >= shown.height) return 0;
    return shown.at(x, y);
}

// A window is read from its stored pixels, so drawing shows here before any refresh, but child
// controls don't; other controls are rendered. Outside the area the result is 0, the same as
// black.
Colour windowPixel(int id, int x, int y) {
    Control* c = detail::live(id);
    if (c && c->controlClass != WINDOW) return shownPixel(id, x, y);
    if (!c || c->controlClass != WINDOW || x < 0 || y < 0 || x >= c->surface.width || y >= c->surface.height)
        return 0;
    const QRgb p = c->pixels.pixel(x, y);
    return detail::fromRgb(qRed(p), qGreen(p), qBlue(p));
}

}  // namespace testing

}  // namespace platform
