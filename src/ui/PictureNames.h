// The names under which the game's pictures are registered with the picture
// facility. Scenes and templates ask for pictures by these names; the art code
// registers one picture for each.
#pragma once

#include <string>

namespace pic {

inline std::string Block(int kind) { return "block/" + std::to_string(kind); }    // kinds 0-61
inline std::string Crack(int stage) { return "crack/" + std::to_string(stage); }  // 1 light - 3 heavy
inline std::string Item(int id) { return "item/" + std::to_string(id); }          // ids 0-35 (0 gold)
inline std::string Scroll(int n) { return "scroll/" + std::to_string(n); }        // scrolls 0-20
inline std::string Artifact(int n) { return "artifact/" + std::to_string(n); }    // artifacts 0-62
inline std::string Pickaxe(int kind) { return "pickaxe/" + std::to_string(kind); }  // kinds 0-2
// The four characters: "guild", "smith", "scroll", "guide"; pose 0 rest, 1 and 2 in scenes.
inline std::string Character(const std::string& who, int pose) { return "char/" + who + "/" + std::to_string(pose); }
inline std::string Facility(int n) { return "facility/" + std::to_string(n); }          // interiors 1-5
inline std::string FacilityButton(int n) { return "facility-button/" + std::to_string(n); }  // bottom bar 1-5
inline std::string Mine(int stage) { return "mine/" + std::to_string(stage); }          // mine panels 1-12
inline std::string BreakEffect(int n) { return "effect/break/" + std::to_string(n); }   // 0-2
inline std::string StrikeEffect(int kind) { return "effect/strike/" + std::to_string(kind); }  // per pickaxe kind

inline const std::string kIconGold = "icon/gold";
inline const std::string kIconLantern = "icon/lantern";
inline const std::string kIconDigPoint = "icon/dig-point";
inline const std::string kIconLevel = "icon/level";
inline const std::string kIconLock = "icon/lock";  // over a mine of the map that is not open yet
inline const std::string kMap = "map";
inline const std::string kArtifactFind = "effect/artifact-find";
inline const std::string kAchievementBar = "achievement-bar";
inline const std::string kBanner = "banner";
inline const std::string kTitleLogo = "title/logo";
inline const std::string kCardGameClear = "ending/game-clear";  // the ending's title cards
inline const std::string kCardThanks = "ending/thanks";
inline const std::string kPinballBoard = "pinball/board";
inline const std::string kPinballBall = "pinball/ball";
inline const std::string kRouletteWheel = "roulette/wheel";
inline const std::string kAppIcon = "app-icon";

// Added with the art: the title's and the mine's backgrounds, the roulette's pointer
// and the pinball's bumper and spinning obstacle.
inline const std::string kTitleBackground = "title/background";
inline const std::string kMineBackdrop = "dig/backdrop";
inline const std::string kRoulettePointer = "roulette/pointer";
inline const std::string kPinballBumper = "pinball/bumper";
inline const std::string kPinballSpinner = "pinball/spinner";

// Added with the opening: the village by the sea at dusk, the cavern beneath it where
// the relics were found, and the heaped earth laid over the relics' lower halves.
inline const std::string kOpeningVillage = "opening/village";
inline const std::string kOpeningCavern = "opening/cavern";
inline const std::string kOpeningRubble = "opening/rubble";

}  // namespace pic
