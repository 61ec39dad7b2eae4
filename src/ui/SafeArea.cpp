#include "ui/SafeArea.h"

#include "engine/Engine.h"
#include "engine/Platform.h"

// The phone reports the safe area from the lower left, while our canvas runs from
// the top down: the area's lower edge becomes the panel's bottom anchor.
void SafeArea::Anchors(const eng::Rect& safe, float W, float H, eng::Vec2& anchorMin, eng::Vec2& anchorMax)
{
    anchorMin = {safe.x / W, 1.f - (safe.y + safe.h) / H};
    anchorMax = {(safe.x + safe.w) / W, 1.f - safe.y / H};
}

void SafeArea::Awake()
{
    eng::Platform* platform = GetEngine().GetPlatform();
    if (!platform) return;  // no screen: the whole canvas is safe
    const eng::ScreenInfo screen = platform->Screen();
    if (screen.width <= 0 || screen.height <= 0) return;
    eng::Layout& layout = Object().GetLayout();
    Anchors(screen.safeArea, static_cast<float>(screen.width), static_cast<float>(screen.height), layout.anchorMin,
            layout.anchorMax);
}
