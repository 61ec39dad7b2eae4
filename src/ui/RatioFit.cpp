/*
 * Tries the parent's full width first and falls back to its full height when the result would be
 * too tall.
 */
#include "ui/RatioFit.h"

#include "engine/SceneObject.h"

void RatioFit::Fit()
{
    eng::SceneObject& self = Object();
    if (!self.Parent() || aspect <= 0) return;
    const eng::Rect area = self.Parent()->CanvasRect();
    float w = area.w, h = area.w / aspect;
    // With aspect 2 in an area of 300 x 100, the height of 150 does not fit, so the size becomes
    // 200 x 100.
    if (h > area.h) {
        h = area.h;
        w = h * aspect;
    }
    eng::Layout& l = self.GetLayout();
    l.anchorMin = l.anchorMax = {0.5f, 0.5f};
    l.pivot = {0.5f, 0.5f};
    l.size = {w, h};
}
