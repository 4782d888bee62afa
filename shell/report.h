#pragma once

#include <string>

namespace tw {

// Appends the run's settings heading (once per run) and a line of the four average-age percentages.
void TWReport();
// The local date and time as "Monday December 21, 2026 4:5:9".
std::string FormattedTime();

}  // namespace tw
