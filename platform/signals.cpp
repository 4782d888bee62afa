// Signals that would end the program for a write the system refuses: past the file-size limit
// (SIGXFSZ) or into a pipe nobody reads (SIGPIPE). Caught and left alone, such a write fails with
// an error that the caller handles like any other failed write. Caught rather than ignored, so
// that a program started from here (the help page's opener) gets the usual dispositions back.
#include <signal.h>

#include "platform/internal.h"

namespace platform::detail {

namespace {
void LeaveAlone(int) {}
}  // namespace

void CatchWriteSignals() {
    struct sigaction leave {};
    leave.sa_handler = LeaveAlone;
    leave.sa_flags = SA_RESTART;
    sigemptyset(&leave.sa_mask);
    ::sigaction(SIGXFSZ, &leave, nullptr);
    ::sigaction(SIGPIPE, &leave, nullptr);
}

}  // namespace platform::detail
