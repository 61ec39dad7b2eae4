// DeskKeys: what the keyboard does for a player at a desk, beyond the engine's own
// answer (Esc presses the topmost close button, Enter the topmost default one):
// M mutes and unmutes, F12 saves a screenshot and says where, and Esc on the title,
// with nothing open, asks before the game ends.
#pragma once

#include <string>

namespace eng {
class Engine;
class Scene;
}

// Gives the engine the game's answer to the keys it does not take itself.
void AttachDeskKeys(eng::Engine& engine, int titleScene);

// Shows a one-line message at the foot of the screen for a few seconds.
void ShowDeskNotice(eng::Scene& scene, const std::string& text);
