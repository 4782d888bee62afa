// Top-down 24-bit bitmaps in memory.
#include "platform/dib.h"

#include <algorithm>
#include <limits>
#include <new>

namespace platform {

// Makes zero-filled bitmaps and sets their colours as blue, green, red bytes. Each row starts
// rowBytes after the one above, so a pixel lies at y * rowBytes + 3 * x.
DibPtr newDib(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // Width 5 takes 15 bytes, rounded up to 16; long long keeps 3 * width from overflowing.
    const long long rowBytes = (3LL * width + 3) / 4 * 4;
    // Dividing the limit avoids an overflow in the check itself and keeps the whole buffer's size
    // within int.
    if (rowBytes > std::numeric_limits<int>::max() / height) return nullptr;
    try {
        auto dib = std::make_shared<Dib>();
        dib->width = width;
        dib->height = height;
        dib->rowBytes = static_cast<int>(rowBytes);
        dib->pixels.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height), 0);
        return dib;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void clearDib(const DibPtr& dib, DibColour colour) {
    if (!dib) return;
    // A grey has three equal bytes, so one fill does, and may run over the row padding.
    if (colour.blue == colour.green && colour.green == colour.red) {
        std::fill(dib->pixels.begin(), dib->pixels.end(), colour.blue);
        return;
    }
    for (int y = 0; y < dib->height; ++y) {
        std::uint8_t* p = dib->pixels.data() + static_cast<std::size_t>(y) * dib->rowBytes;
        for (int x = 0; x < dib->width; ++x, p += 3) {
            p[0] = colour.blue;
            p[1] = colour.green;
            p[2] = colour.red;
        }
    }
}

void putDibPixel(const DibPtr& dib, int x, int y, DibColour colour) {
    if (!dib || x < 0 || y < 0 || x >= dib->width || y >= dib->height) return;
    std::uint8_t* p = dib->pixels.data() + static_cast<std::size_t>(y) * dib->rowBytes + 3 * static_cast<std::size_t>(x);
    p[0] = colour.blue;
    p[1] = colour.green;
    p[2] = colour.red;
}

}  // namespace platform
