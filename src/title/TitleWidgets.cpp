#include "title/TitleWidgets.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"

namespace title {

void Pulse::Start()
{
    eng::Engine& engine = GetEngine();
    last_ = touched_ = nextStep_ = engine.Time();
    pointer_ = engine.GetInput().Position();
}

void Pulse::Update()
{
    eng::Engine& engine = GetEngine();
    const double now = engine.Time();
    const eng::Input& input = engine.GetInput();
    if (input.Held() || input.PressedThisFrame() || input.Position() != pointer_) touched_ = now;
    pointer_ = input.Position();
    resting_ = now - touched_ >= restAfter;
    // The phase runs on smoothly across a change of pace.
    phase_ = std::fmod(phase_ + (now - last_) / (resting_ ? restPeriod : period), 1.0);
    last_ = now;
    // The breath moves in steps: each is a new frame on screen, and on a machine
    // drawing in software showing one costs as much as the bare window's drawing for
    // four refreshes. Lively, 15 steps a second, which the eye takes as smooth; at
    // rest 2, over a slower and shallower breath so that each step stays small. The
    // frames between show the same picture and are not drawn again.
    if (now < nextStep_) return;
    nextStep_ = now + 1.0 / (resting_ ? 2.0 : 15.0);
    // The label's opacity swings about a middle: lively from 0.1 to 1, at rest from 0.7 to 1.
    const double middle = resting_ ? 0.85 : 0.55;
    const float a = static_cast<float>(middle + (1 - middle) * std::cos(phase_ * 2 * std::numbers::pi));
    if (auto* label = Object().GetInChildren<eng::Label>()) label->color.a = a;
}

namespace {

struct Chip {
    eng::ObjectRef object;
    eng::Vec2 velocity;
    float spin;
};

// The chips fly on canvas units per second, with gravity, for under a second.
eng::Routine Fly(std::vector<Chip> chips)
{
    if (chips.empty() || !chips.front().object) co_return;
    eng::Engine& engine = chips.front().object->GetScene().GetEngine();
    const double start = engine.Time();
    constexpr double kLife = 0.7;
    constexpr float kGravity = 2600;
    while (true) {
        const float t = static_cast<float>(engine.Time() - start);
        for (Chip& c : chips) {
            eng::SceneObject* o = c.object.Get();
            if (!o) co_return;
            o->SetLocalPosition({c.velocity.x * t, c.velocity.y * t + 0.5f * kGravity * t * t});
            o->SetLocalRotation(c.spin * t);
            if (auto* r = o->Get<eng::RoundRect>()) r->fill.a = std::max(0.f, 1 - t / static_cast<float>(kLife));
        }
        if (t >= kLife) break;
        co_await eng::NextFrame();
    }
    for (Chip& c : chips)
        if (eng::SceneObject* o = c.object.Get()) o->Destroy();
}

}  // namespace

void Shards::Start()
{
    eng::Random& dice = GetEngine().Rand();
    std::vector<Chip> chips;
    for (int i = 0; i < count; ++i) {
        auto& chip = Object().AddChild("Shard");
        const float size = dice.Range(14.f, 30.f);
        chip.Place({0, 0}, {size, size * dice.Range(0.6f, 1.f)});
        auto& face = chip.Add<eng::RoundRect>();
        const float shade = dice.Range(0.45f, 0.75f);
        face.fill = {shade, shade * 0.86f, shade * 0.72f, 1};
        face.radius = 4;
        face.blocksPointer = false;
        const float angle = static_cast<float>(std::numbers::pi) * (1.1f + 0.8f * (i + dice.Value()) / count);
        const float speed = dice.Range(420.f, 900.f);
        chips.push_back({chip, {std::cos(angle) * speed, std::sin(angle) * speed}, dice.Range(-540.f, 540.f)});
    }
    StartRoutine(Fly(std::move(chips)), "Shards.Fly");
}

void CoveredButton::Update()
{
    if (auto* button = Object().Get<eng::Button>()) button->interactable = !cover || !cover->ActiveSelf();
}

}  // namespace title
