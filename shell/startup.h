#pragma once

namespace tw {

// Makes the window and the state, runs the event loop until the main window is closed.
void StartUp();

}  // namespace tw
