// The audio source a sound component plays through: the platform's, or a silent one
// when the game runs without a platform (tests) — the game then simply makes no sound.
#pragma once

#include "engine/Audio.h"

namespace eng {
class Component;
}

namespace sound {

eng::Audio& SourceOf(const eng::Component& component);

}  // namespace sound
