// The game's pictures: every name the scenes ask for is registered and paints to
// something visible, pictures of one family tell apart, blocks stay readable when
// hidden, and the map and roulette agree with the game's rules.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "art/ArtSheet.h"
#include "art/GameArt.h"
#include "engine/pictures/Pictures.h"
#include "ui/PictureNames.h"
#include "../support/TempDir.h"

namespace {

// Pictures a player must tell from one another; the label only names the group in failure
// messages.
struct Family {
    std::string label;
    std::vector<std::string> names;
};

// Both ends are included: 0 to 61 gives 62 names.
std::vector<std::string> Numbered(std::string (*name)(int), int from, int to)
{
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(name(i));
    return out;
}

// These ranges and kSingles together form the full list of pictures the registration test accepts.
// A new picture has to be added to one of them, or that test reports it as unexpected.
std::vector<Family> Families()
{
    std::vector<Family> f{
        {"blocks", Numbered(pic::Block, 0, 61)},
        {"cracks", Numbered(pic::Crack, 1, 3)},
        {"items", Numbered(pic::Item, 0, 35)},
        {"scrolls", Numbered(pic::Scroll, 0, 20)},
        {"artifacts", Numbered(pic::Artifact, 0, 62)},
        {"pickaxes", Numbered(pic::Pickaxe, 0, 2)},
        {"facilities", Numbered(pic::Facility, 1, 5)},
        {"facility buttons", Numbered(pic::FacilityButton, 1, 5)},
        {"mines", Numbered(pic::Mine, 1, 12)},
        {"break effects", Numbered(pic::BreakEffect, 0, 2)},
        {"strike effects", Numbered(pic::StrikeEffect, 0, 2)},
        {"characters", {}},
        {"icons", {pic::kIconGold, pic::kIconLantern, pic::kIconDigPoint, pic::kIconLevel, pic::kIconLock}},
    };
    // Index 11 is the "characters" entry, counted from 0, so a family inserted before it would
    // shift the target. Four characters in three poses add 12 names.
    for (const char* who : {"guild", "smith", "scroll", "guide"})
        for (int pose = 0; pose < 3; ++pose) f[11].names.push_back(pic::Character(who, pose));
    return f;
}

const std::vector<std::string> kSingles{pic::kMap,           pic::kArtifactFind,    pic::kAchievementBar, pic::kBanner,
                                        pic::kTitleLogo,     pic::kPinballBoard,    pic::kPinballBall,    pic::kRouletteWheel,
                                        pic::kCardGameClear, pic::kCardThanks,
                                        pic::kAppIcon,       pic::kTitleBackground, pic::kMineBackdrop,   pic::kRoulettePointer,
                                        pic::kPinballBumper, pic::kPinballSpinner, pic::kOpeningVillage, pic::kOpeningCavern,
                                        pic::kOpeningRubble};

// Every picture painted once for the whole suite: painting is the slow part.
class ArtPictures : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. A picture that fails to paint is recorded in
    // errors_ instead of stopping the run, so the others are still tested and the failure is
    // reported under its own name.
    static void SetUpTestSuite()
    {
        pictures_ = new eng::Pictures;
        RegisterGamePictures(*pictures_);
        images_ = new std::map<std::string, eng::PictureImage>;
        errors_ = new std::map<std::string, std::string>;
        for (const std::string& name : pictures_->Names()) {
            eng::PictureImage image;
            std::string error;
            if (eng::MakePicture(*pictures_->Find(name), nullptr, image, error)) (*images_)[name] = std::move(image);
            else (*errors_)[name] = error;
        }
    }
    static void TearDownTestSuite()
    {
        delete pictures_;
        delete images_;
        delete errors_;
    }
    // at() throws for a name that did not paint, which fails the test asking for it; operator[]
    // would quietly insert an empty picture instead.
    static const eng::PictureImage& Image(const std::string& name) { return images_->at(name); }

    static eng::Pictures* pictures_;
    static std::map<std::string, eng::PictureImage>* images_;
    static std::map<std::string, std::string>* errors_;
};

eng::Pictures* ArtPictures::pictures_ = nullptr;
std::map<std::string, eng::PictureImage>* ArtPictures::images_ = nullptr;
std::map<std::string, std::string>* ArtPictures::errors_ = nullptr;

// Pixels lie row by row, four bytes each with alpha last: in a picture 100 wide, x 3 and y 2 read
// byte (200 + 3) * 4 + 3 = 815. Nothing checks the range, so callers must stay inside the picture.
float Alpha(const eng::PictureImage& im, int x, int y) { return im.rgba[(static_cast<std::size_t>(y) * im.width + x) * 4 + 3] / 255.f; }

// Brightness from 0 to 1; the weights add up to 1, so white gives 1. Alpha is ignored, so a
// transparent pixel still returns the colour stored in it.
float Luma(const eng::PictureImage& im, int x, int y)
{
    const std::uint8_t* p = &im.rgba[(static_cast<std::size_t>(y) * im.width + x) * 4];
    return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.f;
}

// Mean difference of two same-sized pictures over colour and alpha, 0 to 1.
float Difference(const eng::PictureImage& a, const eng::PictureImage& b)
{
    // Different sizes count as wholly different, which also keeps the loop from reading past the
    // end of b.
    if (a.width != b.width || a.height != b.height) return 1;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    // Averaged over all four channels: pictures that differ by 255 in one channel everywhere score
    // 0.25.
    return static_cast<float>(sum / (a.rgba.size() * 255.0));
}

TEST_F(ArtPictures, EveryNameOfTheScenesIsRegisteredAndNothingElse)
{
    // The comparison runs both ways: the first loop finds names nobody registered, the second
    // finds registered names that are not listed.
    std::set<std::string> expected(kSingles.begin(), kSingles.end());
    for (const Family& f : Families()) expected.insert(f.names.begin(), f.names.end());
    for (const std::string& name : expected) EXPECT_TRUE(pictures_->Has(name)) << name;
    for (const std::string& name : pictures_->Names()) EXPECT_TRUE(expected.count(name)) << "unexpected picture " << name;
}

TEST_F(ArtPictures, EveryPicturePaintsAtItsSizeAndShowsSomething)
{
    for (const std::string& name : pictures_->Names()) {
        SCOPED_TRACE(name);
        // Must come before Image, which throws for a picture that failed. The at() in the message
        // runs only when the check fails, and then the entry exists.
        ASSERT_EQ(errors_->count(name), 0u) << errors_->at(name);
        const eng::PictureImage& im = Image(name);
        const eng::PictureSource* src = pictures_->Find(name);
        EXPECT_EQ(im.width, src->width);
        EXPECT_EQ(im.height, src->height);
        int seen = 0;
        // Starting the limits the wrong way round lets the first visible pixel set both. If no
        // pixel is visible, hi - lo stays at -1 and the contrast check fails too.
        float lo = 1, hi = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x)
                if (Alpha(im, x, y) > 0.5f) {
                    ++seen;
                    lo = std::min(lo, Luma(im, x, y));
                    hi = std::max(hi, Luma(im, x, y));
                }
        // More than a fiftieth of the area must be visible: over 200 pixels of a 100 by 100
        // picture.
        EXPECT_GT(seen, im.width * im.height / 50) << "almost nothing painted";
        EXPECT_GT(hi - lo, 0.2f) << "a flat patch of one colour";
    }
}

TEST_F(ArtPictures, PicturesOfOneFamilyTellApart)
{
    // j starts after i, so each pair is compared once; the 62 blocks alone make 1891 pairs. The
    // 0.02 limit asks for a mean difference above 5.1 of 255 per channel.
    for (const Family& f : Families())
        for (std::size_t i = 0; i < f.names.size(); ++i)
            for (std::size_t j = i + 1; j < f.names.size(); ++j)
                EXPECT_GT(Difference(Image(f.names[i]), Image(f.names[j])), 0.02f) << f.label << ": " << f.names[i] << " and " << f.names[j];
}

TEST_F(ArtPictures, BlocksAreOpaqueTilesThatStillReadWhenHidden)
{
    // Hidden blocks are drawn at 100/255 brightness: the light rim and the dark
    // edge must still differ enough to show the tile's shape.
    const float hidden = 100 / 255.f;
    for (int kind = 0; kind <= 61; ++kind) {
        SCOPED_TRACE(pic::Block(kind));
        const eng::PictureImage& im = Image(pic::Block(kind));
        // The width serves for both directions, so tiles are taken to be square.
        const int n = im.width;
        EXPECT_FLOAT_EQ(Alpha(im, n / 2, n / 2), 1.f);
        EXPECT_FLOAT_EQ(Alpha(im, n / 2, 12), 1.f);
        EXPECT_LT(Alpha(im, 0, 0), 0.1f) << "corners are rounded off";
        // Rows count from the top, so the rim is sampled 10 pixels below the upper edge and the
        // base 10 above the lower one. Hidden brightness is about 0.39, so a gap of 0.06 needs
        // about 0.153 at full brightness.
        const float rim = Luma(im, n / 2, 10) * hidden, base = Luma(im, n / 2, n - 10) * hidden;
        EXPECT_GT(rim - base, 0.06f);
    }
}

TEST_F(ArtPictures, CracksLeaveTheBlockVisibleAndGrowWithDamage)
{
    // Zero makes the first stage prove that it covers something at all.
    int previous = 0;
    for (int stage = 1; stage <= 3; ++stage) {
        const eng::PictureImage& im = Image(pic::Crack(stage));
        int covered = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) covered += Alpha(im, x, y) > 0.5f;
        // Only pixels more than half opaque count as covered, and they must stay under a quarter
        // of the tile.
        EXPECT_LT(covered, im.width * im.height / 4) << "stage " << stage << " hides the block";
        EXPECT_GT(covered, previous) << "stage " << stage;
        EXPECT_EQ(Alpha(im, 0, 0), 0.f);
        previous = covered;
    }
}

TEST_F(ArtPictures, OpeningRelicsLieHalfBuriedOnTheCavernFloor)
{
    const eng::PictureImage& rubble = Image(pic::kOpeningRubble);
    const eng::PictureImage& cavern = Image(pic::kOpeningCavern);
    // Relic positions are used as pixels in both pictures below, which works only while the two
    // are the same size.
    ASSERT_EQ(rubble.width, cavern.width);
    ASSERT_EQ(rubble.height, cavern.height);
    for (const art::OpeningRelic& r : art::kOpeningRelics) {
        SCOPED_TRACE(r.artifact);
        const int x = static_cast<int>(r.centre.x);
        // One sample above the relic's centre and one below: size 100 centred on row 500 gives
        // rows 470 and 535.
        const int top = static_cast<int>(r.centre.y - r.size * 0.3f), low = static_cast<int>(r.centre.y + r.size * 0.35f);
        // These bounds are asserted first because Alpha and Luma index the pixels unchecked.
        ASSERT_GE(static_cast<int>(r.centre.x - r.size / 2), 0);
        ASSERT_LT(static_cast<int>(r.centre.x + r.size / 2), rubble.width);
        ASSERT_GE(top, 0);
        ASSERT_LT(low, rubble.height);
        EXPECT_LT(Alpha(rubble, x, top), 0.05f) << "the relic's upper half is buried too";
        EXPECT_GT(Alpha(rubble, x, low), 0.95f) << "the relic's lower half lies bare";
        // The relic's spot glows brighter than the rock beside the cavern.
        EXPECT_GT(Luma(cavern, x, top), Luma(cavern, 40, top) + 0.15f);
    }
    for (std::size_t i = 0; i < std::size(art::kOpeningRelics); ++i)
        for (std::size_t j = i + 1; j < std::size(art::kOpeningRelics); ++j) {
            const art::OpeningRelic &a = art::kOpeningRelics[i], &b = art::kOpeningRelics[j];
            // Horizontal distance alone is enough to rule out an overlap: relics of size 100 and
            // 60 need centres more than 80 apart.
            EXPECT_GT(std::abs(a.centre.x - b.centre.x), (a.size + b.size) / 2) << a.artifact << " and " << b.artifact << " overlap";
        }
}

TEST_F(ArtPictures, OpeningVillageSoilCoversTheJoinWithTheCavern)
{
    // The village lies over the top of the cavern: down to the cavern's first row
    // the village is opaque, so no strip shows between the two, and it thins out
    // only where the cavern's own soil is underneath.
    const eng::PictureImage& village = Image(pic::kOpeningVillage);
    const eng::PictureImage& cavern = Image(pic::kOpeningCavern);
    EXPECT_EQ(village.width, cavern.width);
    // The order of the rows matters: the cavern starts above the row down to which the village is
    // solid, and the village goes on below that to fade out.
    ASSERT_LT(art::kVillageCavernRow, art::kVillageGroundRow);
    ASSERT_LT(art::kVillageGroundRow, village.height);
    const int x = village.width / 2;
    for (int y = 0; y <= art::kVillageGroundRow; y += 8) EXPECT_GT(Alpha(village, x, y), 0.99f) << "row " << y;
    EXPECT_LT(Alpha(village, x, village.height - 1), 0.1f);
    // Cavern row 0 lies at village row kVillageCavernRow. With a village 1000 high and a join at
    // row 700, cavern rows 0 to 299 lie beneath it and must be solid.
    for (int y = 0; y < village.height - art::kVillageCavernRow; ++y) EXPECT_GT(Alpha(cavern, x, y), 0.99f) << "cavern row " << y;
}

TEST(ArtRegistration, RegisteringPaintsNothing)
{
    // Painting every picture takes seconds; registering them must not.
    const auto start = SDL_GetPerformanceCounter();
    eng::Pictures pictures;
    RegisterGamePictures(pictures);
    // The counter runs in ticks, so dividing by ticks per second gives seconds.
    const double seconds = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    EXPECT_LT(seconds, 0.25);
}

TEST(ArtMap, TwelveButtonPlacesInsideTheMapAndApart)
{
    for (int k = 0; k < 12; ++k) {
        // Positions are fractions of the map's width and height, so the limits below are margins
        // from its edges.
        const eng::Vec2 p = MapButtonPosition(k);
        EXPECT_GT(p.x, 0.1f) << k;
        EXPECT_LT(p.x, 0.9f) << k;
        EXPECT_GT(p.y, 0.05f) << k;
        EXPECT_LT(p.y, 0.97f) << k;
        // Comparing only with earlier places covers each pair once.
        for (int j = 0; j < k; ++j) {
            const eng::Vec2 q = MapButtonPosition(j);
            // In the map's own pixels, farther apart than a button is wide.
            const float d = std::hypot((p.x - q.x) * art::kMapWidth, (p.y - q.y) * art::kMapHeight);
            EXPECT_GT(d, 110.f) << k << " and " << j;
        }
    }
    // An index just outside 0 to 11 gets the middle of the map.
    for (int k : {-1, 12}) EXPECT_EQ(MapButtonPosition(k), (eng::Vec2{0.5f, 0.5f})) << k;
}

// The sector the game pays for a wheel resting at `degrees`: the angle is rounded up
// to a whole degree and looked up in the prize table's ranges.
int PaidSector(float degrees)
{
    // Rounding up makes whole degrees the upper borders: 66.0 stays 66 and pays sector 1, while
    // 66.2 becomes 67 and pays sector 2.
    const int b = static_cast<int>(std::ceil(degrees));
    // The only border tested with "less than": 26 already belongs to sector 1, so sector 0 ends at
    // 25 degrees.
    if (b < 26) return 0;
    if (b <= 66) return 1;
    if (b <= 113) return 2;
    if (b <= 157) return 3;
    if (b <= 206) return 4;
    if (b <= 248) return 5;
    if (b <= 295) return 6;
    if (b <= 335) return 7;
    // Angles above 335 return to sector 0, which lies across the wheel's zero point.
    return 0;
}

TEST(ArtRoulette, PaintedSectorsMatchThePaidSectors)
{
    // Starting at 0.05 puts the samples about midway between tenths, away from the whole-degree
    // borders where float rounding could tip the result.
    for (float r = 0.05f; r < 360; r += 0.1f) {
        // Stays -1 when no painted sector holds the angle, so a gap in the wheel fails too.
        int painted = -1;
        for (int k = 0; k < 8; ++k) {
            float a0 = RouletteSectorStart(k), a1 = RouletteSectorStart((k + 1) % 8);
            float t = r;
            // A sector that crosses zero ends at a smaller angle than it starts. From 335 to 25
            // becomes 335 to 385, and an angle of 10 is tested as 370.
            if (a1 <= a0) {
                a1 += 360;
                if (t <= a0) t += 360;
            }
            // The start is left out and the end included, matching the rounding up in PaidSector.
            if (t > a0 && t <= a1) painted = k;
        }
        EXPECT_EQ(painted, PaidSector(r)) << "at " << r << " degrees";
    }
}

TEST(ArtSheet, WritesOneReadablePngAndReportsAnUnwritablePath)
{
    eng::Pictures pictures;
    RegisterGamePictures(pictures);
    const TempDir dir("art-sheet");
    const std::string path = dir.File("sheet.png");
    std::string error;
    ASSERT_TRUE(WriteArtSheet(pictures, path, error)) << error;
    // Loading the file back shows that it is a readable picture, not merely that the writer
    // reported success.
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_GT(s->w, 1000);
    EXPECT_GT(s->h, 1000);
    SDL_FreeSurface(s);

    eng::Pictures one;
    // One tiny picture is enough here, since this call is meant to fail on its path.
    one.AddDrawn("block/0", 8, 8, [](eng::PixelCanvas& c) { c.Clear(eng::kWhite); });
    EXPECT_FALSE(WriteArtSheet(one, "/nonexistent-dir/sheet.png", error));
    // The message must name the path that could not be written.
    EXPECT_NE(error.find("/nonexistent-dir/sheet.png"), std::string::npos) << error;
}

}  // namespace
