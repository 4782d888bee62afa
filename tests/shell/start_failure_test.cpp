// The program started where its window system cannot be had: status 1, not an abort, and on stderr
// one line naming what was tried where no display could be reached, or else Qt's own words.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "temp_home.h"

namespace {

struct Outcome {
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
    // Both pipes read as the program writes, so that neither can fill while the other is read.
    pollfd ends[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* into[2] = {&o.out, &o.err};
    for (int open = 2; open > 0;) {
        if (::poll(ends, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0) continue;
            char buf[4096];
            const ssize_t n = ::read(ends[i].fd, buf, sizeof buf);
            if (n > 0) {
                into[i]->append(buf, static_cast<std::size_t>(n));
                continue;
            }
            ::close(ends[i].fd);
            ends[i].fd = -1;
            --open;
        }
    }
    if (spawned == 0) ::waitpid(pid, &o.status, 0);
    return o;
}

// A display number that no server holds.
std::string FreeDisplay() {
    for (int n = 500 + ::getpid() % 400;; ++n) {
        struct stat st {};
        const std::string number = std::to_string(n);
        const std::string socket = "/tmp/.X11-unix/X" + number, lock = "/tmp/.X" + number + "-lock";
        if (::stat(socket.c_str(), &st) != 0 && ::stat(lock.c_str(), &st) != 0) return std::string(1, ':') + number;
    }
}

struct Case {
    const char* what;
    std::vector<std::string> environment;
};

Outcome RunCase(const Case& c, const TempHome& home) {
    std::vector<std::string> environment = c.environment;
    environment.push_back("HOME=" + home.path);
    environment.push_back("PATH=/usr/bin:/bin");
    return RunProgram(environment);
}

void ExpectStatusOne(const Outcome& o, const TempHome& home) {
    ASSERT_TRUE(WIFEXITED(o.status)) << "ended by signal " << (WIFSIGNALED(o.status) ? WTERMSIG(o.status) : 0);
    EXPECT_EQ(WEXITSTATUS(o.status), 1);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(home.Files().empty());
}

TEST(NoDisplay, OneLineAndStatusOne) {
    TempHome home;
    const std::string display = FreeDisplay();
    const struct {
        Case run;
        std::string line;
    } cases[] = {
        {{"no DISPLAY", {"QT_QPA_PLATFORM=xcb"}}, "(tried the window system \"xcb\" with DISPLAY unset)"},
        {{"a display nobody answers", {"DISPLAY=" + display}},
         "(tried the window system \"xcb\" with DISPLAY \"" + display + "\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run.what);
        const Outcome o = RunCase(c.run, home);
        ExpectStatusOne(o, home);
        EXPECT_EQ(o.err, "tarnwick: no display could be opened " + c.line + "\n");
    }
}

// The display is there, or does not matter: what failed is the window system itself, and only Qt
// can say what. The stand-in library makes Qt's X plugin fail to load before it looks for a
// display; where the tests have a display of their own, it is the one given.
TEST(NoWindowSystem, QtsOwnWordsAndStatusOne) {
    TempHome home;
    const char* own = std::getenv("DISPLAY");
    const std::string display = "DISPLAY=" + (own && *own ? std::string(own) : FreeDisplay());
    const char* auth = std::getenv("XAUTHORITY");
    const std::string authority = std::string("XAUTHORITY=") + (auth ? auth : "");
    const std::string stub = std::string("LD_LIBRARY_PATH=") + TW_STUB_LIBRARIES;
    const struct {
        Case run;
        std::vector<std::string> said;  // each somewhere on stderr
    } cases[] = {
        {{"an unknown window system", {"QT_QPA_PLATFORM=nosuch", display}},
         {"qt.qpa.plugin: Could not find the Qt platform plugin \"nosuch\""}},
        {{"a plugin that cannot be loaded", {"QT_QPA_PLATFORM=xcb", display, authority, stub}},
         {"qt.qpa.plugin: Could not load the Qt platform plugin \"xcb\""}},
        {{"the same, Qt asked to say why", {"QT_QPA_PLATFORM=xcb", display, authority, stub, "QT_DEBUG_PLUGINS=1"}},
         {"qt.qpa.plugin: Could not load the Qt platform plugin \"xcb\"", "undefined symbol: xcb_randr_id"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run.what);
        const Outcome o = RunCase(c.run, home);
        ExpectStatusOne(o, home);
        for (const std::string& words : c.said) EXPECT_NE(o.err.find(words), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("\ntarnwick: This application failed to start because no Qt platform plugin could be "
                             "initialized."),
                  std::string::npos)
            << o.err;
        EXPECT_NE(o.err.find("Available platform plugins are: "), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("no display could be opened"), std::string::npos) << o.err;
    }
}

}  // namespace
