// ItemBoxPrefab: an item's entry in a list: the town's storehouse and material
// choosers, and the mine's haul on the result panel (one box per piece). In the
// town its count follows the holdings every frame; in the mine the count is left
// empty. A tap opens the item's card or places the item in a material slot,
// depending on the scene and the box's Status.
#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

class UserData;

class ItemBoxPrefab : public eng::Component {
public:
    int Status = 0;          // 0 storehouse, 1 main material, 2 sub material, 3 workshop material
    int ItemNumber = 0;      // item id
    int MaterialNumber = 0;  // the slot, for statuses 1 to 3
    eng::Ref<eng::Label> ItemCountText;
    std::string SceneName;   // the scene it was spawned in, remembered on its first frame

    void Start() override;
    void Update() override;
    // The tap: the route for this scene and status, then the tap sound.
    void CallInfo();
    // The operation a tap runs, as a script names it ("ItemInfoInstant(3)").
    std::string Route() const;

private:
    eng::Ref<UserData> user_;
};
