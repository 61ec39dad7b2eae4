// ItemObj: the picture of an item or an artifact. Spawned as a mine drop it keeps
// DropFlag 0: on its first frame it plays its animator's "Drop" state (a pop out
// of the cell, then a rise that fades) and removes itself 2 seconds later. A
// picture whose DropFlag is set to 1 right after spawning (cards, material slots)
// stays still.
#pragma once

#include "engine/Animator.h"
#include "engine/SceneObject.h"

class ItemObj : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;  // the picture's animator, fetched when the drop starts
    int DropFlag = 0;

    // Seconds a drop stays before it removes itself.
    static constexpr double kDropSeconds = 2.0;

    void Start() override;
    // Schedules the removal and plays the drop.
    void Drop();
    // Plays the animator's "Drop" state.
    void DropAnimation();
    // Removes the picture's object.
    void InvokeDestroy();

    // The "Drop" state the item and artifact pictures carry.
    static eng::AnimationState DropState();
};
