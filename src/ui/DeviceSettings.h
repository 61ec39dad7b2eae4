// DeviceSettings: what a phone's browser adds to the title's settings: a switch for
// the short buzz on a block break and an artifact find (shown only where the device
// can buzz), and a line saying whether the browser promised to keep the save when
// the device runs short of space. Buzz() is what the mine calls.
#pragma once

namespace eng {
class Engine;
class Scene;
}

// The save's key for the switch: 1 (the first value) buzzes, 0 does not.
inline constexpr const char* kVibrationKey = "Vibration";

// A buzz of `milliseconds`, where the device has one and the player left it on.
void Buzz(eng::Engine& engine, int milliseconds);

// Adds the rows to the title's settings card (after the save's rows), when the
// platform has anything to say; nothing on a desktop.
void AddDeviceSettingRows(eng::Scene& scene);
