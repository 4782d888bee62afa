/*
 * Appends tab-separated report lines to a text file while CheckBox37 is checked. The first report
 * of a run also writes the settings heading, with cntr, zeroed at Start, telling which one is
 * first. The percentages come from the sums whose names begin with x, which a redraw refreshes
 * only while plants and animals both exist. A line written after one kind has died out therefore
 * still shows the last mixed pond.
 */
#include "shell/report.h"

#include <array>
#include <cmath>

#include "platform/runtime.h"
#include "platform/toolkit.h"
#include "shell/controls.h"
#include "shell/number_text.h"
#include "shell/percent_of_range.h"
#include "shell/state.h"
#include "world/constants.h"
#include "world/pond.h"

namespace tw {

using namespace platform;

namespace {

const char* const REPORTFILE = "c:\\TWReport.txt";
const char* const EQUALS = "==========================";
const char* const DASHES = "--------------------------";

// An average as a percentage of its range, written as "%d" writes a real: truncated toward zero.
std::string Percent(std::int64_t sum, std::int64_t count, double lo, double hi) {
    return NumberText(static_cast<std::int64_t>(std::trunc(PercentOfRange(sum, count, lo, hi))));
}

// Gives the low limit, the seed value and the high limit, in that order.
std::string Range(double lo, int seed, double hi) {
    return NumberText(lo) + " - " + NumberText(seed) + " - " + NumberText(hi);
}

}  // namespace

std::string FormattedTime() {
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    // Used here as year, month from 1, weekday with Sunday as 0, day, hour, minute and second. The
    // month needs the 1 taken off to index its table; the weekday does not.
    std::array<int, 8> t = getLocalTime();
    return std::string(days[t[2]]) + " " + months[t[1] - 1] + " " + NumberText(t[3]) + ", " + NumberText(t[0]) + " " +
           NumberText(t[4]) + ":" + NumberText(t[5]) + ":" + NumberText(t[6]);
}

void TWReport() {
    if (!isChecked(CheckBox37)) return;
    int fn = openFile(REPORTFILE, "a");
    cntr += 1;  // a failed open counts too
    if (fn == -1) return;
    if (cntr == 1) {
        s1 = " PondSize: " + NumberText(b.length());
        writeFile(fn, std::string(EQUALS) + "\n");
        writeFile(fn, " TWReport Settings " + FormattedTime() + s1 + "\n");
        writeFile(fn, " Range of plant breed age:  " + Range(PBREEDL, PSEEDBREEDAGE, PBREEDH) + "\n");
        writeFile(fn, " Range of animal breed age: " + Range(ABREEDL, ASEEDBREEDAGE, ABREEDH) + "\n");
        writeFile(fn, " Range of plant max age:    " + Range(PMAXL, PSEEDMAXAGE, PMAXH) + "\n");
        writeFile(fn, " Range of animal max age:   " + Range(AMAXL, ASEEDMAXAGE, AMAXH) + "\n");
        writeFile(fn, "NOTE: Numbers below are percents of their respective ranges\n");
        writeFile(fn, std::string(EQUALS) + "\n");
    }
    // xpNum and xaNum start at 1 and are replaced only by nonzero counts, so these divisions never
    // meet a zero count.
    writeFile(fn, NumberText(iters) + "\t" + " " + Percent(xpba, xpNum, PBREEDL, PBREEDH) + "\t" + " " +
                      Percent(xaba, xaNum, ABREEDL, ABREEDH) + "\t" + " " + Percent(xpma, xpNum, PMAXL, PMAXH) +
                      "\t" + " " + Percent(xama, xaNum, AMAXL, AMAXH) + "\n");
    // Tests pNum and aNum rather than the x copies, which stay nonzero after a kind has died out.
    // The dashes close the lines of that pond.
    if (pNum == 0 || aNum == 0) writeFile(fn, std::string(DASHES) + "\n");
    closeFile(fn);
}

}  // namespace tw
