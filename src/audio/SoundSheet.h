// The sound sheet: every piece of music and every effect of the game written out
// as a WAV file, with an index of their lengths and levels, so that the sounds can
// be listened to and measured outside the game (as the art sheet does for the
// pictures).
#pragma once

#include <string>

#include "engine/Audio.h"

namespace sound {

// The file a sound is written to: its name with '/' turned into '-' ("bgm-town.wav").
std::string SheetFileName(const std::string& soundName);

// Writes a clip as a 16-bit PCM WAV file. False with `error` when it cannot be written.
bool WriteWav(const eng::SoundClip& clip, const std::string& path, std::string& error);

// Synthesises every sound of the game and writes it into `dir` (made if missing),
// each piece of music for its whole cycle before it repeats,
// with "index.txt" listing each file's length, peak and loudness. False with
// `error` at the first file that cannot be written.
bool WriteSoundSheet(const std::string& dir, std::string& error);

}  // namespace sound
