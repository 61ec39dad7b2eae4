/*
 * Keeps three copies of each volume in step: the slider, the scene's player and the stored
 * preference. Start carries the stored value to the slider and the player; a slider change goes
 * the other way, to the player first and then to the store. FirstSettting sets all three from the
 * defaults when the player record runs its hook.
 */
#include "audio/Setting.h"

#include "audio/BGM.h"
#include "audio/SE.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/UserData.h"
#include "ui/Sound.h"

namespace {
const char* const kSEKey = "SE";
const char* const kBGMKey = "BGM";
}  // namespace

void Setting::Awake()
{
    // The record keeps this hook, so it holds a reference that is checked when it runs and does
    // nothing once this component has gone.
    if (UserData* record = Find<UserData>())
        record->FirstSettingHook = [self = eng::Ref<Setting>(this)] {
            if (self) self->FirstSettting();
        };
}

void Setting::Start()
{
    GetSE();
    GetBGM();
}

void Setting::CallSetting(int flag)
{
    eng::SceneObject* panel = Settings.Get();
    if (!panel || (flag != 0 && flag != 1)) return;
    if (flag == 1) {
        // Over everything else on the screen, whatever was opened since.
        Object().SetAsLastSibling();
        panel->SetActive(true);
        SoundsOf(*this).CallMessageSound();
    } else {
        panel->SetActive(false);
        SoundsOf(*this).CallTapSound();
    }
}

// The slider shows the stored value and the player plays at it, with no write: a
// scene that only starts leaves the save as it was.
void Setting::GetSE()
{
    const float v = GetEngine().Prefs().GetFloat(kSEKey);
    if (SESlider) SESlider->SetValueWithoutNotify(v);
    ApplySE(v);
}

void Setting::GetBGM()
{
    const float v = GetEngine().Prefs().GetFloat(kBGMKey);
    if (BGMSlider) BGMSlider->SetValueWithoutNotify(v);
    ApplyBGM(v);
}

void Setting::SliderSE()
{
    if (!SESlider) return;
    ApplySE(SESlider->value);
    SaveSEVolume();
}

void Setting::SliderBGM()
{
    if (!BGMSlider) return;
    ApplyBGM(BGMSlider->value);
    SaveBGMVolume();
}

void Setting::SaveSEVolume()
{
    if (!SESlider) return;
    auto& prefs = GetEngine().Prefs();
    prefs.SetFloat(kSEKey, SESlider->value);
    prefs.Flush();
}

void Setting::SaveBGMVolume()
{
    if (!BGMSlider) return;
    auto& prefs = GetEngine().Prefs();
    prefs.SetFloat(kBGMKey, BGMSlider->value);
    prefs.Flush();
}

void Setting::FirstSettting()
{
    // Set without notifying, or each slider would run its own change handler and write the store;
    // here both values go out in one flush.
    if (SESlider) SESlider->SetValueWithoutNotify(kFirstSE);
    if (BGMSlider) BGMSlider->SetValueWithoutNotify(kFirstBGM);
    ApplySE(kFirstSE);
    ApplyBGM(kFirstBGM);
    auto& prefs = GetEngine().Prefs();
    prefs.SetFloat(kSEKey, kFirstSE);
    prefs.SetFloat(kBGMKey, kFirstBGM);
    prefs.Flush();
}

void Setting::ApplySE(float v)
{
    // The member SE hides the class of the same name here, so ::SE is needed to name the
    // component.
    if (eng::SceneObject* o = SE.Get())
        if (auto* player = o->Get<::SE>()) player->volume = v;
}

void Setting::ApplyBGM(float v)
{
    if (eng::SceneObject* o = BGM.Get())
        if (auto* player = o->Get<::BGM>()) player->volume = v;
}
