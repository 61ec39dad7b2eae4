#include "audio/SE.h"

#include "audio/AudioSource.h"

void SE::Start() { audioSource = &sound::SourceOf(*this); }

void SE::CallTapSound() { PlayOneShot(TapSound); }
void SE::CallMessageSound() { PlayOneShot(MessageSound); }
void SE::CallBrakeSound() { PlayOneShot(BrakeSound); }
void SE::CallPickaxeSound() { PlayOneShot(PickaxeSound); }
void SE::CallBlackSmithSound() { PlayOneShot(BlackSmithSound); }
void SE::CallScrollSound() { PlayOneShot(ScrollSound); }
void SE::CallArtifactSound() { PlayOneShot(ArtifactSound); }
void SE::CallBumpSound() { PlayOneShot(BumpSound); }
void SE::CallRepairSound() { PlayOneShot(RepairSound); }
void SE::CallLevelUpSound() { PlayOneShot(LevelUpSound); }
void SE::CallPrizeSound() { PlayOneShot(PrizeSound); }

void SE::PlayOneShot(const std::string& clip)
{
    // Another component's first frame may ask for a sound before ours has run.
    if (!audioSource) audioSource = &sound::SourceOf(*this);
    audioSource->PlayEffect(sound::Named(clip), volume);
}
