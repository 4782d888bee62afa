// The system's file names and text files appended whole or not at all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "platform/runtime.h"
#include "platform/testing.h"
#include "platform/toolkit.h"
#include "tests/child_process.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Home : ::testing::Test {
    fs::path home = fs::temp_directory_path() / ("tw-home-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(home);
        ::setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(home); }
    std::string read(const std::string& name) const {
        std::ifstream in(home / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Home, DriveRootNamesTheHomeFolder) {
    EXPECT_EQ(LocalPath("c:\\TWReport.txt"), home.string() + "/TWReport.txt");
    EXPECT_EQ(LocalPath("C:\\TW260101000000P1875F0.bmp"), home.string() + "/TW260101000000P1875F0.bmp");
    EXPECT_EQ(LocalPath("TW_Help.html"), "TW_Help.html");
    ::setenv("HOME", "/elsewhere", 1);  // read at each call
    EXPECT_EQ(LocalPath("c:\\a.txt"), "/elsewhere/a.txt");
}

TEST_F(Home, AppendsWithCrLfAndCreatesWhenMissing) {
    for (int i = 0; i < 2; ++i) {
        const int fn = openFile("c:\\TWReport.txt", "a");
        ASSERT_GE(fn, 0);
        writeFile(fn, "10000\t 49\t");
        writeFile(fn, " 50\n");
        closeFile(fn);
    }
    EXPECT_EQ(read("TWReport.txt"), "10000\t 49\t 50\r\n10000\t 49\t 50\r\n");
}

TEST_F(Home, UnopenableFileGivesMinusOne) {
    EXPECT_EQ(openFile((home / "missing" / "TWReport.txt").string(), "a"), -1);
    fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_EQ(openFile("c:\\TWReport.txt", "a"), -1);
    }
    fs::permissions(home, fs::perms::owner_all);
}

// What is not a regular file is a file that cannot be opened, and the open never waits: each open is
// made in a child process that a SIGALRM ends if it waits longer than a few seconds.
TEST_F(Home, AnythingButARegularFileCannotBeOpenedAndNothingWaits) {
    const fs::path report = home / "TWReport.txt";
    int reader = -1;
    const std::function<void()> makers[] = {
        [&] { ASSERT_EQ(::mkfifo(report.c_str(), 0644), 0); },  // nobody reads: an open for writing waits
        [&] {
            // A reader holds it open: an open for writing goes through, and what is written goes in.
            ASSERT_EQ(::mkfifo(report.c_str(), 0644), 0);
            reader = ::open(report.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
        },
        [&] { fs::create_directory(report); },
        [&] { fs::create_symlink("/dev/null", report); },
        [&] {
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", report.c_str());
            ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
            ::close(s);
        },
    };
    for (std::size_t i = 0; i < std::size(makers); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        fs::remove_all(report);
        makers[i]();
        const auto before = fs::symlink_status(report).type();
        const std::string outcome = InChild([] {
            const int fn = openFile("c:\\TWReport.txt", "a");
            EXPECT_EQ(fn, -1);
            writeFile(fn, "10000\t 49\t 50\t 50\t 50\n");
            closeFile(fn);
        }, 5);
        EXPECT_EQ(outcome, "exit 0");
        EXPECT_EQ(fs::symlink_status(report).type(), before);
        if (reader >= 0) {
            char got[64];
            EXPECT_LE(::read(reader, got, sizeof got), 0) << "a line went into the FIFO";
            ::close(reader);
            reader = -1;
        }
    }
}

// A link to a regular file is an ordinary setup of a home folder: the line lands in the linked file.
TEST_F(Home, ALinkToARegularFileIsFollowed) {
    std::ofstream(home / "real.txt") << "";
    fs::create_symlink(home / "real.txt", home / "TWReport.txt");
    const int fn = openFile("c:\\TWReport.txt", "a");
    ASSERT_GE(fn, 0);
    writeFile(fn, "946\t 49\t 50\t 50\t 50\n");
    closeFile(fn);
    EXPECT_EQ(read("real.txt"), "946\t 49\t 50\t 50\t 50\r\n");
}

// A full disk, simulated by a file size limit: what did not fit is taken back whole. The layer
// readies itself as in every program, by making the main window, and lives with the limit in a
// child process: a write that raised SIGXFSZ would end only that child.
TEST_F(Home, AWriteThatDoesNotFitLeavesTheFileAsItWas) {
    {
        const int fn = openFile("c:\\TWReport.txt", "a");
        writeFile(fn, "first\n");
        closeFile(fn);
    }
    const std::string outcome = InChildUnderFileSizeLimit(20, Layer::Readied, [] {
        const int fn = openFile("c:\\TWReport.txt", "a");
        writeFile(fn, "a line much longer than what still fits\n");
        closeFile(fn);
    });
    EXPECT_EQ(outcome, "exit 0");
    EXPECT_EQ(read("TWReport.txt"), "first\r\n");
}

TEST(Clock, TestClocksAndSleep) {
    platform::testing::setTime(12.5);
    EXPECT_EQ(platform::time(), 12.5);
    platform::sleep(1);
    EXPECT_EQ(platform::time(), 13.5);
    platform::testing::setLocalTime({2026, 12, 1, 21, 4, 25, 42, 0});
    EXPECT_EQ(getLocalTime()[3], 21);
    platform::testing::useRealClocks();
    const double t = platform::time();
    EXPECT_GE(t, 0.0);
    EXPECT_LT(t, 60.0);
    const auto now = getLocalTime();
    EXPECT_GE(now[0], 2024);
    EXPECT_GE(now[1], 1);
    EXPECT_LE(now[1], 12);
}

}  // namespace
