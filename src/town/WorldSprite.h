// A picture standing in the world (the town's strip, the pinball board): placed by
// its centre and size in world units, tinted, never taking a tap.
#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

struct SpriteLook {
    bool keepAspect = false;  // letterboxed in its size rather than stretched
    eng::Color tint = eng::kWhite;
};

inline eng::SceneObject& WorldSprite(eng::SceneObject& parent, const std::string& name, const std::string& picture,
                                     eng::Vec2 at, eng::Vec2 size, SpriteLook look = {})
{
    auto& o = parent.AddChild(name);
    o.Place(at, size);
    auto& image = o.Add<eng::Image>();
    image.picture = picture;
    image.preserveAspect = look.keepAspect;
    image.color = look.tint;
    image.blocksPointer = false;
    return o;
}
