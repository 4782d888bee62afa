// Writing a bitmap region as an uncompressed 24-bit BMP file, bottom row first.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dib.h"
#include "platform/runtime.h"
#include "platform/write_all.h"

namespace platform {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Clamps both ends into 0..size-1 and orders them; false when they coincide.
bool clampSpan(int& a, int& b, int size) {
    a = std::clamp(a, 0, size - 1);
    b = std::clamp(b, 0, size - 1);
    if (b < a) std::swap(a, b);
    return a != b;
}


}  // namespace

int saveDib(const DibPtr& dib, const std::string& systemName, int x1, int y1, int x2, int y2) {
    if (!dib || dib->width <= 0 || dib->height <= 0) return 1;
    if (!clampSpan(x1, x2, dib->width) || !clampSpan(y1, y2, dib->height)) return 1;
    const int cx = x2 - x1 + 1, cy = y2 - y1 + 1;
    // Each row of the file is the region's pixels with zero fill to a multiple of 4 bytes; the
    // file size field counts exactly what is written.
    const std::size_t rowBytes = (3 * static_cast<std::size_t>(cx) + 3) / 4 * 4;
    const std::size_t fileSize = 54 + rowBytes * static_cast<std::size_t>(cy);

    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<std::uint32_t>(fileSize));
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(cx));
    put32(out, static_cast<std::uint32_t>(cy));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, 0);
    put32(out, 2880);
    put32(out, 2880);
    put32(out, 0);
    put32(out, 0);
    for (int y = y2; y >= y1; --y) {
        const std::uint8_t* row = dib->pixels.data() + static_cast<std::size_t>(y) * dib->rowBytes + 3 * static_cast<std::size_t>(x1);
        out.insert(out.end(), row, row + 3 * static_cast<std::size_t>(cx));
        out.resize(out.size() + rowBytes - 3 * static_cast<std::size_t>(cx), 0);
    }

    const std::string path = LocalPath(systemName);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    const bool written = detail::WriteAll(fd, out.data(), out.size());
    const bool closed = ::close(fd) == 0;
    if (written && closed) return 0;
    // A snapshot cut short is no snapshot.
    ::unlink(path.c_str());
    return 1;
}

}  // namespace platform
