// The pictures the build baked, as the player gets them: only the painterly scenes are
// lossy, each within the quality floor of its painting at every scale, and every
// other picture (lines, text, sprites, icons) is stored losslessly.
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "engine/pictures/PictureFolder.h"
#include "engine/pictures/PictureQuality.h"
#include "art/TitleBackdrop.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stored form of a WebP file: "VP8 " lossy, "VP8L" lossless, "VP8X" a lossy
// picture with an alpha plane (or any extended one); "" for no WebP.
std::string WebPKind(const std::vector<std::uint8_t>& data)
{
    if (data.size() < 16 || std::string(data.begin(), data.begin() + 4) != "RIFF" ||
        std::string(data.begin() + 8, data.begin() + 12) != "WEBP")
        return {};
    return std::string(data.begin() + 12, data.begin() + 16);
}

TEST(BakedPictures, OnlyPainterlyScenesAreLossyAndEachHoldsTheQualityFloorAtEveryScale)
{
    eng::Pictures pictures;
    RegisterGamePictures(pictures);
    art::RegisterTitleBackdrop(pictures);
    const fs::path root = DELVERDOM_BAKED_PICTURES;
    std::vector<std::pair<std::string, eng::PictureFolder>> scales;
    for (const char* scaleName : {"1", "0.75", "0.5"}) {
        eng::PictureFolder folder;
        std::string error;
        ASSERT_TRUE(folder.Open((root / scaleName).string(), error)) << error;
        scales.emplace_back(scaleName, std::move(folder));
    }
    int lossy = 0;
    for (const std::string& name : pictures.Names()) {
        const eng::PictureSource& src = *pictures.Find(name);
        eng::PictureImage painting;  // painted once, when a scale holds it lossy
        for (const auto& [scaleName, folder] : scales) {
            SCOPED_TRACE(name + " at " + scaleName);
            std::string file;
            ASSERT_TRUE(folder.FileOf(name, file));
            const std::vector<std::uint8_t> data = ReadBytes(fs::path(folder.Dir()) / file);
            if (WebPKind(data).empty()) {
                EXPECT_EQ(fs::path(file).extension(), ".png") << file << " is a PNG or a WebP";
                continue;
            }
            WebPBitstreamFeatures features;
            ASSERT_EQ(WebPGetFeatures(data.data(), data.size(), &features), VP8_STATUS_OK);
            EXPECT_FALSE(features.has_animation);
            if (src.store != eng::PictureStore::Painterly) {
                EXPECT_EQ(features.format, 2) << file << ": lines, text and sprites are stored losslessly";
                continue;
            }
            if (features.format != 1) continue;  // a scene no lossy quality held stays exact
            ++lossy;
            std::string error;
            if (painting.rgba.empty()) {
                ASSERT_TRUE(eng::MakePicture(src, nullptr, painting, error)) << error;
            }
            const eng::PictureImage painted = features.width == painting.width && features.height == painting.height
                                                  ? painting
                                                  : eng::ScaleImage(painting, features.width, features.height);
            eng::PictureImage stored;
            ASSERT_TRUE(folder.Read(name, stored, error)) << error;
            const eng::PictureDifference d = eng::ComparePictures(painted, stored);
            EXPECT_GE(d.psnr, eng::kLossyPsnrFloor);
            EXPECT_GE(d.ssim, eng::kLossySsimFloor);
            EXPECT_LT(d.psnr, 99) << "a lossy picture differs from its painting";
        }
    }
    EXPECT_GE(lossy, 15) << "the full-screen scenes are stored lossy at most scales";
}

}  // namespace
