// What tests need of the layer: user input, the clocks, and what the layer did. The program itself
// calls none of this; the layer records what these functions read back only from the first call
// of one of them on (or of watch()).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit.h"

namespace platform::testing {

// From now on the layer keeps what the functions below read back.
void watch();

// A user's click on a control, taken as the toolkit would (a radio checks itself, a check box
// toggles); hidden or disabled controls take no click.
void click(int id);
// A request to close the main window through its title bar.
void requestClose();
// Program events waiting in the queue.
int pendingEvents();

// Called at the start of every doEvents call, and whenever WinMain's loop finds the queue empty
// (in place of waiting for the user).
void setDoEventsHook(std::function<void()> hook);
void setIdleHook(std::function<void()> hook);

// Clocks: time() and getLocalTime() give these from now on; sleep() advances the set clock.
void setTime(double seconds);
void setLocalTime(const std::array<int, 8>& localTime);
void useRealClocks();

int beepCount();
std::vector<std::string> shellExecuteCalls();  // "verb file" per call

// Text changes handed to Qt so far (captions, labels, titles); an unchanged text makes none.
// Asking hands nothing over.
int textUpdates();
// Hands the labels' waiting texts to Qt now, as the next refresh of the screen would.
void handOverTexts();
// The text that a control's Qt widget holds: what the screen shows of it once painted.
std::string shownText(int id);

// Control state, as the toolkit shows it.
std::string getText(int id);
bool isVisible(int id);
bool isEnabled(int id);

// The colour word of a pixel of a window's client area, or of what another control shows.
Colour windowPixel(int id, int x, int y);
// The colour word of what a control shows on the screen at (x, y) of the whole control, frame
// included.
Colour shownPixel(int id, int x, int y);
// All of what a control shows, as Qt renders it: colour words row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<Colour> pixels;
    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
Picture shownPicture(int id);

}  // namespace platform::testing
