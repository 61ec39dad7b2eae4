/*
 * Follows pictures from their description to their pixels. Shapes on a canvas are checked for soft
 * edges, gradient and blending; a registry then takes drawn, SVG and emoji entries by name, and
 * MakePicture turns a found entry into RGBA bytes or returns false with an error text. Only the
 * emoji need a font set, so the drawn and SVG tests pass null for it. The last test shrinks a
 * handmade image directly.
 */
#include "engine/pictures/Pictures.h"

#include <gtest/gtest.h>

#include "engine/text/FontLocator.h"
#include "engine/text/Fonts.h"

namespace {

using eng::Color;
using eng::PictureImage;

// Bytes lie row by row, four to a pixel, so (1, 2) in an image 4 wide starts at byte (2 * 4 + 1) *
// 4 = 36. The caller must keep x and y inside the image.
Color Pixel(const PictureImage& img, int x, int y)
{
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    return Color::Rgb255(p[0], p[1], p[2], p[3]);
}

TEST(PixelCanvas, ShapesHaveSmoothEdgesAndPaintsFollowThePoint)
{
    eng::PixelCanvas c(64, 64);
    c.FillCircle({32, 32}, 20, eng::LinearGradient({0, 12}, {0, 52}, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}));
    EXPECT_EQ(c.At(0, 0).a, 0);
    EXPECT_EQ(c.At(32, 32).a, 1);
    EXPECT_GT(c.At(32, 14).r, 0.8f) << "top of the gradient";
    EXPECT_GT(c.At(32, 50).b, 0.8f) << "bottom of the gradient";
    // A pixel the rim crosses (on the diagonal) is partly covered.
    const float edge = c.At(46, 45).a;
    // The pixel's middle, (46.5, 45.5), is about 19.8 from the centre, so close to the radius of
    // 20 that it must be neither full nor empty.
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);

    // Blending over keeps what lies beneath in proportion.
    c.FillRect({0, 0, 8, 8}, Color{0, 1, 0, 0.5f});
    EXPECT_NEAR(c.At(2, 2).a, 0.5f, 0.01f);
    c.FillRect({0, 0, 8, 8}, Color{0, 1, 0, 0.5f});
    // The second coat covers half of what the first left clear: 0.5 + 0.5 * (1 - 0.5) = 0.75.
    EXPECT_NEAR(c.At(2, 2).a, 0.75f, 0.01f);

    // A concave polygon: the notch stays empty.
    eng::PixelCanvas v(40, 40);
    // The corner at (20, 10) cuts in from below, so at x 20 only y 0 to 10 is filled.
    v.FillPolygon({{0, 0}, {40, 0}, {40, 40}, {20, 10}, {0, 40}}, Color{1, 1, 1, 1});
    EXPECT_EQ(v.At(20, 5).a, 1);
    EXPECT_EQ(v.At(20, 30).a, 0);
}

TEST(Pictures, RegistryFindsByNameAndMakesDrawnPictures)
{
    eng::Pictures pics;
    pics.AddDrawn("rock", 16, 8, [](eng::PixelCanvas& c) { c.Clear(Color{0.5f, 0.4f, 0.3f, 1}); });
    EXPECT_TRUE(pics.Has("rock"));
    EXPECT_FALSE(pics.Has("gem"));
    EXPECT_EQ(pics.Find("gem"), nullptr);
    PictureImage img;
    std::string error;
    ASSERT_TRUE(eng::MakePicture(*pics.Find("rock"), nullptr, img, error)) << error;
    EXPECT_EQ(img.width, 16);
    EXPECT_EQ(img.height, 8);
    EXPECT_NEAR(Pixel(img, 3, 3).r, 0.5f, 0.01f);
}

TEST(Pictures, SvgIsRasterisedAtTheAskedSizeAndBrokenSvgIsAnError)
{
    eng::Pictures pics;
    pics.AddSvg("disc",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
                   <circle cx="5" cy="5" r="4" fill="#00ff00"/></svg>)",
                64, 64);
    PictureImage img;
    std::string error;
    ASSERT_TRUE(eng::MakePicture(*pics.Find("disc"), nullptr, img, error)) << error;
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.height, 64);
    EXPECT_GT(Pixel(img, 32, 32).g, 0.9f);
    EXPECT_EQ(Pixel(img, 1, 1).a, 0);

    pics.AddSvg("broken", "this is not an svg");
    EXPECT_FALSE(eng::MakePicture(*pics.Find("broken"), nullptr, img, error));
    EXPECT_FALSE(error.empty());
}

TEST(Pictures, EmojiComeInColourScaledToTheirSize)
{
    eng::text::FontFiles files;
    std::string error;
    ASSERT_TRUE(eng::text::LocateFonts({}, files, error)) << error;
    if (files.emoji.path.empty()) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    eng::text::FontSet fonts(files);
    eng::Pictures pics;
    pics.AddEmoji("gem", "💎", 48);
    PictureImage img;
    ASSERT_TRUE(eng::MakePicture(*pics.Find("gem"), &fonts, img, error)) << error;
    EXPECT_EQ(img.width, 48);
    EXPECT_EQ(img.height, 48);
    // Somewhere it is a clearly blue, opaque pixel: the colour glyph, not a grey mask.
    bool blue = false;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const Color c = Pixel(img, x, y);
            blue = blue || (c.a > 0.9f && c.b > c.r + 0.3f);
        }
    EXPECT_TRUE(blue);

    // Without an emoji font the picture cannot be made, and says so.
    EXPECT_FALSE(eng::MakePicture(*pics.Find("gem"), nullptr, img, error));
    EXPECT_NE(error.find("fonts-noto-color-emoji"), std::string::npos);
}

TEST(Pictures, ScalingAveragesWithoutDarkFringes)
{
    // A white opaque half next to a transparent black half.
    PictureImage in{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 0)};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            for (int k = 0; k < 4; ++k) in.rgba[(y * 4 + x) * 4 + k] = 255;
    const PictureImage out = eng::ScaleImage(in, 1, 1);
    // Four of the eight pixels are opaque, so the alpha averages to 0.5.
    EXPECT_NEAR(Pixel(out, 0, 0).a, 0.5f, 0.01f);
    // A plain average of red would give 0.5 here; exactly 1 needs each colour weighted by its
    // alpha.
    EXPECT_EQ(Pixel(out, 0, 0).r, 1) << "transparent pixels do not darken the colour";
}

}  // namespace
