// GuidePart: facility 5, the guide's office, a part of the town. The guide greets
// the player (and on the first visit tells how the mines work), keeps the map of
// the open mines with one information panel per mine, and sends the player down:
// the departure pays the mine's lanterns, tells the mine scene where to dig and
// counts the departure. Its code is Guide.cpp; its panels and the map's buttons
// are laid out in GuideScreen.cpp.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "town/TownServices.h"
#include "town/TownFacility.h"


class UserData;

class GuidePart : public eng::Component, public TownFacility {
public:
    static constexpr int kMines = 12;

    TownServices town;  // the town this office belongs to, set by the builder

    std::vector<eng::ObjectRef> MapButton;  // spawned map buttons, index = mine - 1
    eng::ObjectRef MapButtonParent;
    std::vector<eng::ObjectRef> MapInfo;    // one information panel per mine

    int Number() const override { return facility::kGuide; }
    // Entering: the map of the open mines, then the guide's greeting or his first-visit scene.
    void Enter() override;

    // The guide's greeting, or his first-visit scene the first time.
    void Plant5Permission();
    // One line of the first-visit scene, WaitTime seconds after it started.
    eng::Routine FirstPlant5Ivent(double WaitTime, int Novel);
    // Lays out a button for every open mine and shows mine 1's panel.
    void MapButtonInstant();
    void MapButtonDestroy();
    // Shows the information panel of mine Number (1-12) alone.
    void MapInfoInstant(int Number);
    // The guide's word on the chosen mine.
    void MapInfoText();
    // Departs for mine Number when the player has its lanterns.
    void StartDig(int Number);

private:
    const TownServices& Town() const { return town; }
    UserData& User() const;
    void Speak(int line);
};
