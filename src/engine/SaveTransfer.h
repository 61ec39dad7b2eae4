// Moving the save between machines: a copy handed to the player, and a copy taken
// back in place of the save. In a browser the copy is a downloaded .db file and the
// player picks one to load; on the desktop the copy goes to the Downloads folder and
// the newest delverdom-*.db there is the one loaded.
#pragma once

#include <string>

namespace eng {

class Engine;

// Hands out a copy of the save; `message` tells the player where it went or why not.
bool ExportSave(Engine& engine, std::string& message);

// Takes a copy back. On the desktop it is loaded at once (the title starts again on
// it); in a browser the player is asked for the file and it is loaded when chosen.
// `message` tells the player what happened.
bool ImportSave(Engine& engine, std::string& message);

// Loads the save file at `path` in place of the save and starts the first scene
// again; false with `message` when it is no save (and then nothing changed).
bool LoadSaveFrom(Engine& engine, const std::string& path, std::string& message);

}  // namespace eng
