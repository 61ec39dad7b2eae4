/*
 * Turns a child's index into a row and column and sets its place and size from that, either for
 * all shown children or for one cell a caller names.
 */
#include "ui/GridLayout.h"

#include <algorithm>

#include "engine/SceneObject.h"

void GridLayout::Update()
{
    if (arrange) Arrange();
}

int GridLayout::ColumnsFor(float width) const
{
    if (columns > 0) return columns;
    // One spacing is added back because the last cell needs none after it: with the defaults, a
    // width of 1000 gives 984 / 176, so 5 cells.
    const float usable = width - 2 * padding + spacing.x;
    return std::max(1, static_cast<int>(usable / (cellSize.x + spacing.x)));
}

void GridLayout::Place(eng::SceneObject& child, int index, int perRow) const
{
    eng::Layout& l = child.GetLayout();
    l.anchorMin = l.anchorMax = {0, 0};
    l.pivot = {0, 0};
    l.size = cellSize;
    const int row = index / perRow, column = index % perRow;
    child.SetLocalPosition({padding + column * (cellSize.x + spacing.x), padding + row * RowPitch()});
}

void GridLayout::Arrange()
{
    eng::SceneObject& self = Object();
    const int perRow = ColumnsFor(self.CanvasRect().w);
    int index = 0;
    for (const auto& child : self.Children()) {
        if (child->IsDestroyed() || !child->ActiveSelf()) continue;
        Place(*child, index, perRow);
        ++index;
    }
}
