#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace app {

namespace {

// A display's refresh rate as a number of frames a second (inf, nan and 1e308 are none).
bool DisplayRate(const std::string& text)
{
    // The empty text needs its own test: strtod converts nothing there and leaves end on the
    // terminator, which would look like a complete number. "144" and "59.94" pass, "144Hz" stops
    // at the H and fails.
    char* end = nullptr;
    const double hz = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(hz) && hz >= 1 && hz <= 1000;
}

// The whole text has to be one decimal number: from_chars skips no spaces and takes no plus sign,
// so " 5", "+5" and "5x" all fail, as does a value too big for long long. On failure out may still
// have changed ("5x" leaves 5 in it), so go by the result.
bool ParseInt(const std::string& s, long long& out)
{
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Compares end with the full length, so trailing characters fail: "12px" stops at the p. A number
// too big for a float, such as 1e40, comes back as infinity and is refused by isfinite, as are the
// words inf and nan. out is written even when the result is false.
bool ParseFloat(const std::string& s, float& out)
{
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// "--opt=value" is "--opt value" written as one word.
std::vector<std::string> SplitAssignments(const std::vector<std::string>& args)
{
    std::vector<std::string> out;
    for (const std::string& a : args) {
        const auto eq = a.find('=');
        // Splits at the first equals sign alone, so "--test-hook=stage=5" becomes "--test-hook"
        // and "stage=5". With eq > 2 there is at least one letter of a name; "--=x" stays whole
        // and ends up as an unknown option.
        if (a.rfind("--", 0) == 0 && eq != std::string::npos && eq > 2) {
            out.push_back(a.substr(0, eq));
            // An empty value is kept as a word of its own: "--save=" yields "--save" and "", which
            // the parser then reports as a missing path instead of taking the next option for it.
            out.push_back(a.substr(eq + 1));
        } else {
            out.push_back(a);
        }
    }
    return out;
}

// An XDG base folder from the environment; a relative one is to be ignored.
std::filesystem::path XdgBase(const char* variable, const char* fallbackUnderHome)
{
    // A variable that is set but empty counts as unset, here and for HOME.
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / fallbackUnderHome;
    // With neither variable usable the current folder itself is the base and fallbackUnderHome is
    // dropped, so the save would be delverdom/save.db under wherever the game was started.
    return std::filesystem::current_path();
}

}  // namespace

// An option given twice keeps its last value, and test hooks pile up by key. On an error the
// options read before it stay filled in, but the rest of the line has not been looked at.
ParseResult ParseOptions(const std::vector<std::string>& given)
{
    const std::vector<std::string> args = SplitAssignments(given);
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like, even one starting with "--", and moves i so
        // that the loop does not read it again as an option. The name a was bound before i moves,
        // so messages still name the option. On false the error is already set and the caller has
        // only to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--debug") o.debug = true;
        else if (a == "--log") o.log = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--script") {
            if (!value(o.script)) return r;
            if (o.script.empty()) r.error = "--script needs a file name or -";
            else if (std::error_code ec; std::filesystem::is_directory(o.script, ec))
                r.error = "--script wants a file, not the folder '" + o.script + "'";
        } else if (a == "--save") {
            if (!value(o.savePath)) return r;
            if (o.savePath.empty()) r.error = "--save needs a path";
        } else if (a == "--art-sheet") {
            if (!value(o.artSheet)) return r;
            if (o.artSheet.empty()) r.error = "--art-sheet needs a file name";
        } else if (a == "--sound-sheet") {
            if (!value(o.soundSheet)) return r;
            if (o.soundSheet.empty()) r.error = "--sound-sheet needs a folder";
        } else if (a == "--write-icons") {
            if (!value(o.writeIcons)) return r;
            if (o.writeIcons.empty()) r.error = "--write-icons needs a folder";
        } else if (a == "--write-icon") {
            // Two words are taken in order, the size and then the file, so "--write-icon=64
            // icon.png" works too.
            if (!value(v) || !value(o.iconFile)) return r;
            long long n = 0;
            if (!ParseInt(v, n) || n < 16 || n > 2048) r.error = "--write-icon wants a size from 16 to 2048 pixels";
            else if (o.iconFile.empty()) r.error = "--write-icon needs a file name";
            o.iconSize = static_cast<int>(n);
        } else if (a == "--scene") {
            if (!value(v)) return r;
            long long n = 0;
            if (!ParseInt(v, n) || n < 0 || n > 2) r.error = "--scene wants a scene index 0 to 2, not '" + v + "'";
            else o.startScene = static_cast<int>(n);
        } else if (a == "--test-hook") {
            if (!value(v)) return r;
            // The key ends at the first equals sign and may not be empty; the value may hold
            // further ones. Only display-hz has its value checked here, any other key is stored as
            // given.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) r.error = "--test-hook wants KEY=VALUE, not '" + v + "'";
            else if (v.substr(0, eq) == "display-hz" && !DisplayRate(v.substr(eq + 1)))
                r.error = "--test-hook display-hz wants a display rate of 1 to 1000 Hz, not '" + v.substr(eq + 1) + "'";
            else o.testHooks[v.substr(0, eq)] = v.substr(eq + 1);
        } else if (a == "--seed") {
            if (!value(v)) return r;
            long long n = 0;
            // Negative numbers are refused before the cast, which would wrap them to huge seeds.
            // As the number is read as a long long, the largest seed is 2^63 - 1.
            if (!ParseInt(v, n) || n < 0) r.error = "--seed wants a whole number of 0 or more, not '" + v + "'";
            else o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--clock") {
            if (!value(v)) return r;
            // An empty result doubles as the sign that the text could not be read.
            o.clock = DateTime::Parse(v);
            if (!o.clock) r.error = "--clock wants a moment like 2027-01-01T10:00:00, not '" + v + "'";
        } else if (a == "--window") {
            if (!value(v)) return r;
            auto x = v.find('x');
            long long w = 0, h = 0;
            // "540x960" splits into 540 and 960. In "540x960x2" the second part is "960x2", which
            // ParseInt refuses. Both sizes are stored together or not at all, so 0 keeps meaning
            // that none was given.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 100 ||
                h < 100 || w > 16384 || h > 16384)
                r.error = "--window wants a size like 540x960 (100 to 16384 each), not '" + v + "'";
            else {
                o.windowWidth = static_cast<int>(w);
                o.windowHeight = static_cast<int>(h);
            }
        } else if (a == "--safe-area") {
            if (!value(v)) return r;
            float f[4];
            std::size_t at = 0;
            int n = 0;
            bool ok = true, ended = false;
            // Reads up to four numbers between commas. For "0,60,1080,1800" the fourth part has no
            // comma after it, so the loop leaves with n at 4 and ended true.
            while (ok && n < 4) {
                std::size_t comma = v.find(',', at);
                std::string part = v.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                ok = ParseFloat(part, f[n]) && f[n] >= 0;
                ++n;
                // The assignment is meant: ended records whether this part was the last. A fifth
                // number or a trailing comma leaves it false after four parts, and three numbers
                // leave it true with n at 3.
                if ((ended = comma == std::string::npos)) break;
                at = comma + 1;
            }
            // The order matters: f[2] and f[3] are looked at only once four numbers are known to
            // have been read, as f starts uninitialised.
            if (!ok || n != 4 || !ended || f[2] <= 0 || f[3] <= 0)
                r.error = "--safe-area wants x,y,w,h in canvas units (the canvas is 1080 x 1920, origin lower left), not '" +
                          v + "'";
            else o.safeArea = Rect{f[0], f[1], f[2], f[3]};
        } else {
            r.error = "unknown option '" + a + "'";
        }
        // The one exit for errors set without a return in the branches above, so the first error
        // is the one reported.
        if (!r.error.empty()) return r;
    }
    return r;
}

const std::vector<OptionDoc>& OptionDocs()
{
    static const std::vector<OptionDoc> docs = {
        {"--headless", "", "no window, no sound; game time runs in frames of 1/60 s",
         "no window and no sound; game time runs in frames of 1/60 s as fast as the machine allows"},
        {"--script", "FILE|-", "run automation commands from FILE (- reads standard input)",
         "runs automation commands from FILE (`-` reads standard input); the game ends when the script does. "
         "Headless, the frames follow each other as fast as the machine allows; in a window the script plays in "
         "real time, its taps and waits going into the window's own loop as a player's would"},
        {"--save", "PATH", "the save file to use", "the save file to use"},
        {"--seed", "N", "seed the random source", "seeds the random source, for repeatable runs"},
        {"--clock", "YYYY-MM-DDTHH:MM:SS", "start the wall clock at this local time",
         "starts the wall clock at this local time; it then moves with game time"},
        {"--debug", "", "show the debug panel", "shows the debug panel in the title and the town"},
        {"--log", "", "write the debug log to standard error", "writes the debug log to standard error"},
        {"--window", "WxH", "window size in pixels (default: as last time, or fitted to the screen)",
         "window size in pixels; without it the window opens as it was left, or as the largest portrait window "
         "the screen's usable area holds; it is resizable, down to 360x640"},
        {"--fullscreen", "", "start in full screen", "starts in full screen"},
        {"--safe-area", "X,Y,W,H", "pretend the screen's safe area is this rectangle (canvas units, from the lower left)",
         "pretends the screen's safe area is this rectangle, in canvas units (the canvas is 1080 × 1920 whatever the "
         "window's size), origin lower left; bars laid out for the full width are squeezed into it"},
        {"--art-sheet", "FILE.png", "write a sheet of every picture to FILE.png and exit",
         "writes every picture of the game, labelled, on one sheet and exits"},
        {"--sound-sheet", "DIR", "write every piece of music and every effect as a WAV file into DIR and exit",
         "writes every piece of music and every effect as a 16-bit WAV file into DIR (made if missing), with "
         "`index.txt` giving each one's length, peak and loudness, and exits"},
        {"--write-icons", "DIR", "(the build) write the desktop icons under DIR/hicolor and exit",
         "(the build) paints the desktop icons into DIR/hicolor and exits"},
        {"--write-icon", "N FILE.png", "(the browser build) write the game's icon, N pixels square, to FILE.png and exit",
         "(the browser build) paints the game's icon, N pixels square (16 to 2048), into FILE.png and exits"},
        {"--scene", "N", "(tests) start in scene N: 0 title, 1 town, 2 mine",
         "(tests) starts in scene N: 0 the title, 1 the town, 2 a mine"},
        {"--test-hook", "KEY=VALUE", "(tests) a named value the game reads, such as stage=5",
         "(tests) a named value the game reads, e.g. `stage=5` for the mine started with `--scene 2`, "
         "`ad=fail-to-load` or `ad=fail-to-show` for the rewarded video, `display-hz=144` to step a headless run "
         "as a display of that rate would, `ids=unique` to end a script with status 1, naming them, after any line "
         "that leaves two shown controls with one name"},
        {"--help", "", "show this text and exit", "prints the options, the keys and the exit statuses, and exits"},
        {"--version", "", "show the version and exit", "prints the version and exits"},
    };
    return docs;
}

const std::vector<KeyDoc>& KeyDocs()
{
    static const std::vector<KeyDoc> docs = {
        {"Esc", "close the topmost panel or dialog; on the title, ask to quit",
         "closes the topmost panel or dialog, as its close button does; on the title, asks before quitting"},
        {"Enter, Space", "press the dialog's default button", "presses the dialog's default button"},
        {"M", "mute or unmute the sound", "mutes or unmutes the sound"},
        {"F11, Alt+Enter", "full screen on or off", "full screen on or off"},
        {"F12", "save a screenshot to your pictures folder",
         "saves a screenshot to your pictures folder and says so on screen"},
    };
    return docs;
}

// These describe the statuses and do not set them; code that exits with a status has to agree with
// this table.
const std::vector<ExitDoc>& ExitDocs()
{
    static const std::vector<ExitDoc> docs = {
        {0, "the game ran and saved"},
        {1, "it could not start (no display, no Japanese font)"},
        {2, "a bad option or script line"},
        {3, "the save is in use by another running game or locked by another program (a window says so and "
            "offers to try again)"},
        {4, "the last changes could not be saved"},
    };
    return docs;
}

// Fills each line greedily. The first item follows first or the indent with no space between, so
// first has to bring its own trailing space.
std::vector<std::string> SynopsisLines(const std::string& first, std::size_t width)
{
    std::vector<std::string> lines{first};
    // Code points, not bytes, so the indent lines up.
    auto columns = [](const std::string& s) {
        std::size_t n = 0;
        // Counts each byte except UTF-8 continuation bytes (10xxxxxx), so a three-byte character
        // adds 1.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    const std::string indent(columns(first), ' ');
    bool lineEmpty = true;
    for (const OptionDoc& d : OptionDocs()) {
        const std::string item = std::string("[") + d.name + (*d.value ? std::string(" ") + d.value : "") + "]";
        // The 1 is the joining space. With "usage: game " (12 columns) and a width of 80, four
        // items bring the line to 67; the --clock item needs 1 + 29 more, making 97, and starts a
        // new line. An item wider than the width still goes on an empty line, so no blank lines
        // arise.
        if (!lineEmpty && columns(lines.back()) + 1 + item.size() > width) {
            lines.push_back(indent);
            lineEmpty = true;
        }
        lines.back() += (lineEmpty ? "" : " ") + item;
        lineEmpty = false;
    }
    return lines;
}

std::string Usage(const std::string& program)
{
    std::string out;
    for (const std::string& line : SynopsisLines("usage: " + program + " ", 80)) out += line + "\n";
    // Two columns: the left padded to 24, the right wrapped at 80 under itself.
    auto row = [&](std::string left, const std::string& right) {
        left = "  " + left;
        // "  --test-hook KEY=VALUE" is 23 long and gets one space. At 24 or more no gap would be
        // left, so the description starts on the next line, as for --clock with 29.
        if (left.size() < 24) left.resize(24, ' ');
        else left += "\n" + std::string(24, ' ');
        // Kept apart from left.size(), which also counts earlier lines once left holds a line
        // break. It counts bytes, which matches columns while the brief texts are plain ASCII.
        std::size_t column = 24;
        std::size_t at = 0;
        while (at < right.size()) {
            std::size_t end = right.find(' ', at);
            if (end == std::string::npos) end = right.size();
            const std::string word = right.substr(at, end - at);
            // A column above 24 means the line already has a word. A word longer than the 56
            // columns available is therefore put on its own line uncut.
            if (column > 24 && column + 1 + word.size() > 80) {
                left += "\n" + std::string(24, ' ');
                column = 24;
            } else if (column > 24) {
                left += ' ';
                ++column;
            }
            left += word;
            column += word.size();
            // Steps over the space; after the last word this passes the end of the text and stops
            // the loop.
            at = end + 1;
        }
        out += left + "\n";
    };
    out += "\n";
    for (const OptionDoc& d : OptionDocs()) row(std::string(d.name) + (*d.value ? std::string(" ") + d.value : ""), d.brief);
    out += "\nOptions taking a value accept --option=value as well.\n\nKeys:\n";
    for (const KeyDoc& k : KeyDocs()) row(k.keys, k.brief);
    out += "\nExit statuses:\n";
    for (const ExitDoc& e : ExitDocs()) row(std::to_string(e.status), e.meaning);
    out += "\nThe save is kept in\n  " + DefaultSavePath() +
           "\nThe window's size, place and full screen are remembered in\n  " + DefaultWindowConfigPath() + "\n";
    return out;
}

// Only puts the path together; no folder is made here.
std::string DefaultSavePath() { return (XdgBase("XDG_DATA_HOME", ".local/share") / "delverdom" / "save.db").string(); }

std::string DefaultWindowConfigPath()
{
    return (XdgBase("XDG_CONFIG_HOME", ".config") / "delverdom" / "window.conf").string();
}

}  // namespace app
