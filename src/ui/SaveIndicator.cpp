/*
 * Asks each frame whether saving fails and changes the message only when the answer changes.
 * failing_ keeps the last answer, and againUntil_ the time at which the recovery line goes, or -1
 * when none is waiting to go. The watcher and its box are separate objects, so hiding the box
 * leaves Update running.
 */
#include "ui/SaveIndicator.h"

#include "engine/Engine.h"
#include "engine/Platform.h"

namespace {

// The save store's own writes, or (in a browser) the storage that keeps its file.
bool SavingFails(eng::Engine& engine)
{
    if (engine.Prefs().Failing()) return true;
    const eng::Platform* platform = engine.GetPlatform();
    return platform && platform->StorageFailing();
}

}  // namespace

void SaveIndicator::Start()
{
    // A failure that began in the previous scene is still told here.
    failing_ = SavingFails(GetEngine());
    if (failing_) Show(true);
    else if (eng::SceneObject* box = Box.Get()) box->SetActive(false);
}

void SaveIndicator::Update()
{
    const bool failing = SavingFails(GetEngine());
    if (failing != failing_) {
        failing_ = failing;
        Show(failing);
        // A recovery at time 10 keeps the line until the first frame at or after 13. If saving
        // fails again before that, the old time is ignored while failing_ is true, and the next
        // recovery overwrites it.
        if (!failing) againUntil_ = GetEngine().Time() + kAgainSeconds;
    } else if (!failing_ && againUntil_ >= 0 && GetEngine().Time() >= againUntil_) {
        againUntil_ = -1;
        if (eng::SceneObject* box = Box.Get()) box->SetActive(false);
    }
    // The watcher, not the box, is moved, since it is the canvas's child; this is repeated each
    // frame while the box shows.
    if (eng::SceneObject* box = Box.Get(); box && box->ActiveSelf() && Object().Parent())
        Object().SetAsLastSibling();  // above whatever opened since
}

void SaveIndicator::Show(bool failing)
{
    if (eng::Label* label = Text.Get()) {
        label->text = failing ? kFailing : kWorksAgain;
        label->color = failing ? eng::Color::Rgb255(255, 225, 120) : eng::Color::Rgb255(225, 255, 225);
    }
    eng::SceneObject* box = Box.Get();
    if (!box) return;
    if (auto* frame = box->Get<eng::RoundRect>())
        frame->fill = failing ? eng::Color::Rgb255(120, 24, 20, 235) : eng::Color::Rgb255(24, 90, 40, 235);
    box->SetActive(true);
}

void AddSaveIndicator(eng::Scene& scene)
{
    auto& watch = scene.Canvas().AddChild("SaveWatch").Stretch();
    auto& box = watch.AddChild("SaveIndicator");
    box.Place({0, 650}, {1000, 96});
    auto& frame = box.Add<eng::RoundRect>();
    frame.border = eng::Color::Rgb255(240, 190, 80);
    frame.borderWidth = 3;
    frame.blocksPointer = false;
    auto& label = box.AddChild("Text").Stretch(24, 8, 24, 8).Add<eng::Label>();
    label.fontSize = 34;
    label.align = eng::Align::Center;
    // The box is not hidden here: Start does that through Box when saving works, so both
    // references must be set before it runs.
    auto& indicator = watch.Add<SaveIndicator>();
    indicator.Box = &box;
    indicator.Text = &label;
}
