#include "art/TitleBackdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/pictures/Pictures.h"

namespace art {

namespace {

using eng::Color;
using eng::PixelCanvas;
using eng::Rect;
using eng::Vec2;

// Painted at half the canvas's resolution; the picture is drawn over the whole canvas.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kHorizon = 360;

Color Hex(std::uint32_t rgb, float a = 1)
{
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
}

// A seeded dice for the stars.
struct Dice {
    std::uint32_t state;
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / float(1 << 24);
    }
};

void PaintSky(PixelCanvas& c)
{
    c.FillRect({0, 0, kWidth, 230}, Hex(0x131a3c));
    c.FillRoundRect({0, 0, kWidth, 230}, 0, eng::LinearGradient({0, 0}, {0, 230}, Hex(0x111736), Hex(0x4a3466)));
    c.FillRoundRect({0, 229, kWidth, kHorizon - 228}, 0,
                    eng::LinearGradient({0, 230}, {0, kHorizon}, Hex(0x4a3466), Hex(0xf2a25e)));
    Dice dice{77};
    for (int i = 0; i < 46; ++i) {
        const Vec2 p{dice.Next() * kWidth, dice.Next() * 190};
        const float r = 0.6f + dice.Next() * 1.1f;
        c.FillCircle(p, r, Hex(0xfff6e0, 0.35f + 0.6f * dice.Next() * (1 - p.y / 220)));
    }
    // The sun going down into the sea.
    const Vec2 sun{392, kHorizon + 4};
    c.FillCircle(sun, 130, eng::RadialGradient(sun, 130, Hex(0xffc27a, 0.55f), Hex(0xffc27a, 0)));
    c.FillCircle(sun, 40, eng::RadialGradient(sun, 40, Hex(0xfff2c0), Hex(0xffc26a)));
}

void PaintSea(PixelCanvas& c)
{
    c.FillRoundRect({0, kHorizon, kWidth, 130}, 0,
                    eng::LinearGradient({0, kHorizon}, {0, kHorizon + 130}, Hex(0x46508a), Hex(0x18223f)));
    // A far headland on the left.
    c.FillPolygon({{0, kHorizon + 2}, {40, kHorizon - 14}, {96, kHorizon - 20}, {150, kHorizon - 6}, {190, kHorizon + 2}},
                  Hex(0x2a2747));
    // The sun's path on the water, broken by the swell.
    for (int i = 0; i < 14; ++i) {
        const float y = kHorizon + 6 + i * 8.5f;
        const float half = 46 - i * 2.2f + (i % 3) * 6;
        const float shift = (i % 2 ? 7.f : -5.f);
        c.StrokeLine({392 - half + shift, y}, {392 + half + shift, y}, 2.2f, Hex(0xffd08a, 0.6f - i * 0.035f));
    }
    for (int i = 0; i < 10; ++i) {
        const float y = kHorizon + 20 + i * 11.f;
        const float x = 30 + (i * 97) % 300;
        c.StrokeLine({x, y}, {x + 40 + i * 3, y}, 1.6f, Hex(0xb8c4ff, 0.18f));
    }
}

void PaintCliff(PixelCanvas& c)
{
    const std::vector<Vec2> outline{{0, 478}, {48, 446}, {130, 432}, {214, 444}, {300, 424}, {384, 438},
                                    {462, 428}, {540, 452}, {540, kHeight}, {0, kHeight}};
    c.FillPolygon(outline, [](Vec2 p) {
        const float n = eng::FractalNoise(p.x / 14, p.y / 9, 31);
        const Color top = Hex(0x6a5240), bottom = Hex(0x2c2019);
        const Color base = eng::Mix(top, bottom, std::clamp((p.y - 430) / 480, 0.f, 1.f));
        // Strata: darker bands that wander a little.
        const float band = std::sin((p.y + 10 * eng::ValueNoise(p.x / 60, 0, 5)) / 23) * 0.5f + 0.5f;
        return eng::Mix(base, Hex(0x1e1510), 0.18f * band + 0.28f * (n - 0.5f));
    });
    // Grass on the rim.
    for (std::size_t i = 0; i + 1 < 8; ++i) c.StrokeLine(outline[i], outline[i + 1], 5, Hex(0x4a6a34));
}

void PaintMouth(PixelCanvas& c)
{
    const Rect mouth{kTitleMineMouth.x / 2, kTitleMineMouth.y / 2, kTitleMineMouth.w / 2, kTitleMineMouth.h / 2};
    const Vec2 deep{mouth.x + mouth.w / 2, mouth.y + mouth.h * 0.6f};
    c.FillRoundRect({mouth.x - 8, mouth.y - 8, mouth.w + 16, mouth.h + 40}, 70, Hex(0x140e0a));
    c.FillRoundRect({mouth.x, mouth.y, mouth.w, mouth.h + 30}, 64,
                    eng::RadialGradient(deep, 300, Hex(0x2a1d14), Hex(0x0b0806)));
    // The timber frame: two posts and the lintel.
    const Color wood = Hex(0x7a5430), woodDark = Hex(0x4a3018);
    for (float x : {mouth.x - 22, mouth.x + mouth.w - 4}) {
        c.FillRoundRect({x, mouth.y + 10, 26, mouth.h + 30}, 4, eng::LinearGradient({x, 0}, {x + 26, 0}, wood, woodDark));
        for (float y = mouth.y + 40; y < mouth.y + mouth.h; y += 120) c.FillCircle({x + 13, y}, 3, Hex(0x2a1a0e));
    }
    c.FillRoundRect({mouth.x - 40, mouth.y - 26, mouth.w + 80, 34}, 6,
                    eng::LinearGradient({0, mouth.y - 26}, {0, mouth.y + 8}, Hex(0x8a6238), woodDark));
    // Lanterns on the posts.
    for (float x : {mouth.x - 9, mouth.x + mouth.w + 9}) {
        const Vec2 lamp{x, mouth.y + 70};
        c.FillCircle(lamp, 70, eng::RadialGradient(lamp, 70, Hex(0xffb850, 0.5f), Hex(0xffb850, 0)));
        c.FillRoundRect({x - 9, lamp.y - 14, 18, 26}, 5, Hex(0xffd27a));
        c.FillRect({x - 11, lamp.y - 18, 22, 5}, Hex(0x3a2614));
    }
}

void PaintGround(PixelCanvas& c)
{
    const float top = (kTitleMineMouth.y + kTitleMineMouth.h) / 2 + 14;
    c.FillRoundRect({0, top, kWidth, kHeight - top}, 0,
                    eng::LinearGradient({0, top}, {0, kHeight}, Hex(0x3a2c20), Hex(0x181009)));
    // The rails running into the mine.
    const float mid = kWidth / 2.f;
    for (float y = top + 6; y < kHeight; y += 22) {
        const float spread = 40 + (y - top) * 0.9f;
        c.StrokeLine({mid - spread - 12, y}, {mid + spread + 12, y}, 6, Hex(0x4a3420));
    }
    c.StrokeLine({mid - 40, top}, {mid - 40 - (kHeight - top) * 0.9f, kHeight}, 5, Hex(0x9a948c));
    c.StrokeLine({mid + 40, top}, {mid + 40 + (kHeight - top) * 0.9f, kHeight}, 5, Hex(0x9a948c));
}

}  // namespace

void RegisterTitleBackdrop(eng::Pictures& pictures)
{
    if (pictures.Has(kTitleBackdrop)) return;
    pictures.AddDrawn(kTitleBackdrop, kWidth, kHeight, [](PixelCanvas& c) {
        PaintSky(c);
        PaintSea(c);
        PaintCliff(c);
        PaintMouth(c);
        PaintGround(c);
    }, eng::PictureStore::Painterly);
}

}  // namespace art
