// Signals that would end the program for a write the system refuses: past the file-size limit
// (SIGXFSZ) or into a pipe nobody reads (SIGPIPE). Ignored, such a write fails with an error
// that the caller handles like any other failed write.
#include <signal.h>

#include "platform/internal.h"

namespace platform::detail {

void IgnoreWriteSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace platform::detail
