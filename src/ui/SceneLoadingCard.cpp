/*
 * One function both builds and updates the card: it looks the card up by name on the scene's
 * canvas, builds it if absent, raises it to the top, then sets the text and bar from the fraction.
 * The later lookups rely on the child names given during the build, so a name must be changed in
 * both places.
 */
#include "ui/SceneLoadingCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/Ui.h"
#include "ui/UiKit.h"

namespace {

// With the track's offset of 60 on either side this makes up the box's width of 760.
constexpr float kBarWidth = 640;

}  // namespace

void ShowSceneLoading(eng::Scene& scene, float fraction)
{
    // The finite test comes first because clamp would let a NaN through to the conversion to int
    // below. Infinity counts as 0 too.
    fraction = std::clamp(std::isfinite(fraction) ? fraction : 0.f, 0.f, 1.f);
    eng::SceneObject* card = scene.Canvas().FindChild("SceneLoading");
    if (!card) {
        card = &scene.Canvas().AddChild("SceneLoading");
        card->Stretch();
        card->Add<eng::Image>().color = ui::kDim;  // blocks taps on the scene behind
        auto& box = ui::Centre(card->AddChild("SceneLoadingCard"), {760, 300});
        ui::Frame(box, ui::kPanelDeep, 36, ui::kEdge, 4);
        ui::TextChild(box, "SceneLoadingText", kSceneLoadingText, 48).Object().Stretch(40, 50, 40, 150);
        auto& track = ui::At(box.AddChild("SceneLoadingTrack"), {60, 190}, {kBarWidth, 36});
        ui::Frame(track, eng::Color::Rgb255(0, 0, 0, 120), 18, eng::kClear, 0);
        ui::Frame(ui::At(track.AddChild("SceneLoadingBar"), {0, 0}, {0, 36}),
                  eng::Color::Rgb255(120, 220, 255), 18, eng::kClear, 0);
    }
    card->SetAsLastSibling();
    card->SetActive(true);
    // Rounding down keeps 100% for a fraction of exactly 1; 0.999 still shows 99%.
    const int percent = static_cast<int>(std::floor(fraction * 100));
    if (eng::SceneObject* text = card->FindChild("SceneLoadingCard")->FindChild("SceneLoadingText"))
        text->Get<eng::Label>()->text = std::string(kSceneLoadingText) + " " + std::to_string(percent) + "%";
    // The width never drops below the bar's height of 36, which leaves room for its corner radius
    // of 18: a fraction of 0.05 would give 32 and is raised to 36, while 0.25 gives 160.
    if (eng::SceneObject* bar = card->FindChild("SceneLoadingCard")->FindChild("SceneLoadingTrack")->FindChild("SceneLoadingBar"))
        ui::At(*bar, {0, 0}, {std::max(36.f, kBarWidth * fraction), 36});
}
