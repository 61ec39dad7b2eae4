// The pinball board west of the town, in the world where the ball's physics runs.
// Everything on it is laid out in the pixels of the painted board (540 x 960, x to
// the right and y down from its top-left corner), so the layout can be held against
// the picture: the lane along the top, the side guards following the rim, the three
// scoring bumpers, the spinners and kickers, the pins and the four goal pockets
// painted along the bottom.
#pragma once

#include "engine/Geometry.h"
#include "engine/SceneObject.h"

class MiniGamePart;
class Prefabs;

namespace pinball_board {

inline constexpr float kPictureWidth = 540, kPictureHeight = 960;
// The board's height in world units, and its centre: below the top bar and the
// score plate when the camera stands at the board.
inline constexpr float kHeight = 7.8f;
inline constexpr float kUnit = kHeight / kPictureHeight;  // world units per painted pixel
inline constexpr eng::Vec2 kCentre{-35.f, -1.05f};

// A painted pixel as a position relative to the board's centre (world units, y up).
constexpr eng::Vec2 At(float x, float y) { return {(x - kPictureWidth / 2) * kUnit, (kPictureHeight / 2 - y) * kUnit}; }
constexpr float Size(float pixels) { return pixels * kUnit; }

// The ball, and where it starts hovering on the lane.
inline constexpr float kBallRadius = 16;
inline constexpr float kLaneY = 76;
inline constexpr float kLaneStartX = 270;
// The four goal pockets share the playfield's width between the rims.
inline constexpr float kFieldLeft = 30, kFieldRight = 510;
inline constexpr float kPocketTop = 810, kFieldBottom = 930;
inline constexpr float kPocketWidth = (kFieldRight - kFieldLeft) / 4;

}  // namespace pinball_board

// Builds the board, hidden until a game starts, and hands its labels and the
// ball's place to the part.
eng::SceneObject& BuildPinballBoard(eng::Scene& scene, MiniGamePart& part);
// The ball of each mode: gold for the gold mode, silver for the lantern mode.
void AddPinballTemplates(Prefabs& prefabs);
