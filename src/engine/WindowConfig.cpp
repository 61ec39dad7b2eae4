#include "engine/WindowConfig.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Log.h"

namespace eng {

namespace {

bool ToInt(const std::string& s, int& out)
{
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::optional<WindowPlacement> Damaged(const std::string& path, const std::string& why)
{
    log::Error("ignoring the window settings in " + path + ": " + why + "; the window opens at its default size");
    return std::nullopt;
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path);
    if (!in) return Damaged(path, "it cannot be read");
    std::map<std::string, int> values;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        int v = 0;
        if (eq == std::string::npos || !ToInt(line.substr(eq + 1), v))
            return Damaged(path, "line " + std::to_string(number) + " is not key=number");
        values[line.substr(0, eq)] = v;
    }
    WindowPlacement p;
    if (!values.count("width") || !values.count("height")) return Damaged(path, "it has no width and height");
    p.width = values["width"];
    p.height = values["height"];
    if (p.width < kMinimumWindow.width / 2 || p.height < kMinimumWindow.height / 2 || p.width > 16384 ||
        p.height > 16384)
        return Damaged(path, "the size " + std::to_string(p.width) + "x" + std::to_string(p.height) +
                                 " is not a window's");
    if (values.count("x") != values.count("y")) return Damaged(path, "it has only one of x and y");
    if (values.count("x")) {
        p.x = values["x"];
        p.y = values["y"];
    }
    p.fullscreen = values.count("fullscreen") && values["fullscreen"] != 0;
    return p;
}

bool SaveWindowPlacement(const std::string& path, const WindowPlacement& p)
{
    std::error_code ec;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and renamed, so a game killed while writing leaves the old file.
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << "width=" << p.width << "\nheight=" << p.height << "\n";
        if (p.x && p.y) out << "x=" << *p.x << "\ny=" << *p.y << "\n";
        out << "fullscreen=" << (p.fullscreen ? 1 : 0) << "\n";
        if (!out.flush()) {
            log::Error("cannot write the window settings to " + temp);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        log::Error("cannot write the window settings to " + path + ": " + ec.message());
        return false;
    }
    return true;
}

Size FitPortrait(int areaWidth, int areaHeight)
{
    // A title bar and a frame take some of the usable height.
    int h = areaHeight * 92 / 100;
    int w = h * 9 / 16;
    if (w > areaWidth) {
        w = areaWidth;
        h = w * 16 / 9;
    }
    if (h < kMinimumWindow.height && areaHeight >= kMinimumWindow.height && areaWidth >= kMinimumWindow.width)
        return kMinimumWindow;
    return {std::max(w, 1), std::max(h, 1)};
}

}  // namespace eng
