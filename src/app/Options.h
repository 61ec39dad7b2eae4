// The command line of the game, read by the executable; the engine is handed only
// what it needs of it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Geometry.h"

namespace app {

using eng::DateTime;
using eng::Rect;

struct Options {
    bool headless = false;
    std::string script;  // a file, "-" for standard input, empty for none
    std::string savePath;  // empty: the default place
    std::optional<std::uint64_t> seed;
    std::optional<DateTime> clock;
    bool debug = false;
    bool log = false;
    int windowWidth = 0;  // 0: remembered, or fitted to the screen
    int windowHeight = 0;
    bool fullscreen = false;
    std::optional<Rect> safeArea;
    // For tests: the scene to start in, and named values the game may read (--test-hook KEY=VALUE).
    int startScene = 0;
    std::map<std::string, std::string> testHooks;
    std::string artSheet;  // write every picture on one sheet to this PNG and exit
    std::string soundSheet;  // write every sound as a WAV file into this folder and exit
    std::string writeIcons;  // (the build) write the desktop icons under this folder and exit
    std::string iconFile;  // (the browser build) write the game's icon, iconSize pixels square, to this PNG and exit
    int iconSize = 0;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage(const std::string& program);

// $XDG_DATA_HOME/delverdom/save.db, or ~/.local/share/delverdom/save.db.
std::string DefaultSavePath();
// $XDG_CONFIG_HOME/delverdom/window.conf, or ~/.config/delverdom/window.conf.
std::string DefaultWindowConfigPath();

}  // namespace app
