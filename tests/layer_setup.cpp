// Before any test runs: the window tests use Qt's offscreen platform unless QT_QPA_PLATFORM names
// another one (CI runs them on a real X server too), and the layer keeps what tests read back.
#include <stdlib.h>

#include "platform/testing.h"

namespace {
const bool prepared = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::testing::watch();
    return true;
}();
}  // namespace
