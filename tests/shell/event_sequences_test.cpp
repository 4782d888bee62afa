// Random sequences of what a user can do, delivered through the layer's event queue at random points
// of runs on a small pond. After every event the run's state is checked against the buttons, and every
// start is checked to close with exactly the outputs its way of ending calls for.
//
// A failing sequence names its seed; TW_SEQUENCE_SEED=<seed> replays that one sequence alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime.h"
#include "platform/testing.h"
#include "platform/toolkit.h"
#include "program_fixture.h"
#include "shell/controls.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "world/pond.h"
#include "world/random.h"

using namespace tw;
using platform::testing::getText;
using platform::testing::isEnabled;
using platform::testing::isVisible;
namespace fs = std::filesystem;

namespace {

// Sanitized builds run the same sequences, fewer of them.
#ifdef TW_SANITIZED
constexpr int SEQUENCES = 100;
#else
constexpr int SEQUENCES = 250;
#endif

// None means that nothing is done at an event point. Count must stay last, as it sizes the array
// of tallies.
enum class Kind { None, StartStop, PauseContinue, PondSize, Rate, Report, SaveBmps, Help, Close, Count };

// What a sequence tried, summed over all of them.
struct Tally {
    // A child process sends its tally to the parent as raw bytes, so this must stay a plain struct
    // without pointers or strings. Dropped events are clicks on hidden or disabled controls;
    // dieOuts counts starts that ended because a population died.
    int events = 0, dropped = 0, iterations = 0, runs = 0, dieOuts = 0, emptyPonds = 0, closesInRun = 0;
    int kinds[int(Kind::Count)] = {};
    // A new counter has to be added here as well, or it is missing from the printed totals.
    void Add(const Tally& t) {
        events += t.events;
        dropped += t.dropped;
        iterations += t.iterations;
        runs += t.runs;
        dieOuts += t.dieOuts;
        emptyPonds += t.emptyPonds;
        closesInRun += t.closesInRun;
        for (int i = 0; i < int(Kind::Count); ++i) kinds[i] += t.kinds[i];
    }
};

struct Event {
    Kind kind = Kind::None;
    int id = 0;
};

// What the report file gained: a settings heading, a report line with its iteration count, a dashed line.
struct ReportItem {
    char what;  // 'H', 'L' or 'D'
    std::int64_t iters = 0;
    // Lets Settle compare the expected and the found items as whole vectors.
    bool operator==(const ReportItem&) const = default;
};

// Makes a list readable in a failure message: a heading, a line at 12 iterations and a dashed line
// give "H L12 D ".
std::string Show(const std::vector<ReportItem>& items) {
    std::string s;
    for (const auto& i : items) s += i.what == 'L' ? "L" + std::to_string(i.iters) + " " : std::string(1, i.what) + " ";
    return s.empty() ? "(nothing)" : s;
}

// This table and the next run in parallel: pondSize_ indexes both, the radio here and its block
// width and height there. Entry 0 is the size the program is expected to start with.
const int POND_RADIOS[] = {Radio28, Radio29, Radio30, Radio41, Radio76};
const int POND_BLOCKS[][2] = {{8, 16}, {8, 8}, {4, 8}, {4, 4}, {2, 4}};

// Plays one random sequence against the program and keeps a model of what it should do. StartUp
// runs the whole program, and its hooks call Checkpoint at every event point. Each call settles
// the outputs of the previous event, checks the visible state, then chooses and delivers the next
// event. The expected values are thus noted at one checkpoint and used at the next.
class Sequence {
public:
    Sequence(std::uint32_t seed, const std::string& home, Tally& tally) : seed_(seed), home_(home), t_(tally) {
        // The multiplication wraps and spreads neighbouring seeds apart. A xorshift generator that
        // starts at zero stays at zero, so that state is replaced.
        g_.s = seed * 2654435761u + 1;
        if (g_.s == 0) g_.s = 1;
        // Between 6 and 25 events before the sequence closes the program.
        eventsLeft_ = 6 + static_cast<int>(g_() % 20);
    }

    void Run() {
        platform::testing::setTime(clock_);
        SetLocal();
        // The ponds draw from a generator of their own, so the number of draws the world makes
        // does not shift the choice of events.
        ponds_ = XorShift32{};
        ponds_.s ^= seed_;
        if (ponds_.s == 0) ponds_.s = 1;
        tw::testing::InstallSource([this]() -> std::uint32_t {
            // Pond creation is the only time draws are made with iters at 0; now and then a pond is seeded
            // all water (every draw 4999 gives rand(10000) = 5000), so that it ends after one iteration.
            if (iters == 0 && EmptyPond()) return 4999;
            return ponds_();
        });
        // The counters belong to the process, so the checks work with the difference from these
        // starting values.
        beeps0_ = platform::testing::beepCount();
        helps0_ = platform::testing::shellExecuteCalls().size();
        platform::testing::setIdleHook([this] { Checkpoint(false); });
        platform::testing::setDoEventsHook([this] { Checkpoint(true); });
        tw::StartUp();  // returning is the program's exit with code 0
        // The hooks and the source hold a pointer to this object and must be gone before it is.
        platform::testing::setIdleHook(nullptr);
        platform::testing::setDoEventsHook(nullptr);
        tw::testing::RestoreDefaultSource();
        ASSERT_TRUE(closed_) << "the program ended without being closed";
        // The last event, the close, has no later checkpoint to settle it. After a failure the
        // noted values no longer fit, so nothing more is checked.
        if (!::testing::Test::HasFailure()) Settle(End);
    }

private:
    // End has two uses: as the first value of last_ it means there is nothing to settle yet, and
    // passed to Settle it means that the program has returned.
    enum Where { DoEvents, Idle, End };

    // Called for each draw while a pond is being created, but decides once per pond: the key of
    // run and start number changes only with a new pond, so all its draws get the same answer.
    // About one pond in five is made empty, and never two in a row, because an empty one rules out
    // the next.
    bool EmptyPond() {
        const std::pair<int, std::int64_t> key{runs_, tw::starts};
        if (key != pondKey_) {
            pondKey_ = key;
            pondEmpty_ = !pondEmpty_ && g_() % 5 == 0;
            if (pondEmpty_) ++t_.emptyPonds;
        }
        return pondEmpty_;
    }

    void SetLocal() {
        // The local clock moves one second per event point, so that snapshots made at different points
        // have different names and each save shows as a file.
        const time_t t = static_cast<time_t>(1797825909) + local_;  // Monday 21 December 2026, 04:05:09 UTC
        tm tmv{};
        // UTC is used so that the machine's time zone has no effect. The tm fields count years
        // from 1900 and months from 0, hence the corrections below.
        gmtime_r(&t, &tmv);
        platform::testing::setLocalTime(
            {tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_wday, tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec, 0});
    }

    // Reads what was appended to the report since the last call and turns it into items.
    // reportSize_ remembers how far the file has been read, and a file that does not exist yet
    // counts as nothing gained.
    std::vector<ReportItem> NewReportItems() {
        std::vector<ReportItem> items;
        struct stat st {};
        const std::string path = home_ + "/TWReport.txt";
        if (::stat(path.c_str(), &st) != 0 || st.st_size == reportSize_) return items;
        std::ifstream in(path, std::ios::binary);
        in.seekg(reportSize_);
        std::stringstream s;
        s << in.rdbuf();
        const std::string added = s.str();
        reportSize_ = st.st_size;
        // A report line is five numbers separated by a tab and a blank; the first, the iteration
        // count, is the one captured.
        static const std::regex line(R"((\d+)\t -?\d+\t -?\d+\t -?\d+\t -?\d+)");
        std::size_t pos = 0;
        int headingLines = 0;
        while (pos < added.size()) {
            const std::size_t end = added.find("\r\n", pos);
            if (end == std::string::npos) {
                ADD_FAILURE() << "seed " << seed_ << ": a report line without its CR LF: " << added.substr(pos);
                break;
            }
            const std::string l = added.substr(pos, end - pos);
            pos = end + 2;
            std::smatch m;
            // The seven lines after the row of equal signs belong to the heading and are skipped
            // unread. The counter starts at zero in each call, so a heading must be written
            // completely between two event points.
            if (headingLines > 0) {
                --headingLines;
            } else if (l == "==========================") {
                items.push_back({'H'});
                headingLines = 7;
            } else if (l == "--------------------------") {
                items.push_back({'D'});
            } else if (std::regex_match(l, m, line)) {
                items.push_back({'L', std::stoll(m[1])});
            } else {
                ADD_FAILURE() << "seed " << seed_ << ": unexpected report line: " << l;
            }
        }
        return items;
    }

    int SnapshotCount() const {
        int n = 0;
        // The home directory also holds the report and Qt's own files, so the extension decides
        // what counts as a snapshot.
        for (const auto& e : fs::directory_iterator(home_))
            if (e.path().extension() == ".bmp") ++n;
        return n;
    }

    // Adds what one ended start writes to the report, which is nothing while Report is off. The
    // heading comes once per run, before its first line, so a run whose first start dies at 12
    // iterations gives H, L12, D.
    void ExpectLine(std::int64_t n, bool dashed) {
        if (!reportOn_) return;
        if (!runReported_) expected_.push_back({'H'});
        runReported_ = true;
        expected_.push_back({'L', n});
        if (dashed) expected_.push_back({'D'});
    }

    // The outputs of what happened since the last event point, from the event handed then and what
    // the run's counters show now.
    void Settle(Where now) {
        const std::string at = "seed " + std::to_string(seed_) + ", event " + std::to_string(t_.events) + ": ";
        expected_.clear();
        int snapshots = 0, beeps = 0;
        if (last_ == DoEvents) {
            // A close ends a run in any state, but a click on Start/Stop or a pond size does so
            // only if the control could take it. A Stop click during a pause, when the button is
            // hidden, leaves the run going.
            const bool ended = pending_.kind == Kind::Close ||
                               ((pending_.kind == Kind::StartStop || pending_.kind == Kind::PondSize) && accepted_);
            if (ended) {
                // A change of pond size ends the run with a snapshot and a beep but no report
                // line. The count is the one noted before the event, as no further iteration may
                // run. The line is dashed if a population was already at zero.
                if (pending_.kind != Kind::PondSize) ExpectLine(itersBefore_, countsZeroBefore_);
                snapshots += saveOn_;
                beeps = 1;
                // After a close the program must return without another event point; after the
                // other endings it must be idle again.
                if (now != (pending_.kind == Kind::Close ? End : Idle)) ADD_FAILURE() << at << "a run went on after its end";
            } else {
                // Without such an event the run has to come back to doEvents.
                EXPECT_EQ(now, DoEvents) << at << "a run ended by itself";
                if (now == DoEvents) snapshots += ExpectRunOn(at);
            }
        } else if (last_ == Idle) {
            if (pending_.kind == Kind::StartStop && accepted_) {
                EXPECT_EQ(now, DoEvents) << at << "Start did not run";
                if (now == DoEvents) {
                    EXPECT_EQ(startTime, clickTime_) << at << "the run did not begin at the Start click";
                    // Starts are counted from 1 within a run. If the first event point of a new
                    // run shows starts at 3, two ponds have already died after one iteration each,
                    // giving two dashed lines, two snapshots if saving is on, and no beep.
                    const std::int64_t dead = tw::starts - 1;
                    for (std::int64_t k = 0; k < dead; ++k) ExpectLine(1, true);
                    snapshots += static_cast<int>(dead) * saveOn_;
                    t_.dieOuts += static_cast<int>(dead);
                    // The first event point of a start comes after its first iteration.
                    EXPECT_EQ(iters, 1) << at;
                }
            } else {
                EXPECT_EQ(now, pending_.kind == Kind::Close ? End : Idle) << at << "an event in Idle started something";
            }
        }
        // All outputs are compared as gains since the last settle, so an output too many, too few
        // or too late shows up at the event that caused it.
        const auto got = NewReportItems();
        EXPECT_EQ(got, expected_) << at << "report gained " << Show(got) << ", expected " << Show(expected_);
        const int snaps = SnapshotCount();
        EXPECT_EQ(snaps - snapshots_, snapshots) << at << "snapshots";
        snapshots_ = snaps;
        const int beepNow = platform::testing::beepCount() - beeps0_;
        EXPECT_EQ(beepNow - beeps_, beeps) << at << "beeps";
        beeps_ = beepNow;
        // The help count is compared as a total since the start, as helps_ is raised when the
        // click is accepted.
        EXPECT_EQ(platform::testing::shellExecuteCalls().size() - helps0_, static_cast<std::size_t>(helps_)) << at;
    }

    // The run carried on: one iteration unless paused, and any starts in between ended because their
    // animals died.
    int ExpectRunOn(const std::string& at) {
        // A second Start handler inside the first would have set a new start time.
        EXPECT_EQ(startTime, runStart_) << at << "the Start branch ran nested";
        // The number of ponds that have replaced a dead one since the last event point.
        const std::int64_t k = tw::starts - startsBefore_;
        if (tw::pause) {
            EXPECT_EQ(k, 0) << at;
            EXPECT_EQ(iters, itersBefore_) << at << "an iteration ran while paused";
            return 0;
        }
        ++t_.iterations;
        if (k == 0) {
            EXPECT_EQ(iters, itersBefore_ + 1) << at << "an iteration lost or repeated";
            return 0;
        }
        EXPECT_GT(k, 0) << at;
        EXPECT_EQ(iters, 1) << at;
        // With 40 iterations noted and k at 2, the old pond ended at 41 and its successor after 1,
        // so L41 and L1 are expected, each with a dashed line. The third pond now stands at 1.
        // Each ended pond also leaves a snapshot if saving is on.
        ExpectLine(itersBefore_ + 1, true);
        for (std::int64_t i = 1; i < k; ++i) ExpectLine(1, true);
        t_.dieOuts += static_cast<int>(k);
        return static_cast<int>(k) * saveOn_;
    }

    // Compares the buttons and captions with the run's state: running, paused or idle. A failed
    // ASSERT leaves just this function, so Checkpoint asks for failures afterwards.
    void CheckTables(Where where) {
        const std::string at = "seed " + std::to_string(seed_) + ", event " + std::to_string(t_.events) + ": ";
        if (where == DoEvents) {
            // No doEvents follows a handler that cleared switch.
            ASSERT_EQ(switch_, 1) << at;
            if (!tw::pause) {
                EXPECT_EQ(getText(PushButton8), "Stop Tarnwick") << at;
                EXPECT_TRUE(isVisible(PushButton8) && isEnabled(PushButton8)) << at;
                EXPECT_EQ(getText(PushButton32), "Pause") << at;
            } else {
                ASSERT_EQ(tw::pause, 1) << at;
                // A paused run cannot be stopped directly, because the button is both hidden and
                // disabled; it has to be continued first.
                EXPECT_FALSE(isVisible(PushButton8) || isEnabled(PushButton8)) << at;
                EXPECT_EQ(getText(PushButton32), "Continue") << at;
            }
            EXPECT_TRUE(isVisible(PushButton32) && isEnabled(PushButton32)) << at;
            EXPECT_EQ(getText(LText9), " Starts: " + std::to_string(tw::starts)) << at;
        } else {
            EXPECT_EQ(switch_, 0) << at;
            EXPECT_EQ(tw::pause, 0) << at;
            EXPECT_EQ(getText(PushButton8), idleCaption_) << at;
            EXPECT_TRUE(isVisible(PushButton8) && isEnabled(PushButton8)) << at;
            EXPECT_FALSE(isVisible(PushButton32) || isEnabled(PushButton32)) << at;
        }
        // The block size must follow the last pond radio that was accepted, in a run as well as
        // when idle.
        EXPECT_EQ(blockWidth, POND_BLOCKS[pondSize_][0]) << at;
        EXPECT_EQ(blockHeight, POND_BLOCKS[pondSize_][1]) << at;
    }

    // Picks the next event without asking whether its control can take it, so clicks on hidden and
    // disabled buttons are tried too.
    Event Choose(Where where) {
        // A run is kept short of a full sweep of the graph, so that the only snapshots are those of its ends.
        if (where == DoEvents && curX > 600) return tw::pause ? Event{Kind::PauseContinue, PushButton32} : Event{Kind::StartStop, PushButton8};
        if (eventsLeft_ <= 0) return {Kind::Close};
        // In a run about one event point in twelve gets an event, so that iterations pass in
        // between. When idle there is an event each time, as nothing else would move the program
        // on.
        if (where == DoEvents && g_() % 12 != 0) return {};
        // The limits below share out the hundred: 25 Start/Stop, 20 Pause/Continue, 12 pond size,
        // 13 redraw rate, and 10 each for Report, Save BMPs and Help.
        const std::uint32_t r = g_() % 100;
        if (r < 25) return {Kind::StartStop, PushButton8};
        if (r < 45) return {Kind::PauseContinue, PushButton32};
        if (r < 57) return {Kind::PondSize, POND_RADIOS[g_() % 5]};
        if (r < 70) {
            const int rates[] = {Radio43, Radio44, Radio45, Radio46, Radio47, Radio48,
                                 Radio49, Radio50, Radio51, Radio52, Radio53};
            return {Kind::Rate, rates[g_() % 11]};
        }
        if (r < 80) return {Kind::Report, CheckBox37};
        if (r < 90) return {Kind::SaveBmps, CheckBox73};
        return {Kind::Help, PushButton23};
    }

    // The order matters: the last event is settled while its noted values still stand, then the
    // state is checked, and only then are new values noted and a new event sent.
    void Checkpoint(bool inDoEvents) {
        const Where where = inDoEvents ? DoEvents : Idle;
        // Once the close is requested, the hooks may still be called while the program winds down;
        // those calls are ignored.
        if (closed_) return;
        if (last_ != End) Settle(where);
        CheckTables(where);
        if (::testing::Test::HasFailure()) {
            // One failure is enough to replay the sequence; end the program rather than pile up more.
            closed_ = true;
            platform::testing::requestClose();
            return;
        }

        clock_ = platform::time() + 0.001;  // a pause's sleep has moved the clock on
        platform::testing::setTime(clock_);
        ++local_;
        SetLocal();

        last_ = where;
        // The counters are noted before the click, as Settle measures the event's effect against
        // them.
        itersBefore_ = iters;
        startsBefore_ = tw::starts;
        countsZeroBefore_ = pNum == 0 || aNum == 0;
        pending_ = Choose(where);
        accepted_ = false;
        if (pending_.kind == Kind::None) return;
        ++t_.events;
        ++t_.kinds[int(pending_.kind)];
        --eventsLeft_;
        if (pending_.kind == Kind::Close) {
            if (where == DoEvents) ++t_.closesInRun;
            closed_ = true;
            platform::testing::requestClose();
            return;
        }
        // Whether the control can take the click is asked first, because handling it may hide or
        // disable the control.
        accepted_ = isVisible(pending_.id) && isEnabled(pending_.id);
        platform::testing::click(pending_.id);
        if (!accepted_) {
            ++t_.dropped;
            return;
        }
        switch (pending_.kind) {
        case Kind::StartStop:
            // The same button is Stop in a run, so only a click when idle opens a new run with a
            // new start time and a heading still to come.
            if (where == Idle) {
                ++runs_;
                ++t_.runs;
                runReported_ = false;
                clickTime_ = clock_;
                runStart_ = clock_;
                idleCaption_ = "Start Tarnwick";
            }
            break;
        case Kind::PondSize:
            for (int i = 0; i < 5; ++i)
                if (POND_RADIOS[i] == pending_.id) pondSize_ = i;
            // A pond size chosen during a run ends it and leaves "Run Tarnwick" on the button
            // until the next start. Chosen when idle, it leaves the caption alone.
            if (where == DoEvents) idleCaption_ = "Run Tarnwick";
            break;
        case Kind::Help: ++helps_; break;
        default: break;
        }
        // Read after the click, as these two decide which report items and snapshots the next
        // settle expects.
        reportOn_ = platform::isChecked(CheckBox37);
        saveOn_ = platform::isChecked(CheckBox73);
    }

    std::uint32_t seed_;
    std::string home_;
    Tally& t_;
    // g_ chooses the events and the empty ponds, ponds_ feeds the program's own draws.
    XorShift32 g_, ponds_;
    int eventsLeft_ = 0;
    double clock_ = 1000.0;
    long local_ = 0;
    int beeps0_ = 0, beeps_ = 0, helps_ = 0, snapshots_ = 0;
    std::size_t helps0_ = 0;
    off_t reportSize_ = 0;
    Where last_ = End;
    Event pending_;
    bool accepted_ = false, closed_ = false;
    std::int64_t itersBefore_ = 0, startsBefore_ = 0;
    bool countsZeroBefore_ = false;
    bool reportOn_ = false, saveOn_ = false, runReported_ = false;
    double clickTime_ = 0, runStart_ = 0;
    std::string idleCaption_ = "Start Tarnwick";
    int pondSize_ = 0, runs_ = 0;
    // No real run and start match this key, so the first draw makes a decision.
    std::pair<int, std::int64_t> pondKey_{-1, -1};
    bool pondEmpty_ = false;
    std::vector<ReportItem> expected_;
};

}  // namespace

// Each sequence runs the whole program in a child process of its own, as the program runs once per
// process; the child's exit status says whether its checks held.
TEST(EventSequencesTest, RandomUserInputKeepsTheRunStatesAndEveryStartsOutputs) {
    std::vector<std::uint32_t> seeds;
    if (const char* one = std::getenv("TW_SEQUENCE_SEED")) {
        seeds.push_back(static_cast<std::uint32_t>(std::stoul(one)));
    } else {
        for (int i = 1; i <= SEQUENCES; ++i) seeds.push_back(static_cast<std::uint32_t>(i));
    }
    Tally total;
    std::size_t ran = 0;
    for (std::uint32_t seed : seeds) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // Output still in the buffer would be copied by the fork and printed by both processes.
        std::fflush(stdout);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Tally t;
            {
                // The block ends the home directory's life before _exit, which runs no
                // destructors.
                const TempHome home;
                setenv("XDG_RUNTIME_DIR", home.path.c_str(), 1);  // Qt wants one; the snapshots count only .bmp files
                Sequence s(seed, home.path, t);
                s.Run();
            }
            [[maybe_unused]] const ssize_t w = ::write(fds[1], &t, sizeof t);
            // _exit does not flush the streams either, so the child's failure messages would be
            // lost without this.
            std::fflush(stdout);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        ::close(fds[1]);
        Tally t;
        // The parent has closed its own writing end, so a child that dies without a tally gives
        // end of file here instead of a wait without end. The tally is a few dozen bytes and
        // arrives in one piece.
        const bool got = ::read(fds[0], &t, sizeof t) == static_cast<ssize_t>(sizeof t);
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A missing tally, a death by signal and a failed check all count as a failure. The loop
        // then stops at this seed, and its tally stays out of the totals.
        if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << "sequence " << seed << " failed; replay it with TW_SEQUENCE_SEED=" << seed;
            break;
        }
        total.Add(t);
        ++ran;
    }
    // The totals let a reader see that the random choice really reached each kind of event and of
    // ending.
    std::printf("%zu sequences, %d events (Start/Stop %d, Pause/Continue %d, pond size %d, redraw rate %d, Report %d, "
                "Save BMPs %d, Help %d, close %d; %d of them on hidden or disabled controls), %d runs, %d iterations, "
                "%d ponds ended by dying out (%d seeded without animals), %d closes during a run\n",
                ran, total.events, total.kinds[int(Kind::StartStop)], total.kinds[int(Kind::PauseContinue)],
                total.kinds[int(Kind::PondSize)], total.kinds[int(Kind::Rate)], total.kinds[int(Kind::Report)],
                total.kinds[int(Kind::SaveBmps)], total.kinds[int(Kind::Help)], total.kinds[int(Kind::Close)],
                total.dropped, total.runs, total.iterations, total.dieOuts, total.emptyPonds, total.closesInRun);
}
