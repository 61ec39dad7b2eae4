// The game's icon: a blue gem on a brown rock, the same shapes at every size. The
// window shows it, and the build writes it for the desktop's menus: PNGs at the
// sizes of the hicolor icon theme and an SVG drawn from the same shapes.
#pragma once

#include <string>

#include "engine/pictures/PixelCanvas.h"

// Paints the icon over the whole (square) canvas.
void PaintGameIcon(eng::PixelCanvas& canvas);

// The icon as an SVG document of `size` pixels.
std::string GameIconSvg(int size);

// Writes DIR/hicolor/NxN/apps/NAME.png for each of 16, 22, 24, 32 (menus and panels),
// 48, 64, 128, 256 and 512, and
// DIR/hicolor/scalable/apps/NAME.svg. False with `error` when a file cannot be written.
bool WriteGameIcons(const std::string& dir, const std::string& name, std::string& error);

// Writes the icon, `size` pixels square, to the PNG file `path` (the browser build's
// home-screen icons). False with `error` when it cannot be written.
bool WriteGameIcon(int size, const std::string& path, std::string& error);
