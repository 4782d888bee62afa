// Snapshots: BMP files written to the byte, and never a partial or empty one.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/dib.h"
#include "platform/toolkit.h"
#include "tests/child_process.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Saves generated bitmaps with saveDib and checks the bytes on disk, the return value (0 for
// written, 1 for not) and what else is left in the folder. Each test works in its own folder,
// which HOME names, so a "C:\" path given to saveDib lands where bytes() and the directory checks
// look. Tests concerned with how a file comes into being start a Watch before the save and read
// its events afterwards.
struct Snapshot : ::testing::Test {
    fs::path home = fs::temp_directory_path() / ("tw-bmp-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(home);
        ::setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override {
        // The read-only test takes away write permission; without it back, remove_all could not
        // delete what the folder holds.
        fs::permissions(home, fs::perms::owner_all);
        fs::remove_all(home);
    }
    // A file that is missing or cannot be opened gives an empty vector, so size checks come before
    // indexing.
    std::vector<unsigned char> bytes(const std::string& name) const {
        std::ifstream in(home / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A diagonal over a black ground makes a shifted or flipped row show up. The bottom-left pixel
    // gets its own colour, set last so that the diagonal cannot overwrite it even at height 1.
    static DibPtr graph(int w, int h) {
        DibPtr dib = newDib(w, h);
        clearDib(dib, {0, 0, 0});
        for (int x = 0; x < w; ++x) putDibPixel(dib, x, x % h, {static_cast<std::uint8_t>(x), 128, 255});
        putDibPixel(dib, 0, h - 1, {1, 2, 3});
        return dib;
    }
    // What happened to each name in the home folder since the watch began, in order.
    struct Watch {
        // Non-blocking, so that the read loop in events() ends once the queue is empty instead of
        // waiting for more.
        int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        explicit Watch(const fs::path& folder) { ::inotify_add_watch(fd, folder.c_str(), IN_ALL_EVENTS); }
        ~Watch() { ::close(fd); }
        // Reading takes the events off the queue: a second call returns only what happened since
        // the first. An event on the folder itself has an empty name.
        std::vector<std::pair<std::string, std::uint32_t>> events() const {
            std::vector<std::pair<std::string, std::uint32_t>> seen;
            alignas(inotify_event) char buf[4096];
            ssize_t n;
            while ((n = ::read(fd, buf, sizeof buf)) > 0)
                for (char* p = buf; p < buf + n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(p);
                    seen.emplace_back(e->len ? e->name : "", e->mask);
                    // Records vary in length: len counts the name with its padding, and is 0 when
                    // there is no name.
                    p += sizeof(inotify_event) + e->len;
                }
            return seen;
        }
    };
};

TEST_F(Snapshot, GraphStripHeaderAndSize) {
    const DibPtr dib = graph(680, 100);
    ASSERT_EQ(saveDib(dib, "C:\\TW1.bmp", 0, 0, 680, 100), 0);
    const auto b = bytes("TW1.bmp");
    // A row of 680 pixels takes 2040 bytes, already a multiple of 4, so 54 + 100 * 2040 = 204054.
    // The header holds that size low byte first, as 16 1D 03 00.
    ASSERT_EQ(b.size(), 204054u);
    const std::vector<unsigned char> header = {
        'B', 'M', 0x16, 0x1D, 0x03, 0x00, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0xA8, 0x02, 0, 0, 0x64, 0, 0, 0,
        1,   0,   24,   0,    0,    0,    0, 0, 0, 0, 0,  0, 0x40, 0x0B, 0, 0, 0x40, 0x0B, 0, 0, 0, 0, 0, 0,
        0,   0,   0,    0};
    EXPECT_EQ(std::vector<unsigned char>(b.begin(), b.begin() + 54), header);
    // Bottom row first: pixel (0, 99) opens the pixel data.
    EXPECT_EQ(b[54], 1);
    EXPECT_EQ(b[55], 2);
    EXPECT_EQ(b[56], 3);
}

TEST_F(Snapshot, QtReadsBackTheSamePixels) {
    const DibPtr dib = graph(681, 100);
    ASSERT_EQ(saveDib(dib, "C:\\TW2.bmp", 0, 0, 681, 100), 0);
    const auto b = bytes("TW2.bmp");
    // 681 pixels take 2043 bytes, padded to 2044; the loop below checks that the one padding byte
    // of each row is 0.
    EXPECT_EQ(b.size(), 54u + 100u * 2044u);
    for (int y = 0; y < 100; ++y) EXPECT_EQ(b[54 + static_cast<std::size_t>(y) * 2044 + 2043], 0);

    const QImage image(QString::fromStdString((home / "TW2.bmp").string()), "BMP");
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), 681);
    ASSERT_EQ(image.height(), 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 681; ++x) {
            // Rows in memory run from the top down, as in QImage, though the file stores them
            // bottom first; each pixel is blue, green, red.
            const std::uint8_t* p = dib->pixels.data() + y * dib->rowBytes + 3 * x;
            const QRgb q = image.pixel(x, y);
            ASSERT_EQ(qBlue(q), p[0]) << x << "," << y;
            ASSERT_EQ(qGreen(q), p[1]) << x << "," << y;
            ASSERT_EQ(qRed(q), p[2]) << x << "," << y;
        }
}

TEST_F(Snapshot, RegionsWhoseCornersCoincideAreNeverWritten) {
    struct Case {
        int w, h, x1, y1, x2, y2;
    };
    const Case cases[] = {
        {1, 100, 0, 0, 1, 100},  // one pixel wide: x clamps to 0 and 0
        {680, 1, 0, 0, 680, 1},  // one pixel high
        {680, 100, 5, 0, 5, 100},
        {680, 100, -4, 0, 0, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saveDib(newDib(c.w, c.h), "C:\\TW3.bmp", c.x1, c.y1, c.x2, c.y2), 1);
        EXPECT_FALSE(fs::exists(home / "TW3.bmp"));
    }
    EXPECT_EQ(saveDib(nullptr, "C:\\TW3.bmp", 0, 0, 10, 10), 1);
    EXPECT_FALSE(fs::exists(home / "TW3.bmp"));
}

TEST_F(Snapshot, SwappedCornersGiveTheSameRegion) {
    const DibPtr dib = graph(40, 30);
    ASSERT_EQ(saveDib(dib, "C:\\a.bmp", 0, 0, 40, 30), 0);
    // The far corner 40, 30 of the first save clamps to the last pixel 39, 29, so both calls name
    // the same region.
    ASSERT_EQ(saveDib(dib, "C:\\b.bmp", 39, 29, 0, 0), 0);
    EXPECT_EQ(bytes("a.bmp"), bytes("b.bmp"));
}

TEST_F(Snapshot, AFolderThatCannotBeWrittenMakesTheSaveFail) {
    EXPECT_EQ(saveDib(graph(10, 10), (home / "no" / "such" / "TW.bmp").string(), 0, 0, 10, 10), 1);
    // Skipping here still leaves the missing-folder case above checked.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes to read-only folders";
    fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(saveDib(graph(10, 10), "C:\\TW.bmp", 0, 0, 10, 10), 1);
    EXPECT_FALSE(fs::exists(home / "TW.bmp"));
}

// The name comes into being only by the rename of a whole file, and replaces a file of that name:
// nothing opens, empties or writes the file under that name.
TEST_F(Snapshot, TheNameAppearsOnlyWithTheWholeFileAndReplacesAnEarlierOne) {
    std::ofstream(home / "TW5.bmp") << "an earlier snapshot";
    // Begun after the earlier file is written, so that file's own creation is not among the
    // events.
    const Watch watch(home);
    ASSERT_EQ(saveDib(graph(680, 100), "C:\\TW5.bmp", 0, 0, 680, 100), 0);
    std::string temporary;
    // Read before bytes() opens TW5.bmp below, which would itself add events under that name.
    for (const auto& [name, mask] : watch.events()) {
        if (name == "TW5.bmp") {
            EXPECT_EQ(mask, static_cast<std::uint32_t>(IN_MOVED_TO)) << "the name was used before the file was whole";
        } else if (mask & IN_CREATE) {
            temporary = name;
        }
    }
    // Also fails when no temporary was created, since an empty name does not start with the
    // prefix.
    EXPECT_EQ(temporary.rfind(".TW5.bmp.", 0), 0u) << temporary;
    const auto b = bytes("TW5.bmp");
    ASSERT_EQ(b.size(), 204054u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1) << "a temporary was left";
    // The mask can only be read by setting it, so it is put back at once. With 022 the file must
    // have mode 0644, with 077 mode 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(home / "TW5.bmp").permissions()), 0644 & ~mask);
}

// The limit is lowered in a child process that readied the layer as every program does, by making
// its main window: a write that raised SIGXFSZ would end only that child. The part that fit is never
// seen under the snapshot's name.
TEST_F(Snapshot, ADiskFullMidWayLeavesNoFileAndReportsFailure) {
    const Watch watch(home);
    // 100000 bytes hold the header and part of the 204054-byte file, so the write fails midway.
    // The watch follows the folder, not the process, and so sees the child's work too.
    const std::string outcome = InChildUnderFileSizeLimit(100000, Layer::Readied, [] {
        EXPECT_EQ(saveDib(graph(680, 100), "C:\\TW4.bmp", 0, 0, 680, 100), 1);
    });
    EXPECT_EQ(outcome, "exit 0");
    EXPECT_TRUE(fs::is_empty(home)) << "the snapshot or its temporary was left";
    for (const auto& [name, mask] : watch.events()) EXPECT_NE(name, "TW4.bmp") << "event " << mask;
}

}  // namespace
