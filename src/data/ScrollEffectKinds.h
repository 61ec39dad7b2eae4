// The lasting effects a scroll read in the mine can have, one at a time, by what
// they do: the values of the mine's ScrollEffectKind.
#pragma once

namespace scroll_effect {

inline constexpr int kNone = 0;
inline constexpr int kPower = 1;    // adds to the strike's power
inline constexpr int kNoWear = 2;   // the pickaxe wears nothing
inline constexpr int kQuality = 3;  // adds to the quality of what is found

}  // namespace scroll_effect
