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
    std::string transferAddress;  // the browser game the save's QR codes link to; empty: the home page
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

// The one description of the command line: --help is printed from these tables, the
// manual page and the metainfo are filled from them when the game is built, and a
// test holds the README to them.
struct OptionDoc {
    const char* name;   // "--save"
    const char* value;  // "PATH", or "" for an option that takes none
    const char* brief;  // its line in --help
    const char* full;   // the manual page's and the README's words; `x` is typed as it stands
};
struct KeyDoc {
    const char* keys;  // "Enter, Space"
    const char* brief;
    const char* full;
};
struct ExitDoc {
    int status;
    const char* meaning;
};
const std::vector<OptionDoc>& OptionDocs();
const std::vector<KeyDoc>& KeyDocs();
const std::vector<ExitDoc>& ExitDocs();
// The options in brackets, as many to a line as `width` holds, the first line
// starting with `first` and the others indented to match.
std::vector<std::string> SynopsisLines(const std::string& first, std::size_t width);

// $XDG_DATA_HOME/delverdom/save.db, or ~/.local/share/delverdom/save.db; empty
// when there is no home to keep it in (never the current folder).
std::string DefaultSavePath();
// $XDG_CONFIG_HOME/delverdom/window.conf, or ~/.config/delverdom/window.conf; empty
// without a home, and the window's place is then not remembered.
std::string DefaultWindowConfigPath();

}  // namespace app
