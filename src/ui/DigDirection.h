// DigDirection: the swing of the striking tool over the struck block, one per
// pickaxe kind. It plays on its first frame and removes its object 0.3 seconds later.
#pragma once

#include "engine/Component.h"

class DigDirection : public eng::Component {
public:
    static constexpr double kLifeSeconds = 0.3;

    void Start() override;
    // Schedules the removal and plays the swing.
    void Dig();
    // Removes the effect's object.
    void InvokeDestroy();
};
