// ScrollBoxPrefab: a scroll's entry in the town's storehouse (Status 1) and in the
// mine's scroll list (Status 2). Each template carries its own scroll number. It
// shows the count held; a tap opens the scroll's card.
#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

class ScrollBoxPrefab : public eng::Component {
public:
    static constexpr int kTown = 1;  // the storehouse: the scroll's card
    static constexpr int kMine = 2;  // the mine's list: the card with its use button
    int Status = kTown;
    int ScrollNumber = 0;  // set by the template
    eng::Ref<eng::Label> ItemCountText;

    void Start() override;
    // The tap: the town's or the mine's scroll card, then the tap sound.
    void OpneIndex();
    std::string Route() const;
};
