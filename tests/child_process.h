// Runs part of a test in a child process, so that a signal that ends the program shows as this
// test's failure instead of ending the whole test binary. The child shares the parent's files and
// environment as they stand at the fork.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "platform/toolkit.h"

// How the child ended: "exit 0" when its part passed, "exit 1" when a check in it failed (the
// failure is printed by the child), "signal N (name)" when a signal ended it. A child still
// running after `seconds` is ended by SIGALRM.
inline std::string InChild(const std::function<void()>& part, unsigned seconds = 60) {
    // Failures the test had before the fork are not the child's.
    const auto failures = [] {
        const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int n = 0;
        for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).failed();
        return n;
    };
    const int before = failures();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return std::string("fork failed: ") + std::strerror(errno);
    if (pid == 0) {
        ::alarm(seconds);
        part();
        std::fflush(nullptr);
        ::_exit(failures() > before ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

// Whether the child readies the layer before the limit is lowered, as every program does, by making
// its main window, or the limit is in force from the start, as a shell's `ulimit -f` puts it.
enum class Layer { AsIs, Readied };

// InChild with the file size limit lowered to `bytes` (the hard limit stays): a write that raised
// SIGXFSZ would end only the child.
inline std::string InChildUnderFileSizeLimit(rlim_t bytes, Layer layer, const std::function<void()>& part,
                                             unsigned seconds = 60) {
    return InChild(
        [&] {
            if (layer == Layer::Readied) {
                ASSERT_NE(platform::createEx(platform::WINDOW, "Main", 0, platform::CW_USEDEFAULT,
                                             platform::CW_USEDEFAULT, 800, 600, 0, 0),
                          0);
            }
            rlimit limit{};
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
            limit.rlim_cur = bytes;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            part();
        },
        seconds);
}
