#include "engine/WindowConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Log.h"
#include "engine/UserFolders.h"

namespace eng {

namespace {

// The most a window's settings file holds, and the farthest a window may be placed.
constexpr off_t kMostBytes = 4096;
constexpr int kFarthest = 1 << 20;

// The result is a view into the caller's characters, so those must outlive it. A string of blanks
// gives an empty view.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Accepts only a whole decimal number: from_chars skips no spaces and takes no leading plus, and
// the end check refuses "12px". A number too big for an int fails through ec.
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
    // A file that does not exist, as on a first run, is no damage and logs nothing. With ec passed
    // in, a failed check gives false instead of throwing.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    // Only a small file of its own: a pipe, a device or a huge file is not waited on or read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Damaged(path, "it cannot be read");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Damaged(path, "it is not a regular file");
    }
    if (st.st_size > kMostBytes) {
        ::close(fd);
        return Damaged(path, "it is " + std::to_string(st.st_size) + " bytes, more than such a file holds");
    }
    std::string text(static_cast<std::size_t>(kMostBytes), '\0');
    // The buffer's size bounds the read, so a file that grew after the size check still yields at
    // most 4096 bytes.
    const ssize_t got = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (got < 0) return Damaged(path, "it cannot be read");
    text.resize(static_cast<std::size_t>(got));
    std::istringstream in(text);
    std::map<std::string, int> values;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string_view trimmed = Trim(line);  // spaces, and the CR of a file from another system
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const auto eq = trimmed.find('=');
        int v = 0;
        if (eq == std::string_view::npos || !ToInt(std::string(Trim(trimmed.substr(eq + 1))), v))
            return Damaged(path, "line " + std::to_string(number) + " is not key=number");
        // A repeated key keeps its last value. An unknown key is stored but not looked at, so it
        // does no harm as long as its value is a number.
        values[std::string(Trim(trimmed.substr(0, eq)))] = v;
    }
    WindowPlacement p;
    // Checked before the lookups below, because operator[] would quietly insert a 0 for a missing
    // key.
    if (!values.count("width") || !values.count("height")) return Damaged(path, "it has no width and height");
    p.width = values["width"];
    p.height = values["height"];
    // Sizes down to half the minimum, 180x320, are accepted.
    if (p.width < kMinimumWindow.width / 2 || p.height < kMinimumWindow.height / 2 || p.width > 16384 ||
        p.height > 16384)
        return Damaged(path, "the size " + std::to_string(p.width) + "x" + std::to_string(p.height) +
                                 " is not a window's");
    if (values.count("x") != values.count("y")) return Damaged(path, "it has only one of x and y");
    if (values.count("x")) {
        // Far beyond any desktop is no place; it must not reach the window's arithmetic.
        auto far = [](int v) { return v < -kFarthest || v > kFarthest; };
        if (far(values["x"]) || far(values["y"]))
            return Damaged(path, "the place " + std::to_string(values["x"]) + "," + std::to_string(values["y"]) +
                                     " is beyond any screen");
        p.x = values["x"];
        p.y = values["y"];
    }
    // A missing key means windowed, and any number but 0 means fullscreen.
    p.fullscreen = values.count("fullscreen") && values["fullscreen"] != 0;
    return p;
}

bool SaveWindowPlacement(const std::string& path, const WindowPlacement& p)
{
    std::error_code ec;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) MakePrivateFolders(file.parent_path(), ec);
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
    // For an area of 1920x1080, h is 993 and w is 558. In an area only 500 wide, the width rules
    // instead, giving 500x888.
    int w = h * 9 / 16;
    if (w > areaWidth) {
        w = areaWidth;
        h = w * 16 / 9;
    }
    // An area of 400x650 gives h = 598, below the minimum though 360x640 would fit, so the minimum
    // is used. An area of 300x600 cannot hold it and keeps 300x533.
    if (h < kMinimumWindow.height && areaHeight >= kMinimumWindow.height && areaWidth >= kMinimumWindow.width)
        return kMinimumWindow;
    return {std::max(w, 1), std::max(h, 1)};
}

Size FitAsked(Size asked, int areaWidth, int areaHeight)
{
    if (asked.width <= areaWidth && asked.height <= areaHeight) return asked;
    const double k = std::min(double(areaWidth) / asked.width, double(areaHeight) / asked.height);
    Size fit{std::max(1, int(asked.width * k)), std::max(1, int(asked.height * k))};
    if (areaWidth >= kMinimumWindow.width && areaHeight >= kMinimumWindow.height) {
        fit.width = std::max(fit.width, kMinimumWindow.width);
        fit.height = std::max(fit.height, kMinimumWindow.height);
    }
    return fit;
}

}  // namespace eng
