// The scene's sound: the effect and music players and the volume panel. Every
// scene is given them once by AddSoundAndSettings; a screen offers the panel with a
// button bound to CallSetting(1) (AddSettingButton makes one).
#pragma once

#include "engine/Geometry.h"

namespace eng {
class Scene;
class SceneObject;
}
class Setting;

// Adds the objects "SE", "BGM" and "Setting" to the scene's canvas; the players start
// from the stored volumes, the panel "Settings" is hidden until it is called.
Setting& AddSoundAndSettings(eng::Scene& scene);

// Builds the volume panel under parent: a dimmed screen, a card with the sliders
// "SESlider" and "BGMSlider" and a close button, wired to setting. Hidden.
eng::SceneObject& BuildSettingsPanel(eng::SceneObject& parent, Setting& setting);

// A button at `at` (top-left, canvas units in the parent) that opens the scene's
// volume panel: CallSetting(1).
eng::SceneObject& AddSettingButton(eng::SceneObject& parent, eng::Vec2 at, eng::Vec2 size = {220, 96});

// The title's panel also moves the save between machines: "ExportSave()" hands out a
// copy, "ImportSave()" takes one back; "SaveTransferMessage" tells how it went.
void AddSaveTransferRow(eng::Scene& scene);
