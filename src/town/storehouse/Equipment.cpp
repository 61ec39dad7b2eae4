// Facility 3, the storehouse: the equip slots that decide which pickaxes go into
// the mine (one, plus one per equip-slot artifact), the chooser that fills a slot
// with any owned pickaxe.
#include "town/storehouse/StorehousePart.h"

#include <string>

#include "engine/Log.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "ui/PickaxeBoxPrefab.h"
#include "ui/PickaxeCard.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

UserData& StorehousePart::User() const { return *Town().userData; }

// CloseEqipment comes first and clears the slot pictures and the chooser; CloseItemBox then
// removes the inventory's boxes. Both show the storehouse's buttons again, whichever panel was
// open.
void StorehousePart::Leave()
{
    CloseEqipment();
    Town().CloseItemBox();
}

void StorehousePart::Reset()
{
    EquipmentSlotIcon.assign(static_cast<std::size_t>(User().upce), {});
    EquipmentTarget = kNone;
    EquipmentTargetSlot = kNone;
}

void StorehousePart::OpneEquipment()
{
    MainController& t = Town();
    ui::Show(Equipment, true);
    InstantEquipmentSlotIcon();
    t.CloseItemBox();
    // Has to follow CloseItemBox, which shows these buttons again.
    ui::Show(t.PlantButton[2], false);
    t.BoxItemDestroy();
    t.BoxPickaxeDestroy();
}

// Rebuilds the pictures from the saved slots. The old ones go first, because destroying them also
// hides their frames; the loop then shows a frame for each slot the player has.
void StorehousePart::InstantEquipmentSlotIcon()
{
    DestroyEquipmentSlotIcon();
    UserData& user = User();
    Prefabs* prefabs = Town().prefabs.Get();
    if (static_cast<int>(EquipmentSlotIcon.size()) < user.upce)
        EquipmentSlotIcon.resize(static_cast<std::size_t>(user.upce));
    for (int s = 0; s < user.upce; ++s) {
        const std::size_t slot = static_cast<std::size_t>(s);
        // With 4 frames and upce at 5, slot 4 is logged and skipped while slots 0 to 3 are still
        // filled.
        if (slot >= EquipmentSlot.size() || slot >= EquipmentSlotIconParent.size()) {
            eng::log::Error("the equipment panel has no frame for slot " + std::to_string(s));
            continue;
        }
        ui::Show(EquipmentSlot[slot], true);
        eng::SceneObject* holder = EquipmentSlotIconParent[slot].Get();
        if (!holder || !prefabs) continue;
        // Two lookups: upe gives the index of the owned pickaxe in this slot, and upk turns that
        // index into the template to spawn.
        EquipmentSlotIcon[slot] = SpawnFrom(prefabs->PickaxeIcon, user.upk[user.upe[s]], *holder, "PickaxeIcon");
    }
}

void StorehousePart::DestroyEquipmentSlotIcon()
{
    const int slots = User().upce;
    for (int s = 0; s < slots && s < static_cast<int>(EquipmentSlotIcon.size()); ++s) {
        eng::SceneObject* icon = EquipmentSlotIcon[static_cast<std::size_t>(s)].Get();
        if (!icon) continue;
        // A frame is hidden only together with a picture; a slot without one is left as it is.
        if (static_cast<std::size_t>(s) < EquipmentSlot.size()) ui::Show(EquipmentSlot[static_cast<std::size_t>(s)], false);
        icon->Destroy();
    }
}

void StorehousePart::OpneEquipmentBox(int Number)
{
    MainController& t = Town();
    UserData& user = User();
    if (Number < 0 || Number >= user.upce) {
        eng::log::Error("OpneEquipmentBox: no equip slot " + std::to_string(Number));
        return;
    }
    // The town keeps one list of pickaxe boxes for all its screens, and ListPickaxes starts that
    // list afresh. Boxes still standing must be removed before, while the list can still reach
    // them.
    t.BoxPickaxeDestroy();
    ui::Show(t.PickaxeInfo, false);
    ui::Show(EquipmentBox, true);
    EquipmentTargetSlot = Number;
    user.PickaxeLoad();
    // Every pickaxe is offered, also one this or another slot already holds.
    if (eng::SceneObject* parent = EquipmentBoxParent.Get()) t.ListPickaxes(*parent, PickaxeBoxPrefab::kEquipChooser);
}

void StorehousePart::Eqipment()
{
    MainController& t = Town();
    UserData& user = User();
    // The two halves of the choice arrive separately: the slot from OpneEquipmentBox, the pickaxe
    // from the card opened in the chooser. Both are checked against the current counts before
    // anything is written.
    if (EquipmentTargetSlot < 0 || EquipmentTargetSlot >= user.upce || EquipmentTarget < 0 ||
        EquipmentTarget >= user.upc) {
        eng::log::Debug("装備の対象が正しく選択されていません");
        return;
    }
    user.upe.Set(EquipmentTargetSlot, EquipmentTarget);
    ui::Show(t.PickaxeInfo, false);
    ui::Show(EquipmentBox, false);
    ui::Show(t.Card->EquipmentButton, false);
    t.BoxPickaxeDestroy();
    // Reads the slots again, so it must come after upe.Set to show the new pickaxe.
    InstantEquipmentSlotIcon();
    user.PickaxeSave();  // writes the slots too, and reloads
}

void StorehousePart::CloseEqipment()
{
    MainController& t = Town();
    ui::Show(t.PlantButton[2], true);
    ui::Show(Equipment, false);
    ui::Show(t.PickaxeInfo, false);
    ui::Show(EquipmentBox, false);
    ui::Show(t.Card->EquipmentButton, false);
    DestroyEquipmentSlotIcon();
    t.BoxPickaxeDestroy();
}
