// DocPanel: the title's reading panels (the guides, the privacy note, the credits,
// the collector's records). A dimmed screen, a card with a heading, a scrolling
// body of entries — each a picture, a heading and a paragraph — and a close button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class SceneObject;
}

namespace title {

struct DocEntry {
    std::string heading;  // may be empty
    std::string body;     // may be empty; wraps
    std::string picture;  // a picture name shown at the left; empty for none
    eng::Vec2 pictureSize{120, 120};
};

// Builds the panel `name` under parent, hidden, with the close button bound to closeOp.
eng::SceneObject& BuildDocPanel(eng::SceneObject& parent, const std::string& name, const std::string& heading,
                                const std::string& closeOp, std::function<void()> onClose);

// Replaces the body of a panel made by BuildDocPanel with these entries, scrolled to the top.
void FillDoc(eng::SceneObject& panel, const std::vector<DocEntry>& entries);

// How tall a wrapped text stands in a label of this width (canvas units).
float TextHeight(const std::string& text, float fontSize, float width, float lineSpacing = 1.25f);

}  // namespace title
