/*
 * Fits the fixed-size canvas into an output at the smaller of the two axis ratios, and separately
 * places world points on that canvas.
 */
#include "engine/render/CanvasMapping.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

Letterbox FitCanvas(int outputWidth, int outputHeight)
{
    Letterbox lb;
    lb.outputWidth = std::max(1, outputWidth);
    lb.outputHeight = std::max(1, outputHeight);
    lb.scale = std::min(lb.outputWidth / kCanvasWidth, lb.outputHeight / kCanvasHeight);
    // Whole pixels for the bars, so the canvas's edges are sharp.
    lb.offsetX = std::floor((lb.outputWidth - kCanvasWidth * lb.scale) / 2);
    lb.offsetY = std::floor((lb.outputHeight - kCanvasHeight * lb.scale) / 2);
    return lb;
}

Vec2 WorldToCanvas(Vec2 world, Vec2 cameraCentre, float orthoSize)
{
    // A size of zero or less counts as 5, which keeps the division defined and the view from
    // turning upside down.
    const float ppu = kCanvasHeight / (2 * (orthoSize > 0 ? orthoSize : 5.f));
    return {(world.x - cameraCentre.x) * ppu + kCanvasWidth / 2, (cameraCentre.y - world.y) * ppu + kCanvasHeight / 2};
}

}  // namespace eng::render
