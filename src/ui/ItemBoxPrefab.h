// ItemBoxPrefab: an item's entry in a list: the town's storehouse and material
// choosers, and the mine's haul on the result panel (one box per piece). Its
// count follows the holdings every frame, or stays empty for the mine's haul.
// A tap opens the item's card through the scene's controller, or, for a box of
// a material chooser, places the item in its slot through the counter that
// spawned it (its owner). One table says which operation each Status names; the
// box's button takes that operation when the box starts and when it is placed.
#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

class UserData;
class MaterialRoutes;

class ItemBoxPrefab : public eng::Component {
public:
    // What a tap does.
    static constexpr int kCard = 0;            // the item's card
    static constexpr int kMainMaterial = 1;    // into a main slot of the forge
    static constexpr int kSubMaterial = 2;     // into a sub slot of the forge
    static constexpr int kScrollMaterial = 3;  // into a slot of the scroll workshop

    int Status = kCard;
    int ItemNumber = 0;      // item id
    int MaterialNumber = 0;  // the slot, for the material statuses
    eng::Ref<eng::Label> ItemCountText;
    // The haul on the mine's result panel is one box a piece: no count.
    bool CountsHoldings = true;

    // Gives the box to the counter whose chooser it lies in, for Status `status`
    // in slot `slot`; `part` is a component that takes material routes.
    template <class Part>
    void PlaceFor(Part& part, int status, int slot)
    {
        owner_ = &part;
        ownerObject_ = &part.Object();
        Status = status;
        MaterialNumber = slot;
        BindRoute();
    }

    void Start() override;
    // Keeps the count in step with the holdings.
    void Update() override;
    // The tap: the card or the owner's slot, then the tap sound.
    void CallInfo();
    // The operation a tap runs, as a script names it ("ItemInfoInstant(3)").
    std::string Route() const;

private:
    // Names the button's operation after the route a tap takes.
    void BindRoute();
    // The owner's routes while its object lives and the status places a material.
    MaterialRoutes* Owner() const;

    eng::Ref<UserData> user_;
    MaterialRoutes* owner_ = nullptr;
    eng::ObjectRef ownerObject_;
};
