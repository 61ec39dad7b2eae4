// WindowConfig: where the window was and how big, remembered between runs in a small
// text file of its own (not in the save, whose keys belong to the game):
//
//   width=540
//   height=960
//   x=120
//   y=40
//   fullscreen=0
//
// A file that cannot be read as such is ignored with a line in the log, and the
// window opens at its default size; it is written anew when the game ends.
#pragma once

#include <optional>
#include <string>

namespace eng {

struct WindowPlacement {
    int width = 0;
    int height = 0;
    std::optional<int> x, y;  // unset: let the desktop place the window
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The remembered placement, or nullopt when there is none or it is damaged (logged).
std::optional<WindowPlacement> LoadWindowPlacement(const std::string& path);
// Writes the placement, making the folder as needed; false (logged) when it cannot.
bool SaveWindowPlacement(const std::string& path, const WindowPlacement& placement);

// The largest portrait 9:16 size that fits in an area of the screen, a little short
// of its full height so the window's frame fits too, and never smaller than the
// least size at which the text stays readable (unless the area itself is smaller).
struct Size {
    int width = 0;
    int height = 0;
};
Size FitPortrait(int areaWidth, int areaHeight);
// The least size of the window: the canvas at a third of its size.
constexpr Size kMinimumWindow{360, 640};
// A size asked for (--window) that the screen's usable area cannot hold, made as
// much smaller as it must be to fit, in its own proportions (but never below the
// least size while the area holds that); a size that fits stays as it is.
Size FitAsked(Size asked, int areaWidth, int areaHeight);

}  // namespace eng
