#include "engine/render/ShapeRaster.h"

#include <gtest/gtest.h>

namespace {

using eng::Color;
using eng::render::RasterRoundRect;

struct Px {
    int r, g, b, a;
};
Px At(const std::vector<std::uint8_t>& px, int w, int x, int y)
{
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(ShapeRaster, RoundedCornersAreTransparentOutsideAndSmoothOnTheEdge)
{
    const int w = 100, h = 60;
    eng::render::RoundRectStyle style;
    style.radius = 20;
    style.fill = Color::Rgb255(200, 100, 50);
    const auto px = RasterRoundRect(w, h, style);
    EXPECT_EQ(At(px, w, 0, 0).a, 0) << "the corner is cut away";
    EXPECT_EQ(At(px, w, 50, 30).a, 255);
    EXPECT_EQ(At(px, w, 50, 30).r, 200);
    EXPECT_EQ(At(px, w, 0, 30).a, 255) << "the straight edge is full";
    // Along the corner's arc some pixels are only partly covered: anti-aliasing.
    int partial = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const int a = At(px, w, x, y).a;
            if (a > 0 && a < 255) ++partial;
            // Partly covered pixels keep the fill's colour (straight alpha, no dark fringe).
            if (a > 0) {
                EXPECT_EQ(At(px, w, x, y).r, 200);
            }
        }
    EXPECT_GT(partial, 10);
}

TEST(ShapeRaster, BorderAndGradient)
{
    const int w = 80, h = 100;
    const auto px = RasterRoundRect(
        w, h, {10, 4, Color::Rgb255(255, 255, 255), Color::Rgb255(0, 0, 0), Color::Rgb255(255, 0, 0)});
    EXPECT_EQ(At(px, w, 40, 1).r, 255);
    EXPECT_EQ(At(px, w, 40, 1).g, 0) << "the rim is the border colour";
    EXPECT_GT(At(px, w, 40, 10).g, 200) << "near the top the fill is light";
    EXPECT_LT(At(px, w, 40, 90).g, 40) << "near the bottom it is dark";
}

TEST(ShapeRaster, ASeeThroughFillIsTheSameEverywhereInside)
{
    // A translucent panel with an opaque border: the border stays on the rim.
    const int w = 120, h = 80;
    const auto px = RasterRoundRect(w, h, {24, 4, Color{0.2f, 0.2f, 0.2f, 0.5f}, eng::kClear, Color{1, 0, 0, 1}});
    const Px centre = At(px, w, 60, 40);
    EXPECT_EQ(centre.a, 128);
    for (auto [x, y] : {std::pair{12, 12}, {60, 8}, {8, 40}, {104, 64}}) {
        const Px p = At(px, w, x, y);
        EXPECT_EQ(p.a, centre.a) << x << "," << y;
        EXPECT_EQ(p.r, centre.r) << x << "," << y << ": no border colour inside";
    }
}

TEST(ShapeRaster, DistanceIsNegativeInsideAndGrowsOutside)
{
    using eng::render::RoundRectDistance;
    EXPECT_LT(RoundRectDistance({0, 0}, {50, 30}, 10), 0);
    EXPECT_NEAR(RoundRectDistance({60, 0}, {50, 30}, 10), 10, 1e-4);
    // At a rounded corner the distance is to the arc, not the box's corner.
    EXPECT_NEAR(RoundRectDistance({50, 30}, {50, 30}, 10), std::sqrt(200.f) - 10, 1e-4);
}

}  // namespace
