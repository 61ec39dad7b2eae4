// How the portrait canvas sits in a window of any shape: scaled as large as fits,
// centred, with bars on the sides that are left over (letterboxing). Pointer
// positions come back through the same arithmetic.
#pragma once

#include "engine/Geometry.h"

namespace eng::render {

struct Letterbox {
    float scale = 1;    // output pixels per canvas unit
    float offsetX = 0;  // output pixels from the window's left to the canvas
    float offsetY = 0;
    int outputWidth = static_cast<int>(kCanvasWidth);
    int outputHeight = static_cast<int>(kCanvasHeight);

    Vec2 ToPixels(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
    Vec2 ToCanvas(Vec2 pixels) const { return {(pixels.x - offsetX) / scale, (pixels.y - offsetY) / scale}; }
    // A point given as fractions of the window (as touch events report it).
    Vec2 FractionToCanvas(Vec2 fraction) const
    {
        return ToCanvas({fraction.x * static_cast<float>(outputWidth), fraction.y * static_cast<float>(outputHeight)});
    }
    Rect ToPixels(const Rect& r) const { return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale}; }
    // The canvas's area in output pixels.
    Rect CanvasPixels() const { return ToPixels(Rect{0, 0, kCanvasWidth, kCanvasHeight}); }
};

// The letterbox of the canvas in an output of this many pixels.
Letterbox FitCanvas(int outputWidth, int outputHeight);

// The canvas point where a world point is seen by a camera centred on cameraCentre
// that shows 2 * orthoSize world units from top to bottom (world y grows up).
Vec2 WorldToCanvas(Vec2 world, Vec2 cameraCentre, float orthoSize);

}  // namespace eng::render
