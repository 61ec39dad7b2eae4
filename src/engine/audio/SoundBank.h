// SoundBank: the game's sounds by name, each made by the synthesiser when first
// wanted and then kept, so starting the game waits on none of them. Clips asked for
// ahead (a scene's effects and music) are made one after another on one worker
// thread that never holds up a frame; a maker must use nothing but its own locals.
// Quitting does not wait for the worker: what it is making is thrown away.
//
// Where there are no threads (a browser build without them, DELVERDOM_NO_THREADS),
// clips asked for ahead are made one per call of RunSlice, which the live loop
// makes once a turn from the second turn on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__) && !defined(DELVERDOM_NO_THREADS)
#define DELVERDOM_NO_THREADS 1
#endif

namespace eng {

class SoundBank {
public:
    using Maker = std::function<SoundClip()>;

    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    void Register(std::string name, Maker maker);
    bool Has(const std::string& name) const;
    // The clip, made now if it has not been (waiting for the worker when it is making
    // it); nullptr, logged, for a name nobody registered. For tools and tests: a
    // frame asks with TryGet.
    ClipRef Get(const std::string& name);
    // The clip when it is made; otherwise nullptr, and it is made next.
    ClipRef TryGet(const std::string& name);
    // Queues these clips for the worker, after any asked for already.
    void Prepare(const std::vector<std::string>& names);
    // Whether the clip has been made already.
    bool Ready(const std::string& name) const;

    // Without threads: makes one queued clip of every bank. Does nothing otherwise.
    static void RunSlice();
    // Holds every bank's worker back, or lets them go. The live loop holds them until
    // its first frame is on screen: making music meanwhile would take a processor
    // from that frame on a busy machine, and nothing is heard before it anyway.
    static void HoldWorkers(bool hold);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace eng
