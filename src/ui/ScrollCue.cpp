#include "ui/ScrollCue.h"

#include <algorithm>

#include "engine/Ui.h"

namespace ui {

namespace {

constexpr float kBarWidth = 10;    // canvas units: about 3.5 CSS px on a phone, plain but not in the way
constexpr float kBarInset = 8;     // from the view's right, top and bottom edges
constexpr float kBarMinLength = 64;
constexpr float kFadeHeight = 72;  // the shadow over a cut edge

// How tall the view's content stands: what its owner set, or the foot of its lowest shown row.
float ContentHeight(const eng::ScrollView& v, const eng::SceneObject& content)
{
    if (v.contentHeight > 0) return v.contentHeight;
    const eng::Rect cr = content.CanvasRect();
    float bottom = cr.y + cr.h;
    for (const auto& c : content.Children())
        if (c->ActiveSelf() && !c->IsDestroyed()) {
            const eng::Rect r = c->CanvasRect();
            bottom = std::max(bottom, r.y + r.h);
        }
    return bottom - cr.y;
}

eng::SceneObject& Fade(eng::SceneObject& view, const char* name, bool atTop, eng::Color shade)
{
    auto& o = view.AddChild(name);
    o.GetLayout() = {.anchorMin = {0, atTop ? 0.f : 1.f}, .anchorMax = {1, atTop ? 0.f : 1.f},
                     .pivot = {0.5f, atTop ? 0.f : 1.f}, .size = {0, kFadeHeight}};
    auto& r = o.Add<eng::RoundRect>();
    eng::Color clear = shade;
    clear.a = 0;
    r.fill = atTop ? shade : clear;
    r.fillBottom = atTop ? clear : shade;
    r.radius = 0;
    r.blocksPointer = false;
    o.SetActive(false);
    return o;
}

}  // namespace

ScrollCue& AddScrollCue(eng::SceneObject& view, eng::Color shade)
{
    auto& cue = view.Add<ScrollCue>();
    cue.shade = shade;
    cue.above = &Fade(view, "MoreAbove", true, shade);
    cue.below = &Fade(view, "MoreBelow", false, shade);
    auto& bar = view.AddChild("ScrollBar");
    bar.GetLayout() = {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .size = {kBarWidth, kBarMinLength}};
    auto& thumb = bar.Add<eng::RoundRect>();
    thumb.fill = eng::Color::Rgb255(214, 176, 120, 200);
    thumb.radius = kBarWidth / 2;
    thumb.blocksPointer = false;
    bar.SetActive(false);
    cue.bar = &bar;
    return cue;
}

void ScrollCue::Update()
{
    eng::SceneObject& view = Object();
    const auto* scroll = view.Get<eng::ScrollView>();
    if (!scroll || view.Children().empty()) return;
    const eng::SceneObject& content = *view.Children().front();
    const float viewHeight = view.CanvasRect().h;
    const float height = ContentHeight(*scroll, content);
    const float maxScroll = std::max(0.f, height - viewHeight);
    const bool cut = maxScroll > 1;
    if (eng::SceneObject* o = above.Get()) o->SetActive(cut && scroll->scroll > 1);
    if (eng::SceneObject* o = below.Get()) o->SetActive(cut && scroll->scroll < maxScroll - 1);
    eng::SceneObject* b = bar.Get();
    if (!b) return;
    b->SetActive(cut);
    if (!cut) return;
    const float track = viewHeight - 2 * kBarInset;
    const float length = std::clamp(track * viewHeight / height, kBarMinLength, track);
    const float along = (track - length) * std::clamp(scroll->scroll / maxScroll, 0.f, 1.f);
    b->GetLayout().size = {kBarWidth, length};
    b->SetLocalPosition({-kBarInset, kBarInset + along});
}

}  // namespace ui
