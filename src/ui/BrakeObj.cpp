#include "ui/BrakeObj.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Ui.h"

namespace {

// The burst widens and fades; the object lingers unseen until its removal.
eng::Routine Burst(eng::ObjectRef effect)
{
    if (!effect) co_return;
    eng::Engine& engine = effect->GetScene().GetEngine();
    const double start = engine.Time();
    constexpr double kLength = 0.45;
    while (true) {
        eng::SceneObject* o = effect.Get();
        if (!o) co_return;
        const float t = static_cast<float>(std::min(1.0, (engine.Time() - start) / kLength));
        const float scale = 0.7f + 0.6f * t;
        o->SetLocalScale({scale, scale});
        if (auto* image = o->Get<eng::Image>()) image->color.a = 1 - t;
        if (t >= 1) co_return;
        co_await eng::NextFrame();
    }
}

}  // namespace

void BrakeObj::Start()
{
    Invoke([this] { InvokeDestroy(); }, kLifeSeconds, "BrakeObj.InvokeDestroy");
    StartRoutine(Burst(eng::ObjectRef(Object())), "BrakeObj.Burst");
}

void BrakeObj::InvokeDestroy() { Object().Destroy(); }
