// The town as the camera sees it, in world units (the camera shows 10 units from
// top to bottom and 5.625 across): a street under the sky from the pinball hall
// in the west to the village by the sea in the east, the five facilities standing
// on it at their camera places with their characters inside, and the ground
// beneath, full of ores. The village, where the opening begins, is a painted
// backdrop with the cavern of the relics under it, deep enough for the camera's
// descent.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/GameArt.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "town/TownSceneParts.h"
#include "town/WorldSprite.h"
#include "ui/PictureNames.h"
#include "ui/UiKit.h"

namespace town_screen {

namespace {

constexpr float kWest = -42, kEast = 64;   // the strip's ends
constexpr float kViewWidth = 5.7f;          // a facility's interior, a little wider than the view
constexpr float kGroundTop = -1.6f;         // the street's surface
constexpr float kRockTop = -5.0f;           // where the street gives way to rock
constexpr float kDeep = -13.5f;             // the bottom of what the camera may see
constexpr float kVillageX = 55;             // the opening's village by the sea
constexpr float kVillageClear = 3.8f;       // half the width of the village's backdrop less its faded sides

// A plain or graded rectangle in the world, centred on at.
eng::SceneObject& Band(eng::SceneObject& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size, eng::Color top,
                       eng::Color bottom = eng::kClear, float radius = 0)
{
    auto& o = parent.AddChild(name);
    o.Place(at, size);
    auto& r = o.Add<eng::RoundRect>();
    r.fill = top;
    r.fillBottom = bottom;
    r.radius = radius;
    r.blocksPointer = false;
    return o;
}

eng::SceneObject& Sprite(eng::SceneObject& parent, const std::string& name, const std::string& picture, eng::Vec2 at,
                         eng::Vec2 size)
{
    return WorldSprite(parent, name, picture, at, size, {.keepAspect = true});
}

// A band the whole strip long, laid as tiles side by side: no one picture of it is
// wider than any screen's renderer can hold, whatever the window's size.
void TiledBand(eng::SceneObject& parent, const std::string& name, float centreY, float height, eng::Color top,
               eng::Color bottom = eng::kClear)
{
    constexpr float kTile = 8;
    for (float x = kWest; x < kEast; x += kTile) {
        const float w = std::min(kTile, kEast - x);
        Band(parent, name, {x + w / 2, centreY}, {w, height}, top, bottom);
    }
}

// A fixed scatter, the same on every run: the ground looks the same each visit.
struct Scatter {
    unsigned state;
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.f;
    }
};

void BuildSkyAndStreet(eng::SceneObject& strip)
{
    TiledBand(strip, "Sky", 3.4f, 10.0f, eng::Color::Rgb255(118, 170, 222), eng::Color::Rgb255(250, 214, 168));
    // Hills far behind the houses.
    Scatter s{7};
    for (int i = 0; i < 26; ++i) {
        const float x = kWest + static_cast<float>(i) * 4.2f + s.Next();
        const float w = 5.0f + 3.0f * s.Next(), h = 2.0f + 1.6f * s.Next();
        Band(strip, "Hill", {x, kGroundTop + h / 2 - 0.2f}, {w, h}, eng::Color::Rgb255(112, 150, 104),
             eng::Color::Rgb255(84, 118, 80), 220);
    }
    TiledBand(strip, "Street", (kGroundTop + kRockTop) / 2, kGroundTop - kRockTop, eng::Color::Rgb255(168, 132, 92),
              eng::Color::Rgb255(122, 92, 62));
    TiledBand(strip, "Grass", kGroundTop - 0.05f, 0.18f, eng::Color::Rgb255(106, 160, 78));
    // Lamp posts between the houses light the street.
    for (float x = kWest + 2.5f; x < kVillageX - 6; x += 5.0f) {
        Band(strip, "LampPost", {x, kGroundTop + 0.9f}, {0.08f, 1.8f}, eng::Color::Rgb255(58, 44, 34));
        Sprite(strip, "Lamp", pic::kIconLantern, {x, kGroundTop + 1.9f}, {0.5f, 0.5f});
    }
}

void BuildUnderground(eng::SceneObject& strip)
{
    const float width = kEast - kWest;
    TiledBand(strip, "Rock", (kRockTop + kDeep) / 2, kRockTop - kDeep, eng::Color::Rgb255(94, 70, 50),
              eng::Color::Rgb255(30, 22, 18));
    // Strata: lighter seams in the rock.
    for (int i = 0; i < 4; ++i)
        TiledBand(strip, "Seam", kRockTop - 1.6f - 2.1f * static_cast<float>(i), 0.22f,
                  eng::Color::Rgb255(120, 92, 66, 150));
    // Ores and stones embedded in the rock, of the kinds the mines hold.
    Scatter s{42};
    for (int i = 0; i < 280; ++i) {
        const float x = kWest + width * s.Next();
        const float y = kRockTop - 0.6f - (kRockTop - kDeep - 1.2f) * s.Next();
        const int kind = 1 + static_cast<int>(s.Next() * 60.f);
        const float size = 0.45f + 0.3f * s.Next();
        // The cavern under the village paints its own rock.
        if (std::abs(x - kVillageX) < kVillageClear) continue;
        Sprite(strip, "Ore", pic::Block(kind), {x, y}, {size, size});
    }
}

// A painted backdrop placed pixel for pixel: `topLeft` is where its top left corner
// stands in the village's frame.
eng::SceneObject& Backdrop(eng::SceneObject& parent, const std::string& name, const std::string& picture, eng::Vec2 topLeft,
                           eng::Vec2 pixels)
{
    const eng::Vec2 size = pixels * (1.f / art::kOpeningPixelsPerUnit);
    return Sprite(parent, name, picture, {topLeft.x + size.x / 2, topLeft.y - size.y / 2}, size);
}

// The village by the sea where the opening begins, at dusk, and under it the
// cavern the camera sinks into while the story is told: the relics the miners found
// lie half-buried on its floor, the heaped earth laid over their lower halves.
void BuildVillage(eng::SceneObject& strip)
{
    auto& village = strip.AddChild("Village");
    village.Place({kVillageX, 0}, {0, 0});
    const float ppu = art::kOpeningPixelsPerUnit;
    const float left = -art::kOpeningWidth / ppu / 2;
    const float villageTop = kGroundTop + art::kVillageGroundRow / ppu;
    const float cavernTop = villageTop - art::kVillageCavernRow / ppu;
    const eng::Vec2 cavern{left, cavernTop};
    Backdrop(village, "Cavern", pic::kOpeningCavern, cavern, {art::kOpeningWidth, art::kCavernHeight});
    for (const art::OpeningRelic& r : art::kOpeningRelics) {
        const eng::Vec2 at{cavern.x + r.centre.x / ppu, cavern.y - r.centre.y / ppu};
        Sprite(village, "Relic", pic::Artifact(r.artifact), at, {r.size / ppu, r.size / ppu});
    }
    Backdrop(village, "Rubble", pic::kOpeningRubble, cavern, {art::kOpeningWidth, art::kCavernHeight});
    Backdrop(village, "Shore", pic::kOpeningVillage, {left, villageTop}, {art::kOpeningWidth, art::kVillageHeight});
}

void BuildFacilityInterior(eng::SceneObject& strip, FacilityFrames& frames, int n)
{
    const float x = FacilityOf(n).cameraX;
    auto& facility = strip.AddChild(Indexed("Facility", n - 1));
    facility.Place({x, 0}, {kViewWidth, 10});
    auto& room = facility.AddChild("Interior");
    room.Place({0, 0}, {kViewWidth, 10});
    auto& image = room.Add<eng::Image>();
    image.picture = pic::Facility(n);
    image.blocksPointer = false;

    const Facility& f = FacilityOf(n);
    if (!f.who) return;
    // The guide stands beside the map's mine panel; the others behind their counters.
    const eng::Vec2 centre = n == facility::kGuide ? kGuideCentre : kCharacterCentre;
    const eng::Vec2 size = n == facility::kGuide ? kGuideSize : kCharacterSize;
    const float ppu = eng::kCanvasUnitsPerWorldUnit;
    const eng::Vec2 at{(centre.x - 540) / ppu, (960 - centre.y) / ppu};
    eng::SceneObject* holder = &facility;
    if (n == facility::kBlacksmith) {
        auto& corner = facility.AddChild("BlackSmithCharactor");
        corner.Place({0, 0}, {0, 0});
        frames.smithCorner = &corner;
        holder = &corner;
    }
    std::vector<eng::ObjectRef> pictures;
    for (int pose = 0; pose < 3; ++pose) {
        auto& p = Sprite(*holder, Indexed("Plant" + std::to_string(n) + "Charactor", pose), pic::Character(f.who, pose),
                         at, {size.x / ppu, size.y / ppu});
        p.SetActive(pose == 0);
        pictures.emplace_back(&p);
    }
    frames.Of(n).pictures = std::move(pictures);
}

}  // namespace

void BuildStrip(eng::Scene& scene, FacilityFrames& frames)
{
    auto& strip = scene.World().AddChild("Town");
    BuildSkyAndStreet(strip);
    BuildUnderground(strip);
    BuildVillage(strip);
    for (int n = 1; n <= kFacilityCount; ++n) BuildFacilityInterior(strip, frames, n);
}

}  // namespace town_screen
