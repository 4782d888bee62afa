// The desktop's services as tests can observe them, and what a whole window costs in memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing.h"
#include "platform/toolkit.h"

using namespace platform;
namespace pt = platform::testing;
namespace fs = std::filesystem;

namespace {

TEST(Desktop, BeepAndOpeningADocumentAreRecorded) {
    Beep(MB_ICONASTERISK);
    EXPECT_EQ(pt::beepCount(), 1);

    // The process id in the name keeps test processes that run side by side out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("tw-open-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path old = fs::current_path();
    // The document is named without a path, so it is looked for in the current directory. The old
    // directory is restored before this one is removed.
    fs::current_path(dir);
    EXPECT_LE(shellExecute("open", "TW_Help.html", SW_SHOWNORMAL), 32);  // missing: nothing opens
    std::ofstream(dir / "TW_Help.html") << "<html></html>";
    EXPECT_GT(shellExecute("open", "TW_Help.html", SW_SHOWNORMAL), 32);
    fs::current_path(old);
    fs::remove_all(dir);
    // The attempt that failed is recorded like the one that succeeded.
    EXPECT_EQ(pt::shellExecuteCalls(), (std::vector<std::string>{"open TW_Help.html", "open TW_Help.html"}));
}

// Takes the resident size from the VmRSS line: substr(6) drops the label, and stol skips the
// blanks before the number and stops at the unit behind it. Gives -1 if no such line is found.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

TEST(Memory, AWholeWindowStaysSmall) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory counts as resident";
#endif
    const int main = createEx(WINDOW, "Main", 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0, 0);
    const int pond = createEx(WINDOW, "CWindow2", main, 96, 0, 607, 406, WS_CHILD | WS_DLGFRAME, 0);
    const int strip = createEx(WINDOW, "CWindow67", main, 108, 457, 684, 104, WS_CHILD | WS_DLGFRAME, WS_EX_STATICEDGE);
    openWindow(pond, Normal);
    openWindow(strip, Normal);
    for (int i = 0; i < 40; ++i) createEx(i % 2 ? LTEXT : RADIO, "Cumulative Iterations", main, 0, 0, 90, 15, 0, 0);
    static long shown = -1;
    pt::setIdleHook([] {
        shown = residentKilobytes();
        pt::requestClose();
    });
    WinMain(main, Normal);
    // Rules out -1, from a failed reading or a hook that did not run, which would pass the upper
    // limit.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 60 * 1024);
}

}  // namespace
