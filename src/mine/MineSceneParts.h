// The parts of the mine's screen, each built by one function of MineScene.cpp or
// MineOverlays.cpp, in the order they are drawn (later parts lie on top).
#pragma once

#include <functional>
#include <string>

#include "engine/SceneObject.h"

class DigController;

namespace mine_screen {

// Wraps a control's operation so that the tap is heard.
std::function<void()> Tapped(eng::Scene& scene, std::function<void()> op);

// The name of a mine as the town's map calls it.
std::string MineName(int stage);

void BuildTopBar(eng::SceneObject& ui, DigController& dig, int stage);
void BuildStatus(eng::SceneObject& ui, DigController& dig);
void BuildField(eng::SceneObject& ui, DigController& dig);
void BuildTabs(eng::SceneObject& ui, DigController& dig);
void BuildBottomBar(eng::SceneObject& ui, DigController& dig);

void BuildPickaxeCard(eng::SceneObject& ui, DigController& dig);
void BuildScrollList(eng::SceneObject& ui, DigController& dig);
void BuildTutorial(eng::SceneObject& ui, DigController& dig);
void BuildResult(eng::SceneObject& ui, DigController& dig);
void BuildBanner(eng::SceneObject& ui, DigController& dig);

}  // namespace mine_screen
