// The 24-bit bitmap kit: top-down bitmaps of {blue, green, red} pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct DibColour {
    std::uint8_t blue = 0, green = 0, red = 0;
};

struct Dib {
    int width = 0;
    int height = 0;
    int rowBytes = 0;                 // 3 * width rounded up to a multiple of 4
    std::vector<std::uint8_t> pixels;  // row 0 first
};

using DibPtr = std::shared_ptr<Dib>;

// A cleared bitmap, or nullptr when it cannot be made.
DibPtr newDib(int width, int height);
void clearDib(const DibPtr& dib, DibColour colour);
// Pixels outside the bitmap are dropped.
void putDibPixel(const DibPtr& dib, int x, int y, DibColour colour);
// Copies the bitmap region from (srcX, srcY) through (srcX2, srcY2), both corners included, onto the
// window's client area at (destX, destY).
void drawDib(int id, const DibPtr& dib, int destX, int destY, int srcX, int srcY, int srcX2, int srcY2);
// Writes the region as a BMP file: 0 when written, 1 when not (and then no file is left).
int saveDib(const DibPtr& dib, const std::string& systemName, int x1, int y1, int x2, int y2);

}  // namespace platform
