// SoundBank: the game's sounds by name, each made by the synthesiser the first time
// it is asked for and then kept, so starting the game waits on none of them. Clips
// that will surely be wanted soon (the scene's music) can be made ahead on a worker
// thread; a maker must then use nothing but its own locals.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace eng {

class SoundBank {
public:
    using Maker = std::function<SoundClip()>;

    ~SoundBank();

    void Register(std::string name, Maker maker);
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    // The clip, made now if it has not been (waiting for a background making under
    // way); nullptr, logged, for a name nobody registered.
    ClipRef Get(const std::string& name);
    // Starts making these clips on a worker thread.
    void Prepare(const std::vector<std::string>& names);
    // Whether the clip has been made already.
    bool Ready(const std::string& name) const;

private:
    struct Entry {
        Maker maker;
        std::shared_future<ClipRef> made;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace eng
