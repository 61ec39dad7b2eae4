/*
 * Remembers one wanted track and whether it still has to start. Asking for a track requests its
 * clip and starts it if it is ready; otherwise Update tries again each frame. Stopping clears
 * both, so a clip finished later stays silent.
 */
#include "audio/BGM.h"

#include "audio/AudioSource.h"
#include "engine/Scene.h"

void BGM::Awake()
{
    audioSource = &sound::SourceOf(*this);
    const std::string& scene = GetScene().Name();
    if (scene == "Main") CallMainScenes();
    else if (scene == "Dig") CallDigScenes();
    else if (scene == "Awake") Callsea();
}

void BGM::Update()
{
    if (!audioSource) return;
    StartWhenReady();
    audioSource->SetMusicVolume(volume);
}

void BGM::CallMainScenes() { Play(MainScenes); }
void BGM::CallDigScenes() { Play(DigScenes); }
void BGM::Callsea() { Play(sea); }

void BGM::StopBGM()
{
    wanted_.clear();
    pending_ = false;
    if (audioSource) audioSource->StopMusic();
}

void BGM::Play(const std::string& clip)
{
    // Lets a track be requested before Awake has set the source.
    if (!audioSource) audioSource = &sound::SourceOf(*this);
    wanted_ = clip;
    pending_ = true;
    sound::Prepare({clip}, *audioSource);
    StartWhenReady();
}

void BGM::StartWhenReady()
{
    if (!pending_ || !sound::ClipReady(wanted_, *audioSource)) return;
    // Cleared so that the track starts once, not again every frame.
    pending_ = false;
    audioSource->PlayMusic(sound::ClipFor(wanted_, *audioSource), volume);
}
