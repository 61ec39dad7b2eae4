// PickaxeBoxPrefab: a pickaxe's entry in the town's lists (storehouse, repair,
// equipment chooser). It marks itself when an equip slot names its pickaxe; a tap
// opens the pickaxe card for the list it belongs to.
#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

class PickaxeBoxPrefab : public eng::Component {
public:
    int PickaxeNumber = 0;
    int Status = 1;  // 1 storehouse, 2 repair list, 3 equipment chooser
    eng::ObjectRef EquipmentText;  // the "equipped" mark of the template
    // The pickaxe's own power and durability, so that pickaxes of one kind tell apart.
    eng::Ref<eng::Label> StatsText;

    void Start() override;
    // The tap: the pickaxe card, then the tap sound.
    void OpneIndex();
    std::string Route() const;
    // Writes the pickaxe's power and durability into StatsText.
    void ShowStats();
};
