#include "engine/audio/SoundBank.h"

#include <chrono>

#include "engine/Log.h"

namespace eng {

namespace {
ClipRef Make(const std::string& name, const SoundBank::Maker& maker)
{
    auto clip = std::make_shared<SoundClip>(maker());
    if (clip->name.empty()) clip->name = name;
    return clip;
}
}  // namespace

SoundBank::~SoundBank()
{
    // Background makings must finish before their makers go away.
    for (auto& [name, e] : entries_)
        if (e.made.valid()) e.made.wait();
}

void SoundBank::Register(std::string name, Maker maker)
{
    Entry& e = entries_[std::move(name)];
    if (e.made.valid()) e.made.wait();
    e = {std::move(maker), {}};
}

ClipRef SoundBank::Get(const std::string& name)
{
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        log::Error("no sound is registered under the name \"" + name + "\"");
        return nullptr;
    }
    Entry& e = it->second;
    if (!e.made.valid()) {
        std::promise<ClipRef> p;
        p.set_value(Make(name, e.maker));
        e.made = p.get_future().share();
    }
    return e.made.get();
}

void SoundBank::Prepare(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        auto it = entries_.find(name);
        if (it == entries_.end() || it->second.made.valid()) continue;
#ifdef __EMSCRIPTEN__
        // The browser build has one thread: the clip is made when it is first played.
        it->second.made = std::async(std::launch::deferred, Make, name, it->second.maker).share();
#else
        it->second.made = std::async(std::launch::async, Make, name, it->second.maker).share();
#endif
    }
}

bool SoundBank::Ready(const std::string& name) const
{
    auto it = entries_.find(name);
    if (it == entries_.end() || !it->second.made.valid()) return false;
    const std::future_status status = it->second.made.wait_for(std::chrono::seconds(0));
    // A deferred clip (one thread) is made on the spot when it is asked for.
    return status == std::future_status::ready || status == std::future_status::deferred;
}

}  // namespace eng
