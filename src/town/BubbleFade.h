// BubbleFade: a character's speech bubble shows only while it holds words, so a
// facility whose character has not spoken yet shows no empty bubble.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

class BubbleFade : public eng::Component {
public:
    eng::Ref<eng::Label> words;  // the character's label inside the bubble

    void Start() override;
    void Update() override;

private:
    eng::Color fill_{};
    eng::Color border_{};
};
