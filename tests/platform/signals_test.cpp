// Write signals once the layer stands: a write past the file-size limit or into a pipe whose reader
// has gone fails instead of ending the process, and a program started from it still gets the
// signals' usual effect.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "../child_process.h"
#include "platform/toolkit.h"

using namespace platform;

namespace {

TEST(WriteSignals, AWriteTooLargeFailsAndAStartedProgramIsNotShielded) {
    // The child readies the layer itself: it must be forked from a process with one thread.
    EXPECT_EQ(InChildUnderFileSizeLimit(4096, Layer::Readied, [] {
                  char path[] = "/tmp/tw-fsize-XXXXXX";
                  const int fd = ::mkstemp(path);
                  ASSERT_GE(fd, 0);
                  ::unlink(path);
                  const std::string block(8192, 'x');
                  EXPECT_EQ(::write(fd, block.data(), block.size()), 4096);
                  errno = 0;
                  EXPECT_EQ(::write(fd, block.data(), block.size()), -1);
                  EXPECT_EQ(errno, EFBIG);
                  ::close(fd);
              }),
              "exit 0");

    // A shell started once the layer stands, that ends itself with each signal in turn, dies of it.
    ASSERT_NE(createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0), 0);
    for (const int sig : {SIGXFSZ, SIGPIPE}) {
        SCOPED_TRACE(sig);
        const std::string command = "kill -" + std::to_string(sig) + " $$; exit 0";
        char sh[] = "/bin/sh", dashC[] = "-c";
        std::string text = command;
        char* argv[] = {sh, dashC, text.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, sh, nullptr, nullptr, argv, environ), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), sig);
    }
}

TEST(WriteSignals, AWriteIntoAPipeWhoseReaderHasGoneFails) {
    // The child readies the layer itself: it must be forked from a process with one thread.
    const std::string outcome = InChild([] {
        ASSERT_NE(createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0), 0);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);
        errno = 0;
        EXPECT_EQ(::write(ends[1], "x", 1), -1);
        EXPECT_EQ(errno, EPIPE);
        ::close(ends[1]);
    });
    EXPECT_EQ(outcome, "exit 0");
}

}  // namespace
