#include "shell/number_text.h"

#include <cstdio>

namespace tw {

std::string NumberText(std::int64_t n) { return std::to_string(n); }

std::string NumberText(int n) { return std::to_string(n); }

std::string NumberText(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", x);
    return buf;
}

std::string TwoDigits(std::int64_t n) {
    // The run loop asks for three of these every iteration.
    if (n >= 0 && n <= 99) return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
    return buf;
}

}  // namespace tw
