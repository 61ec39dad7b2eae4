// ArtifactBoxPrefab: an artifact's entry in the town's storehouse and on the
// mine's result panel. Each template carries its own artifact number; a tap opens
// the artifact's card in either scene.
#pragma once

#include <string>

#include "engine/SceneObject.h"

class ArtifactBoxPrefab : public eng::Component {
public:
    static constexpr int kStorehouse = 1;  // the storehouse's list; the mine leaves 0
    int Status = 0;          // the list it belongs to; a tap opens the card in either
    int ArtifactNumber = 0;  // set by the template

    void Start() override;
    // The tap: the artifact card, then the tap sound.
    void OpneIndex();
    std::string Route() const;
};
