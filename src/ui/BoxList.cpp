#include "ui/BoxList.h"

#include "engine/Ui.h"
#include "ui/GridLayout.h"
#include "ui/UiKit.h"

namespace ui {

eng::SceneObject& BoxList(eng::SceneObject& parent, const std::string& contentName, eng::Rect at, const BoxGrid& style)
{
    auto& view = At(parent.AddChild(contentName + "View"), {at.x, at.y}, {at.w, at.h});
    Frame(view, kPanelDeep, 22, style.border ? kEdge : eng::kClear, style.border ? 2.f : 0.f);
    view.Add<eng::ScrollView>();
    auto& content = view.AddChild(contentName).Stretch();
    content.GetLayout().anchorMax = {1, 0};  // as tall as its rows; the view measures them
    auto& grid = content.Add<GridLayout>();
    grid.cellSize = style.cellSize;
    grid.spacing = style.spacing;
    grid.padding = style.padding;
    return content;
}

}  // namespace ui
