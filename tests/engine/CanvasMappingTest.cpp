#include "engine/render/CanvasMapping.h"

#include <gtest/gtest.h>

#include "engine/render/Affine.h"

namespace {

using eng::Vec2;
using eng::render::FitCanvas;

struct FitCase {
    int w, h;
    float scale, offsetX, offsetY;
};

TEST(CanvasMapping, LetterboxesThePortraitCanvasIntoAnyWindow)
{
    const FitCase cases[] = {
        {540, 960, 0.5f, 0, 0},           // the default window: exactly half
        {1080, 1920, 1, 0, 0},            // a phone's own size, and the screenshot
        {1000, 1000, 1000 / 1920.f, 218, 0},  // square: bars left and right
        {1080, 2400, 1, 0, 240},          // a tall phone: bars above and below
        {1920, 1080, 0.5625f, 656, 0},    // a landscape monitor
    };
    for (const FitCase& c : cases) {
        const auto box = FitCanvas(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
        // The canvas fits inside the window and touches two of its sides.
        const eng::Rect px = box.CanvasPixels();
        EXPECT_LE(px.x + px.w, c.w + 0.01f);
        EXPECT_LE(px.y + px.h, c.h + 0.01f);
        EXPECT_TRUE(std::abs(px.w - c.w) < 1 || std::abs(px.h - c.h) < 1);
    }
}

TEST(CanvasMapping, PointerPositionsComeBackThroughTheBars)
{
    const auto box = FitCanvas(1000, 1000);  // canvas 562.5 px wide from x = 218
    // A touch at the window's centre is the canvas's centre.
    const Vec2 c = box.FractionToCanvas({0.5f, 0.5f});
    EXPECT_NEAR(c.x, 540, 2);  // the bars are whole pixels
    EXPECT_NEAR(c.y, 960, 0.01);
    // The canvas's left edge and a point in the left bar (off the canvas, x < 0).
    EXPECT_NEAR(box.ToCanvas({218, 0}).x, 0, 1e-3);
    EXPECT_LT(box.FractionToCanvas({0.1f, 0.5f}).x, 0);
    // Pixels to canvas and back.
    const Vec2 p{123.5f, 777};
    const Vec2 back = box.ToPixels(box.ToCanvas(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
}

TEST(CanvasMapping, TheCameraShowsTenWorldUnitsTopToBottom)
{
    using eng::render::WorldToCanvas;
    const Vec2 centre = WorldToCanvas({3, 1}, {3, 1}, 5);
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 960);
    // One world unit is 192 canvas units, and world y grows up.
    const Vec2 up = WorldToCanvas({4, 2}, {3, 1}, 5);
    EXPECT_FLOAT_EQ(up.x, 540 + 192);
    EXPECT_FLOAT_EQ(up.y, 960 - 192);
    // A wider view (orthoSize 10) halves everything.
    EXPECT_FLOAT_EQ(WorldToCanvas({4, 1}, {3, 1}, 10).x, 540 + 96);
}

TEST(CanvasMapping, TurnsAndScalesAboutAPoint)
{
    using eng::render::Affine;
    // A quarter turn counter-clockwise on screen about (100, 100): right of it goes up.
    const Affine turn = Affine::About({100, 100}, 90, {1, 1});
    const Vec2 p = turn.Apply({110, 100});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 90, 1e-4);
    EXPECT_NEAR(turn.AngleDegrees(), 90, 1e-4);
    // Children inherit: a half-size parent and a turned child compose.
    const Affine both = Affine::About({0, 0}, 0, {0.5f, 0.5f}).Then(turn);
    EXPECT_NEAR(both.Scale(), 0.5f, 1e-5);
    EXPECT_NEAR(both.Apply({110, 100}).y, 45, 1e-4);
}

}  // namespace
