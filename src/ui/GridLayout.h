// GridLayout: lines up the shown children of its object in rows of equal cells,
// left to right and top to bottom, every frame, so that boxes spawned into a list
// fall into place however many there are. Its object's rectangle gives the width;
// a scroll view above it measures the height the rows take. A BoxWindow on the same
// object places its boxes by their entries instead (arrange is then false).
#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace eng {
class SceneObject;
}

class GridLayout : public eng::Component {
public:
    eng::Vec2 cellSize{160, 160};
    eng::Vec2 spacing{16, 16};
    float padding = 16;  // around the whole grid
    // Cells a row, or 0 for as many as the width holds.
    int columns = 0;
    // Whether the children are lined up in their order every frame.
    bool arrange = true;

    void Update() override;
    // Places the children now (Update does it every frame).
    void Arrange();
    // The cells a row takes in a rectangle this wide.
    int ColumnsFor(float width) const;
    // Puts child into cell `index` of a grid of perRow cells a row.
    void Place(eng::SceneObject& child, int index, int perRow) const;
    // The distance from one row's top to the next one's.
    float RowPitch() const { return cellSize.y + spacing.y; }
    // The height `rows` rows take, from the top of the grid to the foot of the last row.
    float HeightOf(int rows) const { return rows > 0 ? padding + rows * cellSize.y + (rows - 1) * spacing.y : 0; }
};
