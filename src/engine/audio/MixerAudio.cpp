/*
 * Plays clips through SDL_mixer's channels, with channel 0 kept for music and the rest for
 * effects. Both kinds of play go through ChunkOf, which wraps a clip's samples in a mixer chunk,
 * converting them first if the device's format differs, and caches the result in held_. The chunks
 * point at memory owned by held_, so an entry may go only when no channel plays it; LetGoOfUnused
 * checks that now and then, and the destructor halts every channel first.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace eng {

namespace {

constexpr int kMusicChannel = 0;

// Maps 0 to 1 onto the mixer's whole-number range, where MIX_MAX_VOLUME is 128: 0.5 gives 64, and
// 1.7 is clamped to 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// On failure the audio subsystem is left shut down again, so that a second attempt starts afresh
// and can pick up another driver hint.
bool TryOpen(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Mono 16-bit at the synthesiser's rate; SDL converts for the device, so the
    // clips can be handed over as they are.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error)
{
    std::string first;
    if (!TryOpen(first)) {
        log::Debug("no sound device (" + first + "); trying SDL's dummy audio driver");
        // The override priority beats an SDL_AUDIODRIVER the environment may name.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string second;
        if (!TryOpen(second)) {
            error = "no sound: " + first + "; the dummy driver failed too: " + second;
            return nullptr;
        }
    }
    std::unique_ptr<MixerAudio> a(new MixerAudio());
    // ChunkOf compares clips with what the mixer really opened, so the fields are filled from the
    // mixer and not from the request.
    Mix_QuerySpec(&a->frequency_, &a->format_, &a->channels_);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // the music's channel is never taken by an effect
    const char* driver = SDL_GetCurrentAudioDriver();
    a->driver_ = driver ? driver : "";
    log::Debug("sound through " + a->driver_);
    return a;
}

MixerAudio::~MixerAudio()
{
    // The order matters: silence the channels, free the chunks, then drop the samples they point
    // at, and only then close the device. Mix_FreeChunk leaves the samples alone, as the chunks
    // were made by Mix_QuickLoad_RAW.
    Mix_HaltChannel(-1);
    for (auto& [clip, h] : held_)
        if (h.chunk) Mix_FreeChunk(h.chunk);
    held_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns null for a null or empty clip, or when conversion or loading fails; callers then play
// nothing. The key is the clip's address, which cannot be reused while the entry's own ClipRef
// keeps the clip alive.
Mix_Chunk* MixerAudio::ChunkOf(const ClipRef& clip)
{
    if (!clip || clip->samples.empty()) return nullptr;
    if (auto it = held_.find(clip.get()); it != held_.end()) return it->second.chunk;
    // Only clips not yet held count towards the sweep. It runs before the new entry is added, so
    // it cannot free the chunk about to be returned.
    if (++playsSinceSweep_ >= 16) LetGoOfUnused();
    Held h;
    h.clip = clip;
    auto* data = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data()));
    Uint32 bytes = static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t));
    if (clip->sampleRate != frequency_ || clip->channels != channels_ || format_ != AUDIO_S16SYS) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                              static_cast<Uint8>(channels_), frequency_) < 0) {
            log::Error("sound clip " + clip->name + " cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        cvt.len = static_cast<int>(bytes);
        // SDL converts in place and may need more room on the way than the result takes, hence
        // len_mult. The length actually produced is len_cvt.
        h.converted.assign(static_cast<std::size_t>(bytes) * std::max(cvt.len_mult, 1), 0);
        std::copy_n(data, bytes, h.converted.data());
        cvt.buf = h.converted.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            log::Error("sound clip " + clip->name + " cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        data = h.converted.data();
        bytes = static_cast<Uint32>(cvt.len_cvt);
    }
    h.chunk = Mix_QuickLoad_RAW(data, bytes);
    if (!h.chunk) {
        log::Error("sound clip " + clip->name + ": " + Mix_GetError());
        return nullptr;
    }
    // Moving a vector keeps its buffer, so the chunk's pointer into converted stays valid inside
    // the map.
    return held_.emplace(clip.get(), std::move(h)).first->second.chunk;
}

void MixerAudio::LetGoOfUnused()
{
    playsSinceSweep_ = 0;
    for (auto it = held_.begin(); it != held_.end();) {
        // Only we still hold the clip, and no channel is reading it.
        bool playing = false;
        for (int ch = 0; ch < kChannels && !playing; ++ch)
            playing = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
        if (it->second.clip.use_count() == 1 && !playing) {
            Mix_FreeChunk(it->second.chunk);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
}

void MixerAudio::PlayMusic(ClipRef clip, float volume)
{
    // Set before the early return, so asking again for the music already playing changes its
    // volume without restarting it.
    Mix_Volume(kMusicChannel, MixVolume(volume));
    if (clip && clip == music_ && Mix_Playing(kMusicChannel)) return;  // already playing
    Mix_HaltChannel(kMusicChannel);
    music_ = clip;
    // The -1 loops the clip until the channel is halted. With a null clip the old music has
    // stopped and nothing follows.
    if (Mix_Chunk* chunk = ChunkOf(clip)) Mix_PlayChannel(kMusicChannel, chunk, -1);
}

void MixerAudio::SetMusicVolume(float volume) { Mix_Volume(kMusicChannel, MixVolume(volume)); }

void MixerAudio::StopMusic()
{
    Mix_HaltChannel(kMusicChannel);
    // Without this reference the next sweep may free the clip, if nobody else holds it.
    music_.reset();
}

void MixerAudio::PlayEffect(ClipRef clip, float volume)
{
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    // Pick the channel first so its volume is set before the first sample plays.
    int channel = -1;
    for (int ch = kMusicChannel + 1; ch < kChannels; ++ch)
        if (!Mix_Playing(ch)) {
            channel = ch;
            break;
        }
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);
        if (channel == kMusicChannel || channel < 0) return;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) log::Debug(std::string("effect not played: ") + Mix_GetError());
}

// Mix_Playing is also true for a paused channel, so effects frozen by SetPaused still count.
int MixerAudio::EffectsPlaying() const
{
    int n = 0;
    for (int ch = kMusicChannel + 1; ch < kChannels; ++ch) n += Mix_Playing(ch) ? 1 : 0;
    return n;
}

bool MixerAudio::MusicPlaying() const { return Mix_Playing(kMusicChannel) != 0; }

}  // namespace eng

namespace eng {

void MixerAudio::SetPaused(bool paused)
{
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void MixerAudio::SetMuted(bool muted)
{
    muted_ = muted;
    // The master volume is apart from the channels' own, so volumes set while muted take effect on
    // unmuting.
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace eng
