// MapButtonPrefab: a mine's button on the guide's map. Each mine's template sits
// at the mine's place on the map and passes its own mine number: a tap shows that
// mine's information panel and the guide asks whether the player wants to go.
#pragma once

#include "engine/Component.h"

class MapButtonPrefab : public eng::Component {
public:
    // Shows mine Number's panel (1-12), the guide's question and the tap sound.
    void OpneInfo(int Number);
};
