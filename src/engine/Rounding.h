// Rounding as the game counts: to the nearest integer with halves to even, and
// truncation toward zero for every other conversion from a real number.
#pragma once

#include <cmath>

namespace eng {

// Nearest integer; 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0.
inline double RoundHalfEven(double v)
{
    // Written out rather than left to the floating-point rounding mode.
    const double floor = std::floor(v);
    const double diff = v - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

inline int RoundToInt(double v) { return static_cast<int>(RoundHalfEven(v)); }

// Truncation toward zero, as a cast does.
inline int TruncToInt(double v) { return static_cast<int>(v); }

}  // namespace eng
