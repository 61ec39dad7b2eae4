// The game's window icon: a gem on a rock, painted like every other picture.
#pragma once

namespace eng {
class PixelCanvas;
}

// Paints the icon over the whole of a square canvas, at any size.
void PaintWindowIcon(eng::PixelCanvas& c);
