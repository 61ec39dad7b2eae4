// Taking a save back: the settings' 読み込む opens a panel of the save files the
// player may load (on the desktop those in the Downloads folder; in a browser a file
// picked from the device) and, when the save was replaced before, the way back to the
// save as it was. A chosen file is read as rows of the game's own keys; the game then
// shows what it holds beside the current save and asks (読み込む / やめる). The save
// it replaces is kept, so the choice can be undone the same way.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/SaveFile.h"

namespace eng {
class Engine;
class Scene;
}
class UserData;

namespace title {

// Whether `key` is one the game itself writes into its save.
bool IsGameKey(const std::string& key);

// What a save holds, in the words the title shows it with.
struct SaveSummary {
    int level = 0;
    long long gold = 0;
    long long digs = 0;
    int minesOpen = 1;
    int artifacts = 0;
    std::string lastPlayed;  // the time its file was last written
};
// The summary of a save whose values `get` reads (nullopt: absent), with the scene's tables.
SaveSummary Summarize(const UserData& tables, const std::function<std::optional<long long>(const std::string&)>& get);

// The settings' 読み込む: shows the choice of save files; `message` says what to do.
bool ImportSave(eng::Engine& engine, std::string& message);

// Reads the file at `path` (a file the player chose) and asks whether to load it;
// false with `message` when it is no save the game can load (and then nothing changed).
bool OfferSaveFile(eng::Engine& engine, const std::string& path, std::string& message);

// Adds the panels of taking a save back to the title.
void BuildSaveImportPanels(eng::Scene& scene);

}  // namespace title
