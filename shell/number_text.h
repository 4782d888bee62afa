// Number text: integers as decimal digits, reals with up to ten significant digits.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

std::string NumberText(std::int64_t n);
std::string NumberText(int n);
std::string NumberText(double x);
// "%02d": at least two characters, zero-filled, a minus sign counting toward them.
std::string TwoDigits(std::int64_t n);

}  // namespace tw
