// The game's own pictures: every name of PictureNames.h is registered here with a
// painter, so the town, the mines and the title draw nothing from files. Painting
// waits until a picture is first drawn, so registering all of them costs nothing.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/pictures/Pictures.h"

namespace art {

// Pixel sizes the pictures are painted at; scenes scale them to their frames.
inline constexpr int kBlockPixels = 160;       // blocks and crack overlays (square)
inline constexpr int kIconPixels = 128;        // items, scrolls, artifacts, pickaxes, icons (square)
inline constexpr int kCharacterWidth = 384;    // characters, waist up
inline constexpr int kCharacterHeight = 480;
inline constexpr int kSceneWidth = 540;        // facility interiors, the pinball board (portrait, 9:16)
inline constexpr int kSceneHeight = 960;
inline constexpr int kMapWidth = 720;          // the mine map (portrait, 9:16)
inline constexpr int kMapHeight = 1280;
inline constexpr int kMinePanelWidth = 512;    // a mine's panel picture (16:9)
inline constexpr int kMinePanelHeight = 288;
inline constexpr int kEffectPixels = 256;      // break and strike effects (square)

// The opening's two backdrops, the village by the sea at dusk and the cavern beneath
// it, are painted at a fixed number of pixels per world unit of the town strip and
// a little wider than the camera's view, so the strip places them pixel for pixel.
inline constexpr int kOpeningPixelsPerUnit = 96;
inline constexpr int kOpeningWidth = 864;      // 9 units
inline constexpr int kVillageHeight = 736;
inline constexpr int kCavernHeight = 960;
// The village's row on the level of the street, and the row where the cavern's
// picture begins under it (the two overlap in the soil, the village on top).
inline constexpr int kVillageGroundRow = 672;
inline constexpr int kVillageCavernRow = 662;
// The mine's mouth at the foot of the village's hill; the shaft below runs down from it.
inline constexpr float kMineMouthColumn = 400;

// A relic of the opening, lying half-buried on the cavern's floor: the artifact's
// picture, its centre in the cavern's pixels and its size in pixels. The cavern
// lights the spot and the rubble picture, laid over the relic, covers its lower half.
struct OpeningRelic {
    int artifact;
    eng::Vec2 centre;
    float size;
};
inline constexpr OpeningRelic kOpeningRelics[] = {
    {59, {434, 474}, 132},  // the ritual mask, in the middle of the find
    {21, {292, 508}, 92},   // the ancient pendant
    {49, {578, 500}, 96},   // the red core
};

}  // namespace art

// Registers one picture for every name of PictureNames.h.
void RegisterGamePictures(eng::Pictures& pictures);

// Where the button of map index k (mine k + 1, k = 0 to 11) stands on the mine map:
// the centre of its plate, as fractions of the map's width and height from the top
// left. Outside 0 to 11: the map's centre.
eng::Vec2 MapButtonPosition(int mapIndex);

// The roulette wheel's sector k (0 to 7) covers the angles from SectorStart(k) to
// SectorStart(k + 1) in degrees, measured clockwise from the top of the picture, so
// that a wheel turned counter-clockwise by r degrees shows under a pointer at the top
// the sector the game pays for r. Sector 0 wraps through the top (336 to 26).
float RouletteSectorStart(int sector);
