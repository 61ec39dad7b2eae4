// How far a stored picture is from its painting: the same picture is infinitely
// close, a small error everywhere gives the PSNR its formula says, an invisible
// pixel's colour counts for nothing, and a picture of another size is nothing alike.
#include "engine/pictures/PictureQuality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(PictureQuality, TellsHowFarAStoredPictureIsFromThePainting)
{
    eng::PictureImage a{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 200)};
    for (std::size_t i = 3; i < a.rgba.size(); i += 4) a.rgba[i] = 255;
    eng::PictureImage b = a, c = a;
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) b.rgba[i] = 196;  // red a little off everywhere
    for (std::size_t i = 0; i < c.rgba.size(); i += 4) c.rgba[i + 3] = 0;  // all invisible
    eng::PictureImage invisible = c;
    for (std::size_t i = 0; i < invisible.rgba.size(); i += 4) invisible.rgba[i + 1] = 0;
    const eng::PictureDifference same = eng::ComparePictures(a, a), off = eng::ComparePictures(a, b);
    EXPECT_TRUE(std::isinf(same.psnr));
    EXPECT_DOUBLE_EQ(same.ssim, 1);
    EXPECT_NEAR(off.psnr, 10 * std::log10(255.0 * 255 / (16.0 / 3)), 0.01);
    EXPECT_LT(off.ssim, 1);
    EXPECT_TRUE(std::isinf(eng::ComparePictures(c, invisible).psnr)) << "an invisible pixel's colour counts for nothing";
    EXPECT_EQ(eng::ComparePictures(a, eng::PictureImage{16, 16, std::vector<std::uint8_t>(16 * 16 * 4)}).psnr, 0)
        << "another size is nothing alike";
}

}  // namespace
