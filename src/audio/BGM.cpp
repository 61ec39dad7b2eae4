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
    if (audioSource) audioSource->SetMusicVolume(volume);
}

void BGM::CallMainScenes() { Play(MainScenes); }
void BGM::CallDigScenes() { Play(DigScenes); }
void BGM::Callsea() { Play(sea); }

void BGM::StopBGM()
{
    playing_.clear();
    if (audioSource) audioSource->StopMusic();
}

void BGM::Play(const std::string& clip)
{
    if (!audioSource) audioSource = &sound::SourceOf(*this);
    playing_ = clip;
    audioSource->PlayMusic(sound::Named(clip), volume);
}
