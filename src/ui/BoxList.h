// BoxList: a panel that scrolls, with a grid of boxes as its content: the lists of
// the storehouse, the choosers and the mine's scroll and haul lists.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/SceneObject.h"

namespace ui {

struct BoxGrid {
    eng::Vec2 cellSize{170, 200};
    eng::Vec2 spacing{24, 18};
    float padding = 24;
    bool border = true;
};

// Adds the view (named contentName + "View") at `at` under parent and returns its
// content, named contentName, into which boxes are spawned.
eng::SceneObject& BoxList(eng::SceneObject& parent, const std::string& contentName, eng::Rect at,
                          const BoxGrid& grid = {});

}  // namespace ui
