// SaveIndicator: tells the player, in every scene, when the game cannot save. While
// saving fails it stays on screen (the game keeps trying at each action); once a save
// gets through again it says so for a few seconds and goes. It watches the save
// store, so whatever part of the game saves, the player hears of a failure.
#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

class SaveIndicator : public eng::Component {
public:
    static constexpr const char* kFailing = "セーブできません。次の操作のときにもう一度保存します。";
    static constexpr const char* kWorksAgain = "セーブできるようになりました。";
    // Seconds the "works again" line stays.
    static constexpr double kAgainSeconds = 3.0;

    eng::ObjectRef Box;           // the shown part; the watcher itself stays active
    eng::Ref<eng::Label> Text;

    void Start() override;
    void Update() override;

private:
    void Show(bool failing);

    bool failing_ = false;
    double againUntil_ = -1;
};

// Adds the indicator, hidden, on top of the scene's canvas.
void AddSaveIndicator(eng::Scene& scene);
