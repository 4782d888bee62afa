// Runs with "Report" and "Save BMPs" checked whose home folder cannot take the files: missing, not
// writable, or full, or whose report file is not a file. The run goes on without a message, a failed save is never counted as written and
// leaves no file, and the report only ever gains whole lines.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/testing.h"
#include "platform/toolkit.h"
#include "program_fixture.h"
#include "shell/controls.h"
#include "shell/state.h"
#include "tests/child_process.h"
#include "world/pond.h"
#include "world/random.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

// The first ponds are seeded all water (every draw 4999 gives rand(10000) = 5000), so each ends after
// one iteration with a closing line and a snapshot; the run then goes on with a pond that lives.
constexpr int EMPTY_PONDS = 12;
// A report file this far from its limit takes a few closing lines, but not the settings heading.
constexpr int SLACK = 300;

void ScriptPonds() {
    tw::testing::InstallSource([g = XorShift32{}]() mutable -> std::uint32_t {
        if (iters == 0 && starts <= EMPTY_PONDS) return 4999;
        return g();
    });
}

int ShownWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++n;
    return n;
}

bool CanMount() {
    const fs::path dir = fs::temp_directory_path() / ("tw-mount-probe-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const bool ok = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (ok) ::umount(dir.c_str());
    fs::remove(dir);
    return ok;
}

class FileFaultsTest : public ProgramTest {
protected:
    void TearDown() override {
        if (mounted) ::umount2(mountDir.c_str(), MNT_DETACH);
        ProgramTest::TearDown();
    }

    // A small filesystem of its own as the home folder.
    void MountHome(const char* options) {
        mountDir = home + "/fs";
        fs::create_directories(mountDir);
        ASSERT_EQ(::mount("tmpfs", mountDir.c_str(), "tmpfs", 0, options), 0);
        mounted = true;
        setenv("HOME", mountDir.c_str(), 1);
    }

    // A report file SLACK bytes short of what the folder can take.
    void PrefillReport(const std::string& folder) {
        prefix = std::string(4096 - SLACK - 2, 'x') + "\r\n";
        std::ofstream(folder + "/TWReport.txt", std::ios::binary) << prefix;
    }

    // A run through the empty ponds into a living one, stopped at its third iteration; the checks of a
    // run that goes on are made at each of its events.
    void RunFaulted() {
        ScriptPonds();
        steps.push_back([] { platform::testing::click(CheckBox37); });
        steps.push_back([] { platform::testing::click(CheckBox73); });
        steps.push_back([] { platform::testing::click(PushButton8); });
        onDoEvents = [this] {
            if (!switch_) return;
            ++events;
            EXPECT_EQ(starts, EMPTY_PONDS + 1);
            EXPECT_EQ(cntr, EMPTY_PONDS);  // every closing line counts, written or not
            EXPECT_EQ(result, saveResult) << "a snapshot reported wrongly";
            EXPECT_EQ(ShownWindows(), 1) << "a message was shown";
            if (iters == 3) platform::testing::click(PushButton8);
        };
        Run();
        EXPECT_EQ(events, 3);
        EXPECT_EQ(cntr, EMPTY_PONDS + 1);
        EXPECT_EQ(result, saveResult);
        EXPECT_EQ(platform::testing::beepCount(), 1);
    }

    // No file of the run's snapshots, nor a temporary of one, is left where it may have tried to
    // write: only the report and what the test put there.
    void ExpectNoSnapshot(const std::string& folder) {
        std::error_code ec;
        for (auto& e : fs::directory_iterator(folder, ec)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "TWReport.txt" || name == "fill") << e.path();
        }
    }

    // The report is the prefix followed by whole lines only, fewer than the run asked for.
    void ExpectWholeLines(const std::string& folder, int& written) {
        std::ifstream in(folder + "/TWReport.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string text = s.str();
        ASSERT_EQ(text.substr(0, prefix.size()), prefix);
        static const std::regex calls(R"(((\d+\t -?\d+\t -?\d+\t -?\d+\t -?\d+\r\n)(--------------------------\r\n)?)*)");
        const std::string added = text.substr(prefix.size());
        EXPECT_TRUE(std::regex_match(added, calls)) << added;
        written = 0;
        for (char c : added) written += c == '\n';
        std::printf("%d calls of the report, %d lines (closing and dashed) appended whole, the rest refused\n",
                    EMPTY_PONDS + 1, written);
    }

    int saveResult = 1;  // what every snapshot save of the run gives: the snapshots fail but for one test
    std::string prefix, mountDir;
    bool mounted = false;
    int events = 0;
};

TEST_F(FileFaultsTest, AMissingHomeFolderTakesNoFileAndTheRunGoesOn) {
    setenv("HOME", (home + "/missing").c_str(), 1);
    RunFaulted();
    EXPECT_FALSE(fs::exists(home + "/missing"));
}

// Root writes through any permission bits, so the home folder that cannot be written is a regular file.
TEST_F(FileFaultsTest, AHomeThatIsAFileTakesNoFileAndTheRunGoesOn) {
    const std::string file = home + "/not-a-folder";
    std::ofstream(file) << "x";
    setenv("HOME", file.c_str(), 1);
    RunFaulted();
    EXPECT_EQ(fs::file_size(file), 1u);
}

TEST_F(FileFaultsTest, AReadOnlyFilesystemTakesNoFileAndTheRunGoesOn) {
    if (!CanMount()) GTEST_SKIP() << "mounting is not permitted here";
    MountHome("size=64k");
    ASSERT_EQ(::mount("tmpfs", mountDir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    RunFaulted();
    EXPECT_TRUE(fs::is_empty(mountDir));
}

// A full filesystem: the report's last page has SLACK bytes left and nothing else fits; a snapshot
// (204,054 bytes) never fits.
TEST_F(FileFaultsTest, AFullFilesystemKeepsTheReportWholeAndLeavesNoSnapshot) {
    if (!CanMount()) GTEST_SKIP() << "mounting is not permitted here";
    MountHome("size=64k");
    PrefillReport(mountDir);
    {
        std::ofstream fill(mountDir + "/fill", std::ios::binary);
        const std::string page(4096, 'f');
        while (fill.write(page.data(), page.size())) fill.flush();
    }
    RunFaulted();
    int written = 0;
    ExpectWholeLines(mountDir, written);
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 2 * (EMPTY_PONDS + 1));
    ExpectNoSnapshot(mountDir);
}

// A file that cannot grow past 4 KiB: the process's file size limit, in force before the program
// starts as a shell's `ulimit -f` puts it. The program runs in a child process, so that a write
// that raised SIGXFSZ ends only the child and shows here as its signal.
TEST_F(FileFaultsTest, AFileThatCannotGrowKeepsTheReportWholeAndLeavesNoSnapshot) {
    PrefillReport(home);
    const std::string outcome = InChildUnderFileSizeLimit(4096, Layer::AsIs, [this] { RunFaulted(); });
    EXPECT_EQ(outcome, "exit 0");
    int written = 0;
    ExpectWholeLines(home, written);
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 2 * (EMPTY_PONDS + 1));
    ExpectNoSnapshot(home);
}

// A reader of the FIFO that opens it and closes it again at once, over and over, in a process of
// its own: the program's child must be forked from a process with one thread. Each open it got is
// one byte in `opens`.
pid_t StartFifoReader(const std::string& fifo, int opens) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const char* path = fifo.c_str();
    for (;;) {
        const int fd = ::open(path, O_RDONLY);
        [[maybe_unused]] const ssize_t noted = ::write(opens, "o", 1);
        ::close(fd);
        ::usleep(2000);  // gone before the write
    }
}

// A FIFO as the report file: with nobody reading it, an open for writing would wait for good; with a
// reader that opens and closes it at once, a write would find the pipe closed (SIGPIPE). Neither
// counts as a report file: the lines are skipped, the run goes on and the snapshots are written. The
// program runs in a child process that a SIGALRM ends if it waits.
TEST_F(FileFaultsTest, AFifoAsTheReportFileIsSkippedAndTheRunGoesOn) {
    const std::string fifo = home + "/TWReport.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    saveResult = 0;
    for (const bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "a reader that closes at once" : "no reader");
        int opens[2] = {-1, -1};
        pid_t readerPid = 0;
        if (reader) {
            ASSERT_EQ(::pipe2(opens, O_NONBLOCK), 0);
            readerPid = StartFifoReader(fifo, opens[1]);
            ASSERT_GT(readerPid, 0);
            ::close(opens[1]);
        }
        const std::string outcome = InChild([this] { RunFaulted(); }, 30);
        EXPECT_EQ(outcome, "exit 0");
        if (reader) {
            ::kill(readerPid, SIGKILL);
            ::waitpid(readerPid, nullptr, 0);
            char noted[64];
            EXPECT_GT(::read(opens[0], noted, sizeof noted), 0) << "the program never opened the FIFO";
            ::close(opens[0]);
        }
        EXPECT_TRUE(fs::is_fifo(fifo));
        EXPECT_FALSE(Snapshots().empty());
        for (const std::string& name : Snapshots()) fs::remove(home + "/" + name);
    }
}

// Help with no help file in the current folder: nothing shows and the run goes on.
TEST_F(FileFaultsTest, HelpWithoutItsFileShowsNothingAndTheRunGoesOn) {
    const fs::path before = fs::current_path();
    fs::create_directories(home + "/cwd");
    fs::current_path(home + "/cwd");
    tw::testing::InstallSource(XorShift32{});
    steps.push_back([] { platform::testing::click(PushButton8); });
    std::vector<std::int64_t> seen;
    onDoEvents = [&] {
        if (!switch_) return;
        seen.push_back(iters);
        EXPECT_EQ(ShownWindows(), 1);
        if (iters == 2) platform::testing::click(PushButton23);
        if (iters == 4) platform::testing::click(PushButton8);
    };
    Run();
    fs::current_path(before);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(platform::testing::shellExecuteCalls(), std::vector<std::string>{"open TW_Help.html"});
    EXPECT_EQ(starts, 1);
}

}  // namespace
