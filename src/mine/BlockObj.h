// BlockObj: one block of the mine field. It knows its kind, its cell and how much
// durability it has left; a tap on it is a strike, handed to the scene's
// DigController. Once a strike has damaged it, its durability bar shows what is
// left, and cracks spread over its face.
#pragma once

#include "engine/SceneObject.h"
#include "engine/Ui.h"

class BlockObj : public eng::Component {
public:
    int BlockDurability = 0;     // what is left; starts at the template's value
    int BlockKind = 0;           // 0-61, drawn by the stage lottery
    int BlockPosition = 0;       // 0-55
    int BlockPositionX = 0;      // column, position mod 7
    int BlockPositionY = 0;      // row, position div 7
    int BlockDurabilityMax = 0;  // the durability it started with, recorded on its first frame
    eng::ObjectRef DurabilityBar;  // hidden until a strike leaves the block damaged
    eng::Ref<eng::Bar> DurabilitySlider;
    eng::Ref<eng::Image> Crack;    // the cracks over the face, by the share of durability lost

    void Start() override;
    // The tap: the strike, then the bar.
    void BlockButton();

private:
    void SetDurabilityBar();
};
