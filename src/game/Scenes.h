// The game's three scenes: 0 "Awake" (the title), 1 "Main" (the town) and 2 "Dig"
// (a mine), registered with the engine by index.
#pragma once

namespace eng {
class Engine;
}

void RegisterGameScenes(eng::Engine& engine);
