// Moving the save between machines: a copy handed to the player, and a copy taken
// back in place of the save. In a browser the copy is a downloaded .db file and the
// player picks one to load; on the desktop the copy goes to the Downloads folder and
// the player chooses among the save files there. A copy taken back is read as rows,
// never used as a file (see SaveFile.h), and the save it replaces is kept beside it.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/SaveFile.h"

namespace eng {

class Engine;
class PrefStore;

// Hands out a copy of the save; `message` tells the player where it went or why not.
bool ExportSave(Engine& engine, std::string& message);

// In a browser: asks the page to let the player pick a file; the page hands it to the
// game (WebMain) when chosen.
void PickSaveFile();

// A save file the player may load: where it is and when it was last written.
struct SaveFileEntry {
    std::string path;
    std::string name;
    std::time_t modified = 0;
};
// The save files (delverdom*.db, regular files) in the folder copies go to, newest
// name first; empty in a browser. `folder` is set to where they were looked for.
std::vector<SaveFileEntry> SaveFilesToLoad(std::string& folder);

// The saves kept beside the save before each replacement, newest first (by the game's
// own count of them, whatever the file times say).
std::vector<SaveFileEntry> KeptSaves(const PrefStore& prefs);
// How many kept saves stay beside the save; older ones are removed.
constexpr std::size_t kKeptSaves = 3;

// Replaces the save with `rows`, keeping it first as save.before-import-<stamp>.<count>.db,
// and starts the first scene again on the new save; false with `message` when the
// save could not be replaced (and then nothing changed).
bool ReplaceSave(Engine& engine, const SaveRows& rows, std::string& message);

}  // namespace eng
