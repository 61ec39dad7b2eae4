#include "ui/ItemObj.h"

#include <algorithm>

void ItemObj::Start()
{
    if (DropFlag == 0) Drop();
}

void ItemObj::Drop()
{
    Invoke([this] { InvokeDestroy(); }, kDropSeconds, "ItemObj.InvokeDestroy");
    DropAnimation();
}

void ItemObj::DropAnimation()
{
    animator = Object().Get<eng::Animator>();
    if (eng::Animator* a = animator.Get()) a->Play("Drop");
}

void ItemObj::InvokeDestroy() { Object().Destroy(); }

// Pops out of the broken cell with a little overshoot, floats upwards, and fades
// over its last moments, so the picture is gone before it is removed.
eng::AnimationState ItemObj::DropState()
{
    constexpr double kLength = kDropSeconds;
    constexpr double kPop = 0.25;
    constexpr float kRise = 70;
    return {kLength, false, [](eng::Pose& p, double t) {
                float scale = 1;
                if (t < kPop) {
                    const float f = static_cast<float>(t / kPop);
                    scale = 0.3f + 0.9f * f - 0.2f * f * f;
                }
                p.scale = p.scale * scale;
                p.position.y -= static_cast<float>(std::min(1.0, t / (kLength * 0.8))) * kRise;
                const double fadeFrom = kLength * 0.7;
                if (t > fadeFrom) p.tint.a *= static_cast<float>(std::max(0.0, 1 - (t - fadeFrom) / (kLength * 0.3)));
            }};
}
