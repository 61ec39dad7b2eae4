#include "art/GameIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using eng::Color;
using eng::Vec2;

// The shapes in fractions of the icon's side, shared by the painter and the SVG.
constexpr float kCorner = 0.22f;
constexpr Color kRockTop = Color::Rgb255(92, 70, 54);
constexpr Color kRockBottom = Color::Rgb255(44, 32, 26);
const std::vector<Vec2> kGem{{0.5f, 0.16f}, {0.82f, 0.42f}, {0.5f, 0.86f}, {0.18f, 0.42f}};
// These repeat the smallest and largest y in kGem so that the gradient spans the whole gem; change
// them together.
constexpr float kGemTop = 0.16f, kGemBottom = 0.86f;
constexpr Color kGemLight = Color::Rgb255(150, 240, 255);
constexpr Color kGemDeep = Color::Rgb255(40, 120, 220);
const std::vector<Vec2> kGleam{{0.5f, 0.16f}, {0.64f, 0.42f}, {0.36f, 0.42f}};
constexpr Color kGleamColor{1, 1, 1, 0.45f};

std::vector<Vec2> Scaled(const std::vector<Vec2>& points, float s)
{
    std::vector<Vec2> out;
    for (Vec2 p : points) out.push_back({p.x * s, p.y * s});
    return out;
}

// Gives #rrggbb, which with its terminator fills the 8 bytes exactly, so components must lie in 0
// to 1. Alpha is dropped.
std::string Hex(Color c)
{
    char buf[8];
    auto byte = [](float f) { return static_cast<int>(f * 255 + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

// At side 256 the gem's first corner becomes "128,40.96"; a space goes before every pair but the
// first.
std::string Points(const std::vector<Vec2>& points, float s)
{
    std::string out;
    char buf[48];
    for (Vec2 p : points) {
        std::snprintf(buf, sizeof buf, "%s%g,%g", out.empty() ? "" : " ", p.x * s, p.y * s);
        out += buf;
    }
    return out;
}

bool WritePng(const eng::PixelCanvas& c, const std::string& path, std::string& error)
{
    // The surface borrows the canvas's pixels without copying, so the canvas must outlive it. SDL
    // asks for a non-const pointer, hence the cast.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(c.Bytes().data()), c.Width(),
                                                        c.Height(), 32, c.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

// Takes the side from the width alone, so the canvas should be square.
void PaintGameIcon(eng::PixelCanvas& c)
{
    const float s = static_cast<float>(c.Width());
    c.FillRoundRect({0, 0, s, s}, s * kCorner, eng::LinearGradient({0, 0}, {0, s}, kRockTop, kRockBottom));
    c.FillPolygon(Scaled(kGem, s), eng::LinearGradient({0, s * kGemTop}, {0, s * kGemBottom}, kGemLight, kGemDeep));
    c.FillPolygon(Scaled(kGleam, s), kGleamColor);
}

// Repeats PaintGameIcon's three layers in the same order. The text goes through fixed buffers that
// snprintf cuts silently, so longer templates need larger ones.
std::string GameIconSvg(int size)
{
    const float s = static_cast<float>(size);
    char head[256];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n", size,
                  size, size, size);
    char rock[160];
    std::snprintf(rock, sizeof rock, "  <rect width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"url(#rock)\"/>\n", s, s,
                  s * kCorner);
    char gradients[512];
    std::snprintf(gradients, sizeof gradients,
                  "  <defs>\n"
                  "    <linearGradient id=\"rock\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"%g\">"
                  "<stop offset=\"0\" stop-color=\"%s\"/><stop offset=\"1\" stop-color=\"%s\"/></linearGradient>\n"
                  "    <linearGradient id=\"gem\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%g\" x2=\"0\" y2=\"%g\">"
                  "<stop offset=\"0\" stop-color=\"%s\"/><stop offset=\"1\" stop-color=\"%s\"/></linearGradient>\n"
                  "  </defs>\n",
                  s, Hex(kRockTop).c_str(), Hex(kRockBottom).c_str(), s * kGemTop, s * kGemBottom,
                  Hex(kGemLight).c_str(), Hex(kGemDeep).c_str());
    std::string svg = head;
    svg += "  <title>地底探訪 DELVERDOM</title>\n";
    svg += gradients;
    svg += rock;
    svg += "  <polygon points=\"" + Points(kGem, s) + "\" fill=\"url(#gem)\"/>\n";
    char opacity[16];
    std::snprintf(opacity, sizeof opacity, "%g", kGleamColor.a);
    // Hex leaves out the alpha, so the gleam's 0.45 is written separately as its opacity.
    svg += "  <polygon points=\"" + Points(kGleam, s) + "\" fill=\"" + Hex(kGleamColor) + "\" fill-opacity=\"" +
           opacity + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}

bool WriteGameIcon(int size, const std::string& path, std::string& error)
{
    eng::PixelCanvas canvas(size, size);
    PaintGameIcon(canvas);
    return WritePng(canvas, path, error);
}

bool WriteGameIcons(const std::string& dir, const std::string& name, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string n = std::to_string(size);
        const fs::path folder = fs::path(dir) / "hicolor" / (n + "x" + n) / "apps";
        fs::create_directories(folder, ec);
        if (!WriteGameIcon(size, (folder / (name + ".png")).string(), error)) return false;
    }
    const fs::path scalable = fs::path(dir) / "hicolor" / "scalable" / "apps";
    fs::create_directories(scalable, ec);
    const std::string path = (scalable / (name + ".svg")).string();
    std::ofstream out(path, std::ios::trunc);
    out << GameIconSvg(256);
    if (!out.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
