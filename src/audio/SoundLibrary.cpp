#include "audio/SoundLibrary.h"

#include <map>

#include "engine/Log.h"

namespace sound {

namespace {

struct Entry {
    std::shared_ptr<const Piece> piece;
    eng::SoundRef sound;
};

std::map<std::string, Entry> MakeAll()
{
    std::map<std::string, Entry> all;
    for (Piece (*make)() : {TownPiece, MinePiece, SeaPiece, TapPiece, BreakPiece, PickaxePiece, AnvilPiece, ScrollPiece,
                            ArtifactPiece, MessagePiece, BumpPiece, RepairPiece, LevelUpPiece, PrizePiece}) {
        auto piece = std::make_shared<const Piece>(make());
        auto sound = std::make_shared<eng::Sound>();
        sound->name = piece->name;
        sound->cycleSeconds = piece->once ? 0 : piece->CycleSeconds();
        if (piece->once) {
            sound->open = [piece] { return PlayPiece(piece); };
        } else {
            // The bar the piece got to, kept for the next time it is heard.
            auto reached = std::make_shared<std::atomic<int>>(-1);
            sound->open = [piece, reached] { return PlayPiece(piece, NextSection(*piece, reached->load()), reached); };
        }
        all[piece->name] = {piece, sound};
    }
    return all;
}

const std::map<std::string, Entry>& All()
{
    // Made once and kept: the scores are small, and only what sounds is ever made.
    static const std::map<std::string, Entry> all = MakeAll();
    return all;
}

}  // namespace

const std::vector<std::string>& MusicNames()
{
    static const std::vector<std::string> names{kTownTheme, kMineTheme, kSea};
    return names;
}

const std::vector<std::string>& EffectNames()
{
    static const std::vector<std::string> names{kTap,    kBreak,   kPickaxe, kAnvil,  kScroll, kArtifact,
                                                 kMessage, kBump,    kRepair,  kLevelUp, kPrize};
    return names;
}

std::shared_ptr<const Piece> ScoreOf(const std::string& name)
{
    auto it = All().find(name);
    return it == All().end() ? nullptr : it->second.piece;
}

eng::SoundRef Named(const std::string& name)
{
    auto it = All().find(name);
    if (it != All().end()) return it->second.sound;
    eng::log::Error("no sound is registered under the name \"" + name + "\"");
    return nullptr;
}

}  // namespace sound
