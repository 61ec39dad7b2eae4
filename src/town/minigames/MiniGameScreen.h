// The guild's mini-games on the screen: the mini-game button among the guild's
// buttons, the menu it opens (the ticket count, the roulette and the two pinball
// modes) and the pinball board west of the town.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneObject.h"

class MainController;
class MiniGamePart;
struct FacilityView;

// Builds the mini-games into the guild's panel and button group (`desk`, which the
// part keeps) and the board into the world, fills the ball templates and returns
// the part. The guild that builds them gives them its ticket label and keeps them.
MiniGamePart& BuildMiniGamePart(eng::Scene& scene, MainController& town, const FacilityView& desk);
