/*
 * Paints a rounded tile with a vertical gradient, then a four-cornered gem and a translucent
 * highlight on its upper part.
 */
#include "art/WindowIcon.h"

#include "engine/pictures/PixelCanvas.h"

void PaintWindowIcon(eng::PixelCanvas& c)
{
    using eng::Color;
    using eng::LinearGradient;
    // All measures are fractions of the width, so the height must match it.
    const float s = c.Width();
    c.FillRoundRect({0, 0, s, s}, s * 0.22f, LinearGradient({0, 0}, {0, s}, Color::Rgb255(92, 70, 54), Color::Rgb255(44, 32, 26)));
    c.FillPolygon({{s * 0.5f, s * 0.16f}, {s * 0.82f, s * 0.42f}, {s * 0.5f, s * 0.86f}, {s * 0.18f, s * 0.42f}},
                  LinearGradient({0, s * 0.16f}, {0, s * 0.86f}, Color::Rgb255(150, 240, 255), Color::Rgb255(40, 120, 220)));
    c.FillPolygon({{s * 0.5f, s * 0.16f}, {s * 0.64f, s * 0.42f}, {s * 0.36f, s * 0.42f}}, Color{1, 1, 1, 0.45f});
}
