// SceneGate: holds a requested scene back until what it needs has arrived. The
// browser build downloads each scene's pictures in the background; a scene asked
// for before its pictures are here waits (the current scene keeps running, and the
// gate may show it a card with the progress) rather than being built with holes.
#pragma once

namespace eng {

class Scene;

class SceneGate {
public:
    virtual ~SceneGate() = default;
    // Whether scene `index` may be built now. While it may not, this is asked again
    // every frame, with the scene still shown, so the gate can say how far it is.
    virtual bool Ready(int index, Scene& current) = 0;
};

}  // namespace eng
