// Rule constants, templates and age limits; all built in.
#pragma once

#include "world/block.h"
#include "world/random.h"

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

namespace limits_detail {
// floor of the double product (1 -+ AGERANGE) * seed. Evaluated at compile
// time, so every step is an IEEE double operation: no x87 excess precision
// and no fused multiply can carry the product past its rounding (which would
// floor 599.99... to 599 instead of 600). The products are positive, so
// truncation is the floor.
constexpr double Limit(double factor, double seed) {
    const double product = factor * seed;
    return static_cast<double>(static_cast<long long>(product));
}
}  // namespace limits_detail

// Age limits, reals with whole values: floor((1 -+ AGERANGE) * seed), each step rounded to a double.
inline constexpr double PBREEDL = limits_detail::Limit(1.0 - AGERANGE, PSEEDBREEDAGE);
inline constexpr double PBREEDH = limits_detail::Limit(1.0 + AGERANGE, PSEEDBREEDAGE);
inline constexpr double ABREEDL = limits_detail::Limit(1.0 - AGERANGE, ASEEDBREEDAGE);
inline constexpr double ABREEDH = limits_detail::Limit(1.0 + AGERANGE, ASEEDBREEDAGE);
inline constexpr double PMAXL = limits_detail::Limit(1.0 - AGERANGE, PSEEDMAXAGE);
inline constexpr double PMAXH = limits_detail::Limit(1.0 + AGERANGE, PSEEDMAXAGE);
inline constexpr double AMAXL = limits_detail::Limit(1.0 - AGERANGE, ASEEDMAXAGE);
inline constexpr double AMAXH = limits_detail::Limit(1.0 + AGERANGE, ASEEDMAXAGE);

static_assert(PBREEDL == 600 && PBREEDH == 1400 && ABREEDL == 3000 && ABREEDH == 7000);
static_assert(PMAXL == 3000 && PMAXH == 7000 && AMAXL == 7056 && AMAXH == 16464);

// Templates from which every block of a new pond is copied.
inline constexpr Block PBLOCK{
    Dna{0, PLANT, SEEDAGE, PSEEDBREEDAGE, MODUP, PSEEDMAXAGE, MODUP, PSEEDVIT, PSEEDBREEDVIT, PSEEDMAXVIT},
    Coord{0, 0},
    Neighbors{0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr Block ABLOCK{
    Dna{0, ANIMAL, SEEDAGE, ASEEDBREEDAGE, MODUP, ASEEDMAXAGE, MODUP, ASEEDVIT, ASEEDBREEDVIT, ASEEDMAXVIT},
    Coord{0, 0},
    Neighbors{0, 0, 0, 0, 0, 0, 0, 0}};

// The probability draw: 1 with odds 1 in n; always makes two draws.
template <class Draws>
int Chance(Draws& draws, int n) {
    const int first = draws.Rand(n);
    const int second = draws.Rand(n);
    return first == second ? 1 : 0;
}
inline int Chance(int n) {
    ProcessDraws draws;
    return Chance(draws, n);
}

}  // namespace tw
