// Writing a bitmap region as an uncompressed 24-bit BMP file, bottom row first.
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

// The file appears under its name only whole: it is written under a hidden name of its own in the
// same folder and then renamed over the name, which replaces a file of that name. A write cut
// short, or a process ended half-way, leaves at most the hidden file, never a short one under the
// name.
bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Any tag will do, since the open never takes a file that exists.
        std::uint32_t tag = 0;
        [[maybe_unused]] const ssize_t got = ::getrandom(&tag, sizeof tag, GRND_NONBLOCK);
        tag += static_cast<std::uint32_t>(attempt);
        char suffix[10];
        std::snprintf(suffix, sizeof suffix, ".%08x", tag);
        const std::string temporary = folder + "." + name + suffix;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        const bool written = detail::WriteAll(fd, bytes.data(), bytes.size());
        const bool closed = ::close(fd) == 0;
        if (written && closed && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
        ::unlink(temporary.c_str());
        return false;
    }
    return false;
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

    return WriteWhole(LocalPath(systemName), out) ? 0 : 1;
}

}  // namespace platform
