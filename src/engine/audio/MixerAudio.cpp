#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace eng {

namespace {

bool TryOpen(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Mono 16-bit at the synthesiser's rate; SDL converts for the device. In the
    // browser each block is made on the page's own thread, between its frames: 512
    // samples (12 ms of sound) take a few milliseconds even on a slow phone.
#ifdef __EMSCRIPTEN__
    constexpr int kBlock = 512;
#else
    constexpr int kBlock = 1024;
#endif
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, kBlock, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void Hook(void* bus, Uint8* stream, int bytes)
{
    static_cast<MixBus*>(bus)->Render(reinterpret_cast<std::int16_t*>(stream),
                                      static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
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
    int frequency = 44100, channels = 1;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    a->bus_ = std::make_unique<MixBus>(frequency);
    // The mixer's own channels stay unused: the hook is the whole mix.
    Mix_HookMusic(Hook, a->bus_.get());
    const char* driver = SDL_GetCurrentAudioDriver();
    a->driver_ = driver ? driver : "";
    log::Debug("sound through " + a->driver_);
    return a;
}

MixerAudio::~MixerAudio()
{
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::PlayMusic(SoundRef music, float volume) { bus_->PlayMusic(music, std::clamp(volume, 0.f, 1.f)); }

void MixerAudio::SetMusicVolume(float volume) { bus_->SetMusicVolume(std::clamp(volume, 0.f, 1.f)); }

void MixerAudio::StopMusic() { bus_->StopMusic(); }

void MixerAudio::PlayEffect(SoundRef effect, float volume) { bus_->PlayEffect(effect, std::clamp(volume, 0.f, 1.f)); }

void MixerAudio::SetPaused(bool paused) { bus_->SetPaused(paused); }

void MixerAudio::SetMuted(bool muted)
{
    muted_ = muted;
    bus_->SetMuted(muted);
}

}  // namespace eng
