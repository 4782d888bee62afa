/*
 * Calls TWReport directly, without the run loop, and reads back the TWReport.txt it leaves in a
 * temporary HOME. The fixture sets the clock, the report box, the pond and the counters by hand,
 * as these globals outlive a single test. cntr counts the reports of a run, and the heading comes
 * only with the first, so each test starts it at 0.
 */
#include "shell/report.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testing.h"
#include "platform/toolkit.h"
#include "shell/controls.h"
#include "shell/state.h"
#include "world/pond.h"
#include "temp_home.h"

using namespace tw;

namespace {

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::setLocalTime({2026, 3, 0, 1, 14, 7, 0, 0});
        CreateControls();
        platform::setCheck(CheckBox37, true);
        b.clear();
        // Only the number of blocks matters here: it is the PondSize in the heading.
        for (int i = 0; i < 30000; ++i) b.append(Block{});
        pNum = aNum = 5;
        iters = 10000;
        cntr = 0;
    }

    std::string Report() const {
        std::ifstream in(home + "/TWReport.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The last line of the file, without its line end.
    std::string LastLine() const {
        std::string r = Report();
        // With its own line end left on, the last line would come out empty. For a one-line file
        // rfind gives npos, and npos + 1 is 0, so the whole line is returned.
        r = r.substr(0, r.size() - 2);
        return r.substr(r.rfind('\n') + 1);
    }

    TempHome temp;  // sets HOME before SetUp runs
    const std::string home = temp.path;
};

}  // namespace

TEST_F(ReportTest, HeadingNamesTheTimeAndPondSizeOncePerRun) {
    EXPECT_EQ(FormattedTime(), "Sunday March 1, 2026 14:7:0");
    TWReport();
    TWReport();
    std::string r = Report();
    // The 26 equals signs and their line end fill bytes 0 to 27. The search from 40 starts past
    // the first title, so it could only find a second heading.
    EXPECT_EQ(r.find(" TWReport Settings Sunday March 1, 2026 14:7:0 PondSize: 30000\r\n"), 28u);
    EXPECT_EQ(r.find("TWReport Settings", 40), std::string::npos);  // one heading per run
    EXPECT_EQ(cntr, 2);
}

// Each sum is divided by its count and placed in its range: 2997 / 3 = 999, and (999 - 600) /
// (1400 - 600) is 49.875 percent, written 49.
TEST_F(ReportTest, PercentagesAreTruncatedTowardZero) {
    struct Case {
        std::int64_t pba, pma, aba, ama, pn, an;
        const char* line;
    };
    // Copies still at 1: -74.875, -74.975, -74.975, -74.989... all written -74.
    for (Case c : {Case{1, 1, 1, 1, 1, 1, "10000\t -74\t -74\t -74\t -74"},
                   Case{600, 3000, 3000, 7056, 1, 1, "10000\t 0\t 0\t 0\t 0"},
                   Case{2800, 14000, 14000, 32928, 2, 2, "10000\t 100\t 100\t 100\t 100"},
                   Case{3000, 15000, 15000, 35280, 3, 3, "10000\t 50\t 50\t 50\t 50"},
                   Case{2997, 15000, 15000, 35280, 3, 3, "10000\t 49\t 50\t 50\t 50"}}) {
        xpba = c.pba;
        xpma = c.pma;
        xaba = c.aba;
        xama = c.ama;
        xpNum = c.pn;
        xaNum = c.an;
        TWReport();
        EXPECT_EQ(LastLine(), c.line);
    }
}

TEST_F(ReportTest, ADeadPondAddsTheDashedLine) {
    pNum = 0;
    TWReport();
    EXPECT_EQ(LastLine(), "--------------------------");
    aNum = 3;
    pNum = 3;
    TWReport();
    EXPECT_NE(LastLine(), "--------------------------");
}

TEST_F(ReportTest, UncheckedTouchesNoFileAndCountsNothing) {
    platform::setCheck(CheckBox37, false);
    TWReport();
    EXPECT_FALSE(std::filesystem::exists(home + "/TWReport.txt"));
    EXPECT_EQ(cntr, 0);
}

TEST_F(ReportTest, AFailedOpenStillCountsSoTheLaterLinesComeWithoutHeading) {
    std::string gone = home + "/missing";
    // No such folder exists, so the file cannot be opened there.
    setenv("HOME", gone.c_str(), 1);
    TWReport();
    EXPECT_EQ(cntr, 1);
    setenv("HOME", home.c_str(), 1);
    TWReport();
    EXPECT_EQ(cntr, 2);
    EXPECT_EQ(Report(), "10000\t -74\t -74\t -74\t -74\r\n");
}
