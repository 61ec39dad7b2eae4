// FacilityView: what one facility shows of itself, handed to its part by the
// facility's builder and kept by the part: the title over it, its interface
// panel, the group of its action buttons (which scenes and counters hide while
// they run), and its character: the label the lines are typed into, the table of
// those lines and the pictures (0 resting, 1 and 2 the alternatives of scenes).
#pragma once

#include <vector>

#include "data/DB.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

struct FacilityView {
    eng::ObjectRef title;
    eng::ObjectRef panel;
    eng::ObjectRef buttons;
    eng::Ref<eng::Label> speech;           // none for the storehouse, which has no character
    const TextTable* lines = nullptr;      // the character's lines, by line number
    std::vector<eng::ObjectRef> pictures;  // the character's pictures, by pose

    // Hides every picture of the character and shows picture `pose` (none for -1).
    void Pose(int pose) const;
    void ShowButtons(bool shown) const;
    // The character's line n typed into the speech label (see Typewriter.h).
    eng::Routine Say(int n) const;
};
