// The guild's mini-games on the screen: the mini-game button among the guild's
// buttons, the menu it opens (the ticket count, the roulette and the two pinball
// modes) and the pinball board west of the town.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneObject.h"

class GuildPart;
class MainController;
class MiniGamePart;

// Builds the mini-games into the guild's panel and button group and the board into
// the world, fills the ball templates and returns the part; the guild and its
// mini-games are given each other.
MiniGamePart& BuildMiniGamePart(eng::Scene& scene, MainController& town, GuildPart& guild);
