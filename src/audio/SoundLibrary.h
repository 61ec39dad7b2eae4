// SoundLibrary: every sound of the game by name, each synthesised by our own code
// the first time it is wanted and then kept for the rest of the run, so that no
// scene waits for a sound before its first frame. The music of a scene is made on
// a worker thread as the scene starts; effects are made ahead the same way, and
// an effect asked for before its making is done is made on the spot (they take a
// few milliseconds).
//
// A silent audio source (no sound device, the headless runs) gets named, empty
// clips: nothing is synthesised that nobody will hear.
#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/audio/SoundBank.h"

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

const std::vector<std::string>& MusicNames();
const std::vector<std::string>& EffectNames();

// The makers, one per sound (Music.cpp, Effects.cpp).
eng::SoundClip MakeTownTheme();
eng::SoundClip MakeMineTheme();
eng::SoundClip MakeSea();
eng::SoundClip MakeTap();
eng::SoundClip MakeBreak();
eng::SoundClip MakePickaxe();
eng::SoundClip MakeAnvil();
eng::SoundClip MakeScroll();
eng::SoundClip MakeArtifact();
eng::SoundClip MakeMessage();
eng::SoundClip MakeBump();

// The game's bank with every sound registered; it lives for the whole run.
eng::SoundBank& Library();

// The clip to hand to this source: the real one for an audible source (null while
// it is still being made, which never holds up a frame), a named empty one for a
// silent source.
eng::ClipRef ClipFor(const std::string& name, const eng::Audio& source);
// Whether ClipFor would return at once, without synthesising.
bool ClipReady(const std::string& name, const eng::Audio& source);
// Starts making these sounds in the background for an audible source.
void Prepare(const std::vector<std::string>& names, const eng::Audio& source);

}  // namespace sound
