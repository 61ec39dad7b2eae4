#include "ui/FitWidth.h"

#include "engine/SceneObject.h"
#include "ui/Panel.h"

namespace {

// Only ever smaller: a bar never grows past the layout it was drawn for.
float Share(float has, float design) { return design > 0 && has > 0 && has < design ? has / design : 1; }

}  // namespace

void FitWidth::Awake()
{
    eng::SceneObject& self = Object();
    if (!self.Parent()) return;
    const eng::Rect parent = self.Parent()->CanvasRect();
    const eng::Vec2 k{Share(parent.w, designWidth), Share(parent.h, designHeight)};
    if (k.x < 1 || k.y < 1) Squeeze(self, k);
}

void FitWidth::Squeeze(eng::SceneObject& o, eng::Vec2 k)
{
    // Places are linear in the parent's size, so scaling every offset and size of
    // the tree scales the whole drawing; anchors are shares and stay.
    const eng::Vec2 at = o.LocalPosition();
    o.SetLocalPosition({at.x * k.x, at.y * k.y});
    o.GetLayout().size.x *= k.x;
    o.GetLayout().size.y *= k.y;
    if (Panel* slide = o.Get<Panel>()) {
        slide->inPosition = {slide->inPosition.x * k.x, slide->inPosition.y * k.y};
        slide->outPosition = {slide->outPosition.x * k.x, slide->outPosition.y * k.y};
    }
    for (const auto& child : o.Children()) Squeeze(*child, k);
}
