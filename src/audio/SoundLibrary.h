// SoundLibrary: every sound of the game by name. Nothing is made ahead: each
// sound is a score our own synthesiser plays as it is heard, a block at a time,
// so no scene waits for its music and no tap waits for its sound. A piece of
// music heard again picks up at the part after the one the player last heard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/Piece.h"
#include "engine/Audio.h"

namespace sound {

// Music: loops.
inline const std::string kTownTheme = "bgm/town";  // the town: calm, in F major
inline const std::string kMineTheme = "bgm/mine";  // the mines: a working rhythm, D dorian
inline const std::string kSea = "bgm/sea";         // the title and the opening: waves on a shore

// Effects: one-shots.
inline const std::string kTap = "se/tap";
inline const std::string kBreak = "se/break";
inline const std::string kPickaxe = "se/pickaxe";
inline const std::string kAnvil = "se/anvil";
inline const std::string kScroll = "se/scroll";
inline const std::string kArtifact = "se/artifact";
inline const std::string kMessage = "se/message";
inline const std::string kBump = "se/bump";
inline const std::string kRepair = "se/repair";    // a tool mended
inline const std::string kLevelUp = "se/levelup";  // the player's level rises
inline const std::string kPrize = "se/prize";      // a prize, a report's reward or a supply received

const std::vector<std::string>& MusicNames();
const std::vector<std::string>& EffectNames();

// The scores, one per sound (Music.cpp, Effects.cpp).
Piece TownPiece();
Piece MinePiece();
Piece SeaPiece();
Piece TapPiece();
Piece BreakPiece();
Piece PickaxePiece();
Piece AnvilPiece();
Piece ScrollPiece();
Piece ArtifactPiece();
Piece MessagePiece();
Piece BumpPiece();
Piece RepairPiece();
Piece LevelUpPiece();
Piece PrizePiece();

// The score of a sound; null for a name no sound has.
std::shared_ptr<const Piece> ScoreOf(const std::string& name);
// The sound to hand to an audio source; null, logged, for a name no sound has.
eng::SoundRef Named(const std::string& name);

}  // namespace sound
