// GridLayout: lines up the shown children of its object in rows of equal cells,
// left to right and top to bottom, every frame, so that boxes spawned into a list
// fall into place however many there are. Its object's rectangle gives the width;
// a scroll view above it measures the height the rows take.
#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"

class GridLayout : public eng::Component {
public:
    eng::Vec2 cellSize{160, 160};
    eng::Vec2 spacing{16, 16};
    float padding = 16;  // around the whole grid
    // Cells a row, or 0 for as many as the width holds.
    int columns = 0;

    void Update() override;
    // Places the children now (Update does it every frame).
    void Arrange();
    // The cells a row takes in a rectangle this wide.
    int ColumnsFor(float width) const;
};
