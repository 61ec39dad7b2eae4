/*
 * Looks up the audio source through the component's engine, anew on each call.
 */
#include "audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/Platform.h"

namespace sound {

eng::Audio& SourceOf(const eng::Component& component)
{
    if (eng::Platform* platform = component.GetEngine().GetPlatform()) return platform->GetAudio();
    // Static, so the returned reference outlives the call.
    static eng::SilentAudio silence;
    return silence;
}

}  // namespace sound
