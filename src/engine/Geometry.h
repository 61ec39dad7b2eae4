// Small value types shared by the engine: points, rectangles and colours.
// Canvas coordinates have their origin at the top left and grow right and down;
// world coordinates (the town's strip, the pinball board) grow right and up.
#pragma once

#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Colour with components from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Rgb255(int r, int g, int b, int a = 255)
    {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

// The portrait canvas every scene is laid out on.
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
// World units to canvas units: the camera shows 10 world units from top to bottom.
inline constexpr float kCanvasUnitsPerWorldUnit = kCanvasHeight / 10.f;

}  // namespace eng
