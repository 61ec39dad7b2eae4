// The templates only the mine spawns: one block per kind, the three bursts of
// rubble shown at every strike, and the swing of each pickaxe kind.
#pragma once

#include <vector>

#include "ui/Prefabs.h"

// How much durability a fresh block of this kind (0-61) has.
int BlockStartDurability(int kind);

// One block template per kind 0-61, indexed by kind.
std::vector<Prefab> MakeBlockTemplates();
// The three break effects.
std::vector<Prefab> MakeBreakEffects();
// The strike effect of each pickaxe kind 0-2.
std::vector<Prefab> MakeStrikeEffects();
