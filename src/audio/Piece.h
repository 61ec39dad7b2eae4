// Piece: a piece of music written bar by bar and heard as it is made. The player
// asks for each bar's notes a bar ahead and makes the sound a block at a time, so
// a piece of any length costs only the notes that sound now, never a whole
// recording in memory and never a long pause to make one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <atomic>

#include "engine/Audio.h"
#include "engine/audio/Synth.h"

namespace sound {

struct Piece {
    std::string name;
    double barSeconds = 2;
    int bars = 1;       // bars before it repeats
    double gain = 1;    // to the game's one loudness
    double lowPass = 0;  // over the whole piece, Hz; 0: none
    bool once = false;   // an effect: its one bar, then it ends
    double echoDelay = 0;     // the room (Score::Room): seconds between echoes; 0: none
    double echoFeedback = 0;  // each echo this much of the one before
    std::vector<int> sections;  // the bars where a part begins; a piece heard again starts at the next
    // Plays bar `bar` (0 to bars - 1) on the score, times in seconds from the bar's start.
    std::function<void(int bar, eng::synth::Score& score)> bar;

    double CycleSeconds() const { return barSeconds * bars; }
};

// The piece as it plays from bar `from` on, forever (it repeats after its last bar),
// or its one bar for an effect. `reached`, when given, follows the bar it is at.
std::unique_ptr<eng::Voice> PlayPiece(std::shared_ptr<const Piece> piece, int from = 0,
                                      std::shared_ptr<std::atomic<int>> reached = nullptr);

// Where a piece heard again picks up: the part after the one it had reached.
int NextSection(const Piece& piece, int reached);

// An effect whole, as a clip.
eng::SoundClip WriteOnce(const Piece& piece);

// One whole cycle as a clip that loops: what rings on past the last bar is folded
// onto the first, as it sounds when the piece plays on.
eng::SoundClip WriteCycle(const Piece& piece);

}  // namespace sound
