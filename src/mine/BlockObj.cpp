/*
 * Passes a tap to the DigController and then redraws the block's damage. The durability itself is
 * not changed here; SetDurabilityBar reads it after the strike and compares it with the maximum
 * that Start records.
 */
#include "mine/BlockObj.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Log.h"
#include "mine/DigController.h"
#include "ui/PictureNames.h"

void BlockObj::Start()
{
    BlockDurabilityMax = BlockDurability;
    if (eng::Bar* bar = DurabilitySlider.Get()) bar->fraction = 1;
}

void BlockObj::BlockButton()
{
    if (DigController* dig = Find<DigController>()) dig->BlockButton(BlockKind, BlockPosition);
    else eng::log::Error("BlockObj: no DigController in scene " + GetScene().Name());
    SetDurabilityBar();
}

// The bar, once shown, stays: a damaged block never looks whole again.
void BlockObj::SetDurabilityBar()
{
    // The strike just made may have destroyed this object; then, or with no damage, the bar is
    // left alone.
    if (Object().IsDestroyed() || BlockDurability == BlockDurabilityMax) return;
    if (eng::SceneObject* bar = DurabilityBar.Get()) bar->SetActive(true);
    const float left = BlockDurabilityMax > 0
                           ? std::clamp(static_cast<float>(BlockDurability) / static_cast<float>(BlockDurabilityMax), 0.f, 1.f)
                           : 0.f;
    if (eng::Bar* slider = DurabilitySlider.Get()) slider->fraction = left;
    if (eng::Image* crack = Crack.Get()) {
        // With 10 of 40 left the share is 0.25, so stage 3.
        const int stage = left > 0.66f ? 1 : left > 0.33f ? 2 : 3;
        crack->picture = pic::Crack(stage);
        crack->color.a = 1;
    }
}
