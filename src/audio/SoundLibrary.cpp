#include "audio/SoundLibrary.h"

#include <map>
#include <memory>

namespace sound {

namespace {

void RegisterAll(eng::SoundBank& bank)
{
    bank.Register(kTownTheme, MakeTownTheme);
    bank.Register(kMineTheme, MakeMineTheme);
    bank.Register(kSea, MakeSea);
    bank.Register(kTap, MakeTap);
    bank.Register(kBreak, MakeBreak);
    bank.Register(kPickaxe, MakePickaxe);
    bank.Register(kAnvil, MakeAnvil);
    bank.Register(kScroll, MakeScroll);
    bank.Register(kArtifact, MakeArtifact);
    bank.Register(kMessage, MakeMessage);
    bank.Register(kBump, MakeBump);
}

}  // namespace

const std::vector<std::string>& MusicNames()
{
    static const std::vector<std::string> names{kTownTheme, kMineTheme, kSea};
    return names;
}

const std::vector<std::string>& EffectNames()
{
    static const std::vector<std::string> names{kTap, kBreak, kPickaxe, kAnvil, kScroll, kArtifact, kMessage, kBump};
    return names;
}

eng::SoundBank& Library()
{
    // Made once and kept: scenes come and go, the sounds stay made. Its makers use
    // only their own locals, so they may run on worker threads.
    static eng::SoundBank bank;
    static const bool registered = (RegisterAll(bank), true);
    (void)registered;
    return bank;
}

eng::ClipRef ClipFor(const std::string& name, const eng::Audio& source)
{
    // A clip not made yet is made next on the worker; this once it is not heard.
    if (source.Audible()) return Library().TryGet(name);
    static std::map<std::string, eng::ClipRef> silent;
    auto& clip = silent[name];
    if (!clip) {
        auto named = std::make_shared<eng::SoundClip>();
        named->name = name;
        clip = std::move(named);
    }
    return clip;
}

bool ClipReady(const std::string& name, const eng::Audio& source)
{
    return !source.Audible() || Library().Ready(name);
}

void Prepare(const std::vector<std::string>& names, const eng::Audio& source)
{
    if (source.Audible()) Library().Prepare(names);
}

}  // namespace sound
