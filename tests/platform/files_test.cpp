// The system's file names and text files appended whole or not at all.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A full disk, simulated by a file size limit: what did not fit is taken back whole. The layer
// readies itself as in every program, by making the main window, and lives with the limit in a
// child process: a write that raised SIGXFSZ would end only that child.
TEST_F(Home, AWriteThatDoesNotFitLeavesTheFileAsItWas) {
    {
        const int fn = openFile("c:\\TWReport.txt", "a");
        writeFile(fn, "first\n");
        closeFile(fn);
    }
    EXPECT_EQ(InChild([] {
                  ASSERT_NE(createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0), 0);
                  rlimit small{};
                  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &small), 0);
                  small.rlim_cur = 20;
                  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
                  const int fn = openFile("c:\\TWReport.txt", "a");
                  writeFile(fn, "a line much longer than what still fits\n");
                  closeFile(fn);
              }),
              "exit 0");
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
