// StorehousePart: facility 3, the storehouse, a part of the town. Here the player
// decides which pickaxes go into the mine: one equip slot, plus one for each
// equip-slot artifact held; the chooser fills a slot with any owned pickaxe. Its
// inventory has four tabs and discards pickaxes (StorehouseTabs.cpp); the lists
// and cards the inventory shows are the town's (Inventory.cpp), since the forge,
// the repair counter and the equipment chooser open the same pickaxe card and
// list boxes. Code: Equipment.cpp; screen: StorehouseScreen.cpp.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "town/TownServices.h"
#include "town/TownFacility.h"


class UserData;

class StorehousePart : public eng::Component, public TownFacility {
public:
    static constexpr int kNone = 99;  // no pickaxe or slot chosen
    static constexpr int kTabs = 4;   // items, pickaxes, scrolls, artifacts

    TownServices town;  // set by the builder

    eng::ObjectRef Equipment;                           // the equipment panel
    std::vector<eng::ObjectRef> EquipmentSlot;          // one frame per possible slot
    std::vector<eng::ObjectRef> EquipmentSlotIconParent;
    eng::ObjectRef EquipmentBox;                        // the pickaxe chooser
    eng::ObjectRef EquipmentBoxParent;
    std::vector<eng::ObjectRef> EquipmentSlotIcon;      // the pickaxe shown in each slot
    int EquipmentTarget = kNone;      // the pickaxe whose card was opened from the chooser
    int EquipmentTargetSlot = kNone;  // the slot the chooser fills

    std::vector<eng::ObjectRef> ItemBox_tub;   // the inventory's four tab buttons, with images
    std::vector<eng::ObjectRef> ItemBox_kind;  // the four tab panels
    int DestroyTarget = 0;                     // the pickaxe the card shows for discarding

    int Number() const override { return facility::kStorehouse; }
    // Leaving: the equipment panel and the inventory close.
    void Leave() override;
    // The town's set-up: fresh slot pictures, nothing chosen.
    void Reset() override;

    // Opens the equipment panel with a picture in every slot.
    void OpneEquipment();
    // Opens the chooser for slot Number, offering every pickaxe.
    void OpneEquipmentBox(int Number);
    // Puts the chosen pickaxe into the chosen slot and saves.
    void Eqipment();
    void CloseEqipment();
    void InstantEquipmentSlotIcon();
    void DestroyEquipmentSlotIcon();

    // --- The inventory (StorehouseTabs.cpp) --------------------------------------
    // Opens the inventory over the storehouse's buttons on its first tab.
    void OpneItemBox();
    // Shows tab Number (0-3) and closes any card.
    void SwitchItemTub(int Number);
    // Discards the pickaxe of the card opened from the storehouse, unless a slot holds it.
    void DestroyPicaxe();

private:
    const TownServices& Town() const { return town; }
    UserData& User() const;
};
