// The guild's counters on the screen: along the counter, the three supply cards
// (a tool, lanterns, a video) with their covers and waiting times; below them the
// report button beside the place of the mini-game button, and the mini-game
// ticket count. Over the guild: the report window with its seven tiers and the
// research report sheet, the video's confirmation panel and loading cover, and,
// over the whole screen, the stand-in's notice while a "video" plays.
#pragma once

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

class GuildPart;
class MainController;
struct FacilityView;

// Builds the guild's counters into facility 1's view (its panel and its button
// group), which the part keeps, and returns the guild's part. Also adds the
// guild's rewarded video (RewordAd) on an object of its own, and the guild's
// mini-games (BuildMiniGamePart), which the part is given.
GuildPart& BuildGuildPart(eng::Scene& scene, MainController& town, const FacilityView& view);
