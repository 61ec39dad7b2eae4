// The title's backdrop: a dusk over the sea, and the cliff below it with the mine's
// timbered mouth, where the wall of blocks stands. Painted by code on first draw.
#pragma once

#include <string>

#include "engine/Geometry.h"

namespace eng {
class Pictures;
}

namespace art {

inline const std::string kTitleBackdrop = "title/backdrop";

// The mine's mouth on the canvas: the wall of blocks and, behind it, the menu fill it.
inline constexpr eng::Rect kTitleMineMouth{124, 904, 832, 756};

// Registers the backdrop picture unless it is there already.
void RegisterTitleBackdrop(eng::Pictures& pictures);

}  // namespace art
