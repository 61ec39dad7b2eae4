#include "engine/Tween.h"

#include <cmath>

#include "engine/Engine.h"

namespace eng {

namespace {

float Apply(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

Routine MoveRoutine(ObjectRef object, Vec2 target, double duration, Ease ease)
{
    Engine& engine = object->GetScene().GetEngine();
    const double start = engine.Time();
    const Vec2 from = object->LocalPosition();
    while (true) {
        SceneObject* o = object.Get();
        if (!o) co_return;
        const double elapsed = engine.Time() - start;
        if (elapsed >= duration) {
            o->SetLocalPosition(target);
            co_return;
        }
        const float t = Apply(ease, static_cast<float>(elapsed / duration));
        o->SetLocalPosition(from + (target - from) * t);
        co_await NextFrame();
    }
}

// Where a shaking object rests. Shakes that overlap share the rest position of the
// first, so the object never settles where a second shake happened to catch it.
struct ShakeRest : Component {
    Vec2 home{};
    int running = 0;
};

// The jolts are looks only: they draw from a source of their own, so a shake never
// changes what the game's own draws (blocks, drops) come out as.
SeededRandom& JoltSource()
{
    static SeededRandom source(0x5AFE);
    return source;
}

Routine ShakeRoutine(ObjectRef object, Vec2 amplitude, double duration)
{
    Engine& engine = object->GetScene().GetEngine();
    const double start = engine.Time();
    ShakeRest* rest = object->Get<ShakeRest>();
    if (!rest) rest = &object->Add<ShakeRest>();
    if (rest->running++ == 0) rest->home = object->LocalPosition();
    while (true) {
        SceneObject* o = object.Get();
        if (!o) co_return;
        const double elapsed = engine.Time() - start;
        if (elapsed >= duration) {
            if (--rest->running == 0) o->SetLocalPosition(rest->home);
            co_return;
        }
        // Random jolts that fade out towards the end.
        const float fade = 1 - static_cast<float>(elapsed / duration);
        const float dx = JoltSource().Range(-1.f, 1.f) * amplitude.x * fade;
        const float dy = JoltSource().Range(-1.f, 1.f) * amplitude.y * fade;
        o->SetLocalPosition(rest->home + Vec2{dx, dy});
        co_await NextFrame();
    }
}

}  // namespace

void MoveTo(SceneObject& object, Vec2 target, double duration, Ease ease)
{
    object.StartRoutine(MoveRoutine(object, target, duration, ease), "move tween");
}

void Shake(SceneObject& object, Vec2 amplitude, double duration)
{
    // Canvas objects measure in canvas units; the amplitude is given in world units.
    if (!object.InWorld()) amplitude = amplitude * kCanvasUnitsPerWorldUnit;
    object.StartRoutine(ShakeRoutine(object, amplitude, duration), "shake tween");
}

}  // namespace eng
