// PickaxeBoxPrefab: a pickaxe's entry in the town's lists (storehouse, repair,
// equipment chooser). It marks itself when an equip slot names its pickaxe; a tap
// opens the pickaxe card for the list it belongs to.
#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "ui/BoxList.h"

namespace ui {
// The pickaxes' lists: boxes wide enough that a pickaxe's power and durability
// stand in a band of their own under its picture, in figures a phone shows at
// 12 CSS px and more, three boxes a row.
inline const BoxGrid kPickaxeGrid{{300, 300}, {24, 18}, 24, true};
}  // namespace ui

class PickaxeBoxPrefab : public eng::Component {
public:
    int PickaxeNumber = 0;
    // The list it belongs to, which decides what the card opens for (PickaxeCard::UseOf).
    static constexpr int kStorehouse = 1;     // look, or discard
    static constexpr int kRepairList = 2;     // repair
    static constexpr int kEquipChooser = 3;   // equip
    int Status = kStorehouse;
    eng::ObjectRef EquipmentText;  // the "equipped" mark of the template
    // The pickaxe's own power and durability, so that pickaxes of one kind tell apart.
    eng::Ref<eng::Label> StatsText;

    // Makes the box pickaxe `number`'s in a list of `status`. Its button takes the
    // route at once, so a box built while the list scrolls answers to its operation
    // in the frame it appears, before it starts.
    void StandFor(int number, int status);
    void Start() override;
    // The tap: the pickaxe card, then the tap sound.
    void OpneIndex();
    std::string Route() const;
    // Writes the pickaxe's power and durability into StatsText.
    void ShowStats();
};
