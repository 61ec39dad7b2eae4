#include "engine/audio/SoundBank.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#ifndef DELVERDOM_NO_THREADS
#include <thread>
#endif

#include "engine/Log.h"

namespace eng {

namespace {

// Set while the live loop's first frame is not on screen yet.
std::atomic<bool>& WorkersHeldFlag()
{
    static std::atomic<bool> held{false};
    return held;
}
bool WorkersHeld() { return WorkersHeldFlag().load(); }

}  // namespace

struct SoundBank::Shared : std::enable_shared_from_this<SoundBank::Shared> {
    struct Slot {
        Maker maker;
        ClipRef clip;
        // At most one thread makes a given clip: making is set under the lock before the maker
        // runs and cleared after. Queued keeps Prepare from adding a name twice.
        bool queued = false;
        bool making = false;
        unsigned generation = 0;  // grows when the maker is replaced
    };
    // Guards all the fields below, and the contents of the slots.
    std::mutex m;
    // Serves two kinds of waiter, the worker waiting for names and Get waiting for a clip, so it
    // is signalled with notify_all: a single wake-up could go to the wrong one.
    std::condition_variable changed;
    std::map<std::string, Slot> slots;
    std::deque<std::string> queue;
    bool closed = false;
    bool workerStarted = false;

    // The slot registered under `name`, or null with the failure logged (after
    // unlocking, so the log never waits on the bank). Called locked.
    Slot* Registered(std::unique_lock<std::mutex>& lock, const std::string& name)
    {
        auto it = slots.find(name);
        if (it != slots.end()) return &it->second;
        // The lock is no longer held on this path, so a caller that gets null must return without
        // touching the bank.
        lock.unlock();
        log::Error("no sound is registered under the name \"" + name + "\"");
        return nullptr;
    }

    // Takes the next queued clip to make; false when there is none. Called locked.
    bool Take(std::string& name, Maker& maker, unsigned& generation)
    {
        while (!queue.empty()) {
            name = queue.front();
            queue.pop_front();
            auto it = slots.find(name);
            if (it == slots.end()) continue;
            it->second.queued = false;
            // A queue entry can be stale: the clip may have been made since by Get, or through an
            // earlier entry of the same name. Such entries are dropped here.
            if (it->second.clip || it->second.making) continue;
            it->second.making = true;
            // Copied, because Register may replace the slot's maker while this one runs unlocked.
            maker = it->second.maker;
            generation = it->second.generation;
            return true;
        }
        return false;
    }

    // Makes a clip unlocked and stores it locked.
    void Make(std::unique_lock<std::mutex>& lock, const std::string& name, const Maker& maker, unsigned generation)
    {
        lock.unlock();
        auto clip = std::make_shared<SoundClip>(maker());
        if (clip->name.empty()) clip->name = name;
        lock.lock();
        auto it = slots.find(name);
        if (it == slots.end()) return;
        it->second.making = false;
        // If Register replaced the maker meanwhile, the generations differ (say 1 taken, 2 now)
        // and the outdated clip is thrown away. The slot then stays empty until the clip is asked
        // for again.
        if (it->second.generation == generation) it->second.clip = std::move(clip);
        changed.notify_all();
    }

    void StartWorker()
    {
#ifndef DELVERDOM_NO_THREADS
        if (workerStarted || WorkersHeld()) return;
        workerStarted = true;
        // Detached: it holds the state it works on, so the bank may go (and the game
        // quit) while a clip is half made.
        std::thread([s = shared_from_this()] {
            std::unique_lock<std::mutex> lock(s->m);
            for (;;) {
                s->changed.wait(lock, [&] { return s->closed || !s->queue.empty(); });
                if (s->closed) return;
                std::string name;
                Maker maker;
                unsigned generation = 0;
                if (s->Take(name, maker, generation)) s->Make(lock, name, maker, generation);
            }
        }).detach();
#endif
    }
};

namespace {

// Held whenever the set of banks is read or changed. As RunSlice keeps it throughout, a bank
// cannot be destroyed while its raw pointer is in use there.
std::mutex& BanksLock()
{
    static std::mutex m;
    return m;
}
std::set<SoundBank::Shared*>& Banks()
{
    static std::set<SoundBank::Shared*> banks;
    return banks;
}

}  // namespace

SoundBank::SoundBank() : shared_(std::make_shared<Shared>())
{
    std::lock_guard<std::mutex> g(BanksLock());
    Banks().insert(shared_.get());
}

SoundBank::~SoundBank()
{
    {
        std::lock_guard<std::mutex> g(BanksLock());
        Banks().erase(shared_.get());
    }
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->closed = true;
    shared_->queue.clear();
    shared_->changed.notify_all();
}

// Registering a known name again replaces its maker and forgets its clip. Callers still holding
// the old ClipRef keep it.
void SoundBank::Register(std::string name, Maker maker)
{
    std::lock_guard<std::mutex> lock(shared_->m);
    Shared::Slot& slot = shared_->slots[std::move(name)];
    slot.maker = std::move(maker);
    slot.clip.reset();
    ++slot.generation;
}

bool SoundBank::Has(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(shared_->m);
    return shared_->slots.count(name) != 0;
}

ClipRef SoundBank::Get(const std::string& name)
{
    std::unique_lock<std::mutex> lock(shared_->m);
    for (;;) {
        Shared::Slot* found = shared_->Registered(lock, name);
        if (!found) return nullptr;
        Shared::Slot& slot = *found;
        if (slot.clip) return slot.clip;
        if (!slot.making) {
            slot.making = true;
            const Maker maker = slot.maker;
            shared_->Make(lock, name, maker, slot.generation);
            // Goes round again instead of returning the clip, because Make discards it if the
            // maker was replaced on the way. The next turn then makes it with the new maker.
            continue;
        }
        shared_->changed.wait(lock);
    }
}

ClipRef SoundBank::TryGet(const std::string& name)
{
    std::unique_lock<std::mutex> lock(shared_->m);
    Shared::Slot* found = shared_->Registered(lock, name);
    if (!found) return nullptr;
    Shared::Slot& slot = *found;
    if (slot.clip) return slot.clip;
    if (!slot.making) {
        // Wanted now: ahead of the clips only prepared.
        shared_->queue.push_front(name);
        // A name that Prepare had already queued now stands in the queue twice; Take skips the
        // later entry once the clip is made.
        slot.queued = true;
        shared_->StartWorker();
        shared_->changed.notify_all();
    }
    return nullptr;
}

void SoundBank::Prepare(const std::vector<std::string>& names)
{
    std::lock_guard<std::mutex> lock(shared_->m);
    for (const std::string& name : names) {
        auto it = shared_->slots.find(name);
        // Unknown names are passed over without a log line, unlike in Get and TryGet.
        if (it == shared_->slots.end() || it->second.clip || it->second.making || it->second.queued) continue;
        it->second.queued = true;
        shared_->queue.push_back(name);
    }
    if (!shared_->queue.empty()) {
        shared_->StartWorker();
        shared_->changed.notify_all();
    }
}

bool SoundBank::Ready(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(shared_->m);
    auto it = shared_->slots.find(name);
    return it != shared_->slots.end() && it->second.clip != nullptr;
}

void SoundBank::HoldWorkers(bool hold)
{
    WorkersHeldFlag().store(hold);
    if (hold) return;
    std::lock_guard<std::mutex> g(BanksLock());
    for (Shared* s : Banks()) {
        std::lock_guard<std::mutex> lock(s->m);
        if (s->queue.empty()) continue;
        s->StartWorker();
        s->changed.notify_all();
    }
}

void SoundBank::RunSlice()
{
#ifdef DELVERDOM_NO_THREADS
    std::lock_guard<std::mutex> g(BanksLock());
    for (Shared* s : Banks()) {
        std::unique_lock<std::mutex> lock(s->m);
        std::string name;
        Maker maker;
        unsigned generation = 0;
        if (s->Take(name, maker, generation)) s->Make(lock, name, maker, generation);
    }
#endif
}

}  // namespace eng
