// Rule constants, templates and age limits; all built in.
#pragma once

#include "world/block.h"

namespace tw {

inline constexpr int SEEDAGE = 1000;
inline constexpr int PSEEDVIT = 100;
inline constexpr int ASEEDVIT = 1000;
inline constexpr int PSEEDBREEDAGE = 1000;
inline constexpr int ASEEDBREEDAGE = 5000;
inline constexpr int PSEEDMAXAGE = 5000;
inline constexpr int ASEEDMAXAGE = 11760;
inline constexpr int PSEEDMAXVIT = 5000;
inline constexpr int ASEEDMAXVIT = 10000;
inline constexpr int PSEEDBREEDVIT = 1000;
inline constexpr int ASEEDBREEDVIT = 8000;
inline constexpr int CHANCE = 400;
inline constexpr int AGEVARY = 10;
inline constexpr int AGEVAL = 50;
inline constexpr int VITVAL = 50;
inline constexpr int MINVITVAL = 1;
inline constexpr int SUNVAL = 200;
inline constexpr int PLANTFOODVAL = 300;
inline constexpr int WASHAWAY = 250;  // odds 1 in 250 that organic matter is washed away

inline constexpr double AGERANGE = 0.4;

// Age limits, reals with whole values: floor((1 -+ AGERANGE) * seed), each step rounded to a double.
extern const double PBREEDL, PBREEDH, ABREEDL, ABREEDH, PMAXL, PMAXH, AMAXL, AMAXH;

extern const Block PBLOCK;
extern const Block ABLOCK;

// The probability draw: 1 with odds 1 in n; always makes two draws.
int Chance(int n);

}  // namespace tw
