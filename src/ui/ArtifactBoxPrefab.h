// ArtifactBoxPrefab: an artifact's entry in the town's storehouse and on the
// mine's result panel. Each template carries its own artifact number; a tap opens
// the artifact's card in either scene.
#pragma once

#include <string>

#include "engine/SceneObject.h"

class ArtifactBoxPrefab : public eng::Component {
public:
    int Status = 0;          // set to 1 by the storehouse; nothing reads it
    int ArtifactNumber = 0;  // set by the template

    void Start() override;
    // The tap: the artifact card, then the tap sound.
    void OpneIndex();
    std::string Route() const;
};
