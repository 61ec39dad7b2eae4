#include "ui/FitWidth.h"

#include "engine/SceneObject.h"
#include "ui/Panel.h"

void FitWidth::Awake()
{
    eng::SceneObject& self = Object();
    if (!self.Parent() || designWidth <= 0) return;
    const float k = self.Parent()->CanvasRect().w / designWidth;
    // Only ever narrower: a bar never grows past the layout it was drawn for.
    if (k < 1 && k > 0) Squeeze(self, k);
}

void FitWidth::Squeeze(eng::SceneObject& o, float k)
{
    // Places along x are linear in the parent's width, so scaling every offset and
    // width of the tree scales the whole drawing; anchors are shares and stay.
    const eng::Vec2 at = o.LocalPosition();
    o.SetLocalPosition({at.x * k, at.y});
    o.GetLayout().size.x *= k;
    if (Panel* slide = o.Get<Panel>()) {
        slide->inPosition.x *= k;
        slide->outPosition.x *= k;
    }
    for (const auto& child : o.Children()) Squeeze(*child, k);
}
