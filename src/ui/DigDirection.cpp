#include "ui/DigDirection.h"

#include <algorithm>

#include "engine/Engine.h"

namespace {

// The tool comes down from a raised angle onto the block and stops with a jolt.
eng::Routine Swing(eng::ObjectRef tool, double length)
{
    if (!tool) co_return;
    eng::Engine& engine = tool->GetScene().GetEngine();
    const double start = engine.Time();
    constexpr float kRaised = 55, kStruck = -15;
    while (true) {
        eng::SceneObject* o = tool.Get();
        if (!o) co_return;
        const float t = static_cast<float>(std::min(1.0, (engine.Time() - start) / (length * 0.6)));
        o->SetLocalRotation(kRaised + (kStruck - kRaised) * t * t);
        if (t >= 1) co_return;
        co_await eng::NextFrame();
    }
}

}  // namespace

void DigDirection::Start() { Dig(); }

void DigDirection::Dig()
{
    Invoke([this] { InvokeDestroy(); }, kLifeSeconds, "DigDirection.InvokeDestroy");
    StartRoutine(Swing(eng::ObjectRef(Object()), kLifeSeconds), "DigDirection.Swing");
}

void DigDirection::InvokeDestroy() { Object().Destroy(); }
