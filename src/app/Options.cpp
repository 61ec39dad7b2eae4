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
    char* end = nullptr;
    const double hz = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(hz) && hz >= 1 && hz <= 1000;
}

bool ParseInt(const std::string& s, long long& out)
{
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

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
        if (a.rfind("--", 0) == 0 && eq != std::string::npos && eq > 2) {
            out.push_back(a.substr(0, eq));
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
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / fallbackUnderHome;
    return std::filesystem::current_path();
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& given)
{
    const std::vector<std::string> args = SplitAssignments(given);
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) r.error = "--test-hook wants KEY=VALUE, not '" + v + "'";
            else if (v.substr(0, eq) == "display-hz" && !DisplayRate(v.substr(eq + 1)))
                r.error = "--test-hook display-hz wants a display rate of 1 to 1000 Hz, not '" + v.substr(eq + 1) + "'";
            else o.testHooks[v.substr(0, eq)] = v.substr(eq + 1);
        } else if (a == "--seed") {
            if (!value(v)) return r;
            long long n = 0;
            if (!ParseInt(v, n) || n < 0) r.error = "--seed wants a whole number of 0 or more, not '" + v + "'";
            else o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--clock") {
            if (!value(v)) return r;
            o.clock = DateTime::Parse(v);
            if (!o.clock) r.error = "--clock wants a moment like 2027-01-01T10:00:00, not '" + v + "'";
        } else if (a == "--window") {
            if (!value(v)) return r;
            auto x = v.find('x');
            long long w = 0, h = 0;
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
            while (ok && n < 4) {
                std::size_t comma = v.find(',', at);
                std::string part = v.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                ok = ParseFloat(part, f[n]) && f[n] >= 0;
                ++n;
                if ((ended = comma == std::string::npos)) break;
                at = comma + 1;
            }
            if (!ok || n != 4 || !ended || f[2] <= 0 || f[3] <= 0)
                r.error = "--safe-area wants x,y,w,h in canvas units (the canvas is 1080 x 1920, origin lower left), not '" +
                          v + "'";
            else o.safeArea = Rect{f[0], f[1], f[2], f[3]};
        } else {
            r.error = "unknown option '" + a + "'";
        }
        if (!r.error.empty()) return r;
    }
    return r;
}

std::string Usage(const std::string& program)
{
    return "usage: " + program +
           " [--headless] [--script FILE|-] [--save PATH] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS]\n"
           "       [--debug] [--log] [--window WxH] [--fullscreen] [--safe-area X,Y,W,H]\n"
           "       [--art-sheet FILE.png] [--sound-sheet DIR] [--write-icons DIR] [--write-icon N FILE.png]\n"
           "       [--scene N] [--test-hook KEY=VALUE] [--help] [--version]\n"
           "\n"
           "  --headless        no window and no sound; game time runs in frames of 1/60 s\n"
           "  --script FILE     run automation commands from FILE (- reads standard input)\n"
           "  --save PATH       the save file (default " + DefaultSavePath() + ")\n"
           "  --seed N          seed the random source\n"
           "  --clock T         start the wall clock at local time T\n"
           "  --debug           show the debug panel\n"
           "  --log             write the debug log to standard error\n"
           "  --window WxH      window size in pixels (default: as last time, or fitted to the screen)\n"
           "  --fullscreen      start in full screen\n"
           "  --safe-area       pretend the screen's safe area is this rectangle (canvas units of 1080 x 1920,\n"
           "                    from the lower left)\n"
           "  --art-sheet FILE  write a sheet of every picture to FILE and exit\n"
           "  --sound-sheet DIR write every piece of music and every effect as a WAV file into DIR and exit\n"
           "  --write-icons DIR (the build) write the desktop icons under DIR and exit\n"
           "  --write-icon N FILE  write the game's icon, N pixels square, to FILE.png and exit\n"
           "  --scene N         (tests) start in scene N: 0 title, 1 town, 2 mine\n"
           "  --test-hook K=V   (tests) a named value the game reads, such as stage=5\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "Options taking a value accept --option=value as well.\n"
           "\n"
           "Keys:\n"
           "  Esc               close the topmost panel or dialog; on the title, ask to quit\n"
           "  Enter, Space      press the dialog's default button\n"
           "  M                 mute or unmute the sound\n"
           "  F11, Alt+Enter    full screen on or off\n"
           "  F12               save a screenshot to your pictures folder\n"
           "\n"
           "The window's size, place and full screen are remembered in\n"
           "  " + DefaultWindowConfigPath() + "\n";
}

std::string DefaultSavePath() { return (XdgBase("XDG_DATA_HOME", ".local/share") / "delverdom" / "save.db").string(); }

std::string DefaultWindowConfigPath()
{
    return (XdgBase("XDG_CONFIG_HOME", ".config") / "delverdom" / "window.conf").string();
}

}  // namespace app
