#include "ui/Panel.h"

#include "engine/Engine.h"

void Panel::SlideIn() { StartRoutine(StartSlidePanel(true), "Panel.SlideIn"); }

void Panel::SlideOut() { StartRoutine(StartSlidePanel(false), "Panel.SlideOut"); }

eng::Routine Panel::StartSlidePanel(bool isSlideIn)
{
    // The routine dies with this panel's object, so the handle is checked anyway
    // only to keep to one habit across suspensions.
    eng::ObjectRef self(Object());
    eng::Engine& engine = GetEngine();
    const double startTime = engine.Time();
    const eng::Vec2 startPosition = Object().LocalPosition();
    const eng::Vec2 distance = (isSlideIn ? inPosition : outPosition) - startPosition;
    const double length = duration;
    const auto curve = animCurve;
    while (true) {
        eng::SceneObject* o = self.Get();
        if (!o) co_return;
        const double elapsed = engine.Time() - startTime;
        if (elapsed < length) {
            o->SetLocalPosition(startPosition + distance * curve(static_cast<float>(elapsed / length)));
            co_await eng::NextFrame();
        } else {
            o->SetLocalPosition(startPosition + distance);
            co_return;
        }
    }
}
