#pragma once

namespace tw {

// Makes the window and the state, runs the event loop until the main window is closed.
void StartUp();

}  // namespace tw

#include "platform/toolkit.h"

namespace tw {
void Window1_onClose(int self, int event, const platform::Params& params);
}  // namespace tw
