// Setting: the volume panel. It holds the two sliders, effects and music, both
// from 0 to 1, and keeps them, the scene's players and the store in step: on the
// scene's first frame the sliders and players take the stored volumes; every change
// of a slider (each step of a drag) sets the player's volume and writes and flushes
// the store at once. Every scene holds one, so a volume set anywhere holds everywhere.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

class Setting : public eng::Component {
public:
    eng::ObjectRef SE;   // the object carrying the scene's SE
    eng::ObjectRef BGM;  // the object carrying the scene's BGM
    eng::Ref<eng::Slider> SESlider;
    eng::Ref<eng::Slider> BGMSlider;
    eng::ObjectRef Settings;  // the panel

    // Offers FirstSettting to the scene's player record for a fresh install.
    void Awake() override;
    // Takes the stored volumes.
    void Start() override;

    // 1 opens the panel, 0 closes it; any other value does nothing.
    void CallSetting(int flag);
    // Set the slider, and the player's volume, from the stored value.
    void GetSE();
    void GetBGM();
    // Bound to the sliders' change: the player takes the slider's value, which is saved.
    void SliderSE();
    void SliderBGM();
    // Write the slider's value to the store and flush.
    void SaveSEVolume();
    void SaveBGMVolume();
    // Fresh install: effects at full volume, music at half.
    void FirstSettting();

    static constexpr float kFirstSE = 1.0f;
    static constexpr float kFirstBGM = 0.5f;

private:
    void ApplySE(float v);
    void ApplyBGM(float v);
};
