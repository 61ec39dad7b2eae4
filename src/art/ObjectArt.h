// ObjectArt: things that appear in more than one family of pictures, such as the
// three tools (an item icon, in the blacksmith's hands, on the app icon), coins,
// logs and mushrooms, so each looks the same wherever it turns up.
#pragma once

#include "art/ArtKit.h"

namespace art {

// A soft shadow on the ground under an object standing at `centre`.
void Ground(PixelCanvas& c, Vec2 centre, float halfWidth, float alpha = 0.35f);
// Tool kind 0 pickaxe, 1 hammer, 2 shovel, its handle from `grip` to `head`; `scale` 1
// is the icon size.
void Tool(PixelCanvas& c, int kind, Vec2 grip, Vec2 head, float scale);
// One coin of a stack, seen from above at a slant (`squash` = height / width of its face).
void Coin(PixelCanvas& c, Vec2 centre, float radius, float squash, bool embossed);
// A log from a to b, its cut end at b showing the rings.
void Log(PixelCanvas& c, Vec2 a, Vec2 b, float radius, Color wood, Color bark, std::uint32_t seed, bool decayed);
// A mushroom standing at `foot`, `size` tall. Style 0 flat cap, 1 dome, 2 glowing dome.
void Mushroom(PixelCanvas& c, Vec2 foot, float size, Color cap, Color stem, int style);
void LampFlower(PixelCanvas& c, Vec2 centre, float radius, Color petal);
void Sprout(PixelCanvas& c, Vec2 foot, float size, Color leaf);
// The little round picture of a mine's place (0 mountain to 10 dungeon, the maps' order).
void PaintPlaceVignette(PixelCanvas& c, int place, Vec2 centre, float radius);

}  // namespace art
