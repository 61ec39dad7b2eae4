#include "engine/render/PictureTextures.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "engine/pictures/PictureFolder.h"

namespace eng::render {

PictureTextures::PictureTextures(SDL_Renderer* renderer, text::FontSet& fonts, Pictures& pictures)
    : renderer_(renderer), fonts_(fonts), pictures_(pictures), cache_(1800, 400)
{
}

PictureTextures::~PictureTextures()
{
    StopReadingAhead();
    cache_.Clear();
}

CachedTexture* PictureTextures::Store(const std::string& name, const PictureImage& img, std::uint32_t tag)
{
    CachedTexture t{TextureOf(renderer_, img.width, img.height, img.rgba.data()), img.width, img.height};
    t.tag = tag;
    t.opaque = !img.rgba.empty();
    for (std::size_t i = 3; i < img.rgba.size() && t.opaque; i += 4) t.opaque = img.rgba[i] == 255;
    return &cache_.Put(name, t);
}

void PictureTextures::SetFolder(const PictureFolder* folder)
{
    if (folder == folder_) return;
    StopReadingAhead();
    folder_ = folder;
    ++folderTag_;
    if (!folder_) return;
    // What is held from the old folder is read again from this one, the most
    // recently drawn first; each stays on screen until its replacement is made.
    std::vector<std::string> again;
    for (const std::string& name : cache_.KeysByRecentUse()) {
        const CachedTexture* t = cache_.Peek(name);
        const PictureSource* src = pictures_.Find(name);
        if (t && t->tag != 0 && src && folder_->Holds(name, src->width, src->height)) again.push_back(name);
    }
    ReadAhead(std::move(again));
}

bool PictureTextures::Fresh(const std::string& name)
{
    const CachedTexture* t = cache_.Find(name);
    return t && (t->tag == 0 || t->tag == folderTag_);
}

CachedTexture* PictureTextures::Make(const std::string& name, const PictureSource& src)
{
    PictureImage img;
    std::string error;
    if (folder_ && folder_->Holds(name, src.width, src.height)) {
        if (folder_->Read(name, img, error)) return Store(name, img, folderTag_);
        if (reported_.insert(name).second) log::Error("the picture \"" + name + "\" could not be read: " + error);
        // A build without painters (the browser's) can only stand it clear until its file comes.
        if (src.kind == PictureSource::Kind::Drawn && !src.paint) unread_.insert(name);
    }
    if (MakePicture(src, &fonts_, img, error)) return Store(name, img, 0);
    if (reported_.insert(name).second) log::Error("the picture \"" + name + "\" could not be made: " + error);
    return &cache_.Put(name, {});
}

bool PictureTextures::RetryUnread()
{
    for (const std::string& name : unread_) {
        cache_.Remove(name);
        reported_.erase(name);
    }
    const bool any = !unread_.empty();
    unread_.clear();
    return any;
}

CachedTexture* PictureTextures::Find(const std::string& name)
{
    if (CachedTexture* hit = cache_.Find(name)) return hit;
    if (warming_) return nullptr;  // being decoded meanwhile
    const PictureSource* src = pictures_.Find(name);
    if (!src) {
        if (reported_.insert(name).second) log::Error("no picture is registered under the name \"" + name + "\"");
        return nullptr;
    }
    // Reading a made picture costs little; painting one is left until the frame is shown.
    if (!paintInFrame_ && !(folder_ && folder_->Holds(name, src->width, src->height))) {
        queued_.insert(name);
        complete_ = false;
        return nullptr;
    }
    return Make(name, *src);
}

void PictureTextures::MakeQueued()
{
    if (queued_.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    std::set<std::string> names;
    names.swap(queued_);
    for (const std::string& name : names)
        if (!cache_.Find(name))
            if (const PictureSource* src = pictures_.Find(name)) Make(name, *src);
    log::Debug("painted " + std::to_string(names.size()) + " pictures between frames in " +
               std::to_string(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()) +
               " ms (no made picture for them)");
}

// ---- Reading ahead: pictures a scene names but does not show at once -------------

struct PictureTextures::Ahead {
    std::mutex m;
    std::vector<std::string> names;                            // still to read
    std::vector<std::pair<std::string, PictureImage>> done;    // read, to be made textures
    std::atomic<bool> stop{false};
#ifndef DELVERDOM_NO_THREADS
    std::thread worker;
#endif
};

void PictureTextures::StopReadingAhead()
{
    if (!ahead_) return;
    ahead_->stop = true;
#ifndef DELVERDOM_NO_THREADS
    if (ahead_->worker.joinable()) ahead_->worker.join();  // at most the one picture it is reading
#endif
    ahead_.reset();
}

void PictureTextures::ReadAhead(std::vector<std::string> names)
{
    StopReadingAhead();
    if (names.empty() || !folder_) return;
    ahead_ = std::make_unique<Ahead>();
    ahead_->names = std::move(names);
#ifndef DELVERDOM_NO_THREADS
    Ahead* a = ahead_.get();
    const PictureFolder* folder = folder_;
    a->worker = std::thread([a, folder] {
        for (std::size_t i = 0; i < a->names.size() && !a->stop; ++i) {
            // A few pictures ahead of the frames that make them textures, no more:
            // what waits here is memory.
            for (;;) {
                {
                    std::lock_guard<std::mutex> lock(a->m);
                    if (a->done.size() < 4 || a->stop) break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            PictureImage img;
            std::string error;
            if (!folder->Read(a->names[i], img, error)) continue;  // read again, and told, when a frame wants it
            std::lock_guard<std::mutex> lock(a->m);
            a->done.emplace_back(a->names[i], std::move(img));
        }
    });
#endif
}

void PictureTextures::TakeReadAhead()
{
    if (!ahead_) return;
#ifdef DELVERDOM_NO_THREADS
    // No worker: one picture read a frame.
    if (!ahead_->names.empty()) {
        PictureImage img;
        std::string error;
        const std::string name = ahead_->names.back();
        ahead_->names.pop_back();
        if (!Fresh(name) && folder_->Read(name, img, error)) Store(name, img, folderTag_);
    }
#else
    const auto start = std::chrono::steady_clock::now();
    auto spent = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    // A couple of milliseconds a frame of making textures from what the worker read.
    std::vector<std::pair<std::string, PictureImage>> batch;
    {
        std::lock_guard<std::mutex> lock(ahead_->m);
        batch.swap(ahead_->done);
    }
    std::size_t i = 0;
    for (; i < batch.size() && spent() < 2; ++i)
        if (!Fresh(batch[i].first)) Store(batch[i].first, batch[i].second, folderTag_);
    if (i < batch.size()) {
        std::lock_guard<std::mutex> lock(ahead_->m);
        ahead_->done.insert(ahead_->done.begin(), std::make_move_iterator(batch.begin() + i),
                            std::make_move_iterator(batch.end()));
    }
#endif
}

bool PictureTextures::TakeChanges()
{
    if (pictures_.Version() == picturesVersion_) return false;
    // A picture was added or replaced: what was made from the old one is stale. When
    // only a few changed (a code made at a tap) only they are made again; the scene's
    // other pictures stay as they are.
    std::vector<std::string> changed;
    if (pictures_.ChangedSince(picturesVersion_, changed)) {
        for (const std::string& name : changed) {
            cache_.Forget(name);
            reported_.erase(name);
        }
    } else {
        cache_.Clear();
        reported_.clear();
    }
    picturesVersion_ = pictures_.Version();
    return true;
}

bool PictureTextures::BeginFrame()
{
    const bool changed = TakeChanges();
    TakeReadAhead();
    complete_ = true;
    return changed;
}

PictureTextures::Prepared PictureTextures::Prepare(Scene& scene, const std::function<void()>& warm)
{
    TakeChanges();
    const auto start = std::chrono::steady_clock::now();
    // What the first frame shows is made now; what is hidden or off the canvas is
    // read on a worker and taken in a little at a time by the frames that follow.
    std::set<std::string> shown, hidden;
    scene.ForEach([&](SceneObject& o) {
        if (o.IsDestroyed()) return;
        const Image* img = o.Get<Image>();
        if (!img || img->picture.empty()) return;
        bool now = o.ActiveInHierarchy();
        if (now && o.InWorld()) {
            const Rect r = o.CanvasRect();
            now = r.x < kCanvasWidth && r.x + r.w > 0 && r.y < kCanvasHeight && r.y + r.h > 0;
        }
        (now ? shown : hidden).insert(img->picture);
    });
    std::vector<std::string> read, paint, later;
    for (const std::string& name : shown) {
        if (Fresh(name)) continue;
        const PictureSource* src = pictures_.Find(name);
        if (!src) continue;
        if (folder_ && folder_->Holds(name, src->width, src->height)) read.push_back(name);
        else paint.push_back(name);
    }
    for (const std::string& name : hidden) {
        if (shown.count(name) || Fresh(name)) continue;
        const PictureSource* src = pictures_.Find(name);
        if (!src) continue;
        if (folder_ && folder_->Holds(name, src->width, src->height)) later.push_back(name);
        else paint.push_back(name);  // without a made picture, every one is painted now
    }
    ReadAhead(std::move(later));
    // While warming, a picture not yet made is neither read nor queued: it is being
    // decoded meanwhile.
    auto runWarm = [this, &warm] {
        warming_ = true;
        warm();
        warming_ = false;
    };
    // Decoding is the slow part of reading and touches nothing shared; the textures
    // are made on this thread, the renderer's.
    std::vector<PictureImage> images(read.size());
    std::vector<std::string> errors(read.size());
    std::vector<char> ok(read.size(), 0);
    auto decode = [&](std::size_t i) { ok[i] = folder_->Read(read[i], images[i], errors[i]); };
#ifdef DELVERDOM_NO_THREADS
    for (std::size_t i = 0; i < read.size(); ++i) decode(i);
#else
    {
        std::atomic<std::size_t> next{0};
        auto worker = [&] {
            for (std::size_t k; (k = next++) < read.size();) decode(k);
        };
        const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
        // A thread a picture, up to eight: the scene is shown once the largest is
        // decoded, so the others should not queue behind it (the town's first frame
        // reads a dozen).
        const std::size_t count = std::min<std::size_t>({8, hw, read.size()});
        // While others decode, this thread (the renderer's) makes the first frame's
        // shapes and lines, which otherwise that frame would make.
        const bool warmNow = warm && !read.empty();
        std::vector<std::thread> pool;
        for (std::size_t t = warmNow ? 0 : 1; t < count; ++t) pool.emplace_back(worker);
        if (warmNow) runWarm();
        else worker();
        for (auto& t : pool) t.join();
    }
#endif
    const double decodedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (ok[i]) {
            Store(read[i], images[i], folderTag_);
        } else {
            if (reported_.insert(read[i]).second) log::Error("the picture \"" + read[i] + "\" could not be read: " + errors[i]);
            paint.push_back(read[i]);
        }
    }
    for (const std::string& name : paint) Make(name, *pictures_.Find(name));
#ifndef DELVERDOM_NO_THREADS
    if (warm && read.empty()) runWarm();
#else
    if (warm) runWarm();
#endif
    return {read.size(), paint.size(), decodedMs};
}

}  // namespace eng::render
