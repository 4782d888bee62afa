// The program started where no window system can be reached: one line on stderr naming what was
// tried, and status 1, not an abort.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "temp_home.h"

namespace {

// Launches the built program once per environment and checks its exit status, both output streams
// and its home folder. The test picks an unused display number, adds HOME and PATH to each case,
// and passes the result to RunProgram. That reads both pipes to their end before it waits for the
// child, and returns everything in an Outcome.
struct Outcome {
    // The raw wait status, not the exit code. It stays -1 when a pipe or the spawn fails, and
    // WIFEXITED rejects that value.
    int status = -1;
    std::string out, err;
};

// Runs the program with only the given environment and collects what it writes.
Outcome RunProgram(std::vector<std::string> environment) {
    int outPipe[2], errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<char*> env;
    // These pointers reach into the by-value parameter's strings, which outlive the spawn call.
    for (std::string& e : environment) env.push_back(e.data());
    env.push_back(nullptr);
    char program[] = TW_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    Outcome o;
    // The program writes a line at most: the pipes cannot fill before it ends.
    auto drain = [](int fd, std::string& into) {
        char buf[4096];
        // The read gives 0 only when every write end is closed, so the parent's own copies had to
        // go first.
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) into.append(buf, static_cast<std::size_t>(n));
        ::close(fd);
    };
    drain(outPipe[0], o.out);
    drain(errPipe[0], o.err);
    if (spawned == 0) ::waitpid(pid, &o.status, 0);
    return o;
}

// A display number that no server holds.
std::string FreeDisplay() {
    // The process id spreads the starting points of parallel runs over 500 to 899: id 12345 starts
    // at 845.
    for (int n = 500 + ::getpid() % 400;; ++n) {
        struct stat st {};
        const std::string number = std::to_string(n);
        const std::string socket = "/tmp/.X11-unix/X" + number, lock = "/tmp/.X" + number + "-lock";
        if (::stat(socket.c_str(), &st) != 0 && ::stat(lock.c_str(), &st) != 0) return std::string(1, ':') + number;
    }
}

TEST(NoDisplay, OneLineAndStatusOne) {
    TempHome home;
    const std::string display = FreeDisplay();
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        std::string line;
    };
    // The second case sets no QT_QPA_PLATFORM, yet its message must still name xcb.
    const Case cases[] = {
        {"no DISPLAY", {"QT_QPA_PLATFORM=xcb"}, "(tried the window system \"xcb\" with DISPLAY unset)"},
        {"a display nobody answers",
         {"DISPLAY=" + display},
         "(tried the window system \"xcb\" with DISPLAY \"" + display + "\")"},
        {"an unknown window system",
         {"QT_QPA_PLATFORM=nosuch", "DISPLAY=" + display},
         "(tried the window system \"nosuch\" with DISPLAY \"" + display + "\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> environment = c.environment;
        environment.push_back("HOME=" + home.path);
        environment.push_back("PATH=/usr/bin:/bin");
        const Outcome o = RunProgram(environment);
        // The exit code below means something only after a normal exit; an abort stops the test
        // here with its signal number.
        ASSERT_TRUE(WIFEXITED(o.status)) << "ended by signal " << (WIFSIGNALED(o.status) ? WTERMSIG(o.status) : 0);
        EXPECT_EQ(WEXITSTATUS(o.status), 1);
        EXPECT_EQ(o.err, "tarnwick: no display could be opened " + c.line + "\n");
        EXPECT_EQ(o.out, "");
        EXPECT_TRUE(home.Files().empty());
    }
}

}  // namespace
