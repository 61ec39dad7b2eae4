// Facility 3, the storehouse: the equip slots that decide which pickaxes go into
// the mine (one, plus one per equip-slot artifact), the chooser that fills a slot
// with any owned pickaxe, and discarding a pickaxe that no slot names.
#include <string>

#include "engine/Log.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "ui/PickaxeBoxPrefab.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

void MainController::OpneEquipment()
{
    ui::Show(Equipment, true);
    InstantEquipmentSlotIcon();
    CloseItemBox();
    ui::Show(PlantButton[2], false);
    BoxItemDestroy();
    BoxPickaxeDestroy();
}

void MainController::InstantEquipmentSlotIcon()
{
    DestroyEquipmentSlotIcon();
    UserData& user = *userData;
    if (static_cast<int>(EquipmentSlotIcon.size()) < user.upce)
        EquipmentSlotIcon.resize(static_cast<std::size_t>(user.upce));
    for (int s = 0; s < user.upce; ++s) {
        const std::size_t slot = static_cast<std::size_t>(s);
        if (slot >= EquipmentSlot.size() || slot >= EquipmentSlotIconParent.size()) {
            eng::log::Error("the equipment panel has no frame for slot " + std::to_string(s));
            continue;
        }
        ui::Show(EquipmentSlot[slot], true);
        eng::SceneObject* holder = EquipmentSlotIconParent[slot].Get();
        if (!holder || !prefabs) continue;
        EquipmentSlotIcon[slot] = SpawnFrom(prefabs->PickaxeIcon, user.upk[user.upe[s]], *holder, "PickaxeIcon");
    }
}

void MainController::DestroyEquipmentSlotIcon()
{
    const int slots = userData->upce;
    for (int s = 0; s < slots && s < static_cast<int>(EquipmentSlotIcon.size()); ++s) {
        eng::SceneObject* icon = EquipmentSlotIcon[static_cast<std::size_t>(s)].Get();
        if (!icon) continue;
        if (static_cast<std::size_t>(s) < EquipmentSlot.size()) ui::Show(EquipmentSlot[static_cast<std::size_t>(s)], false);
        icon->Destroy();
    }
}

void MainController::OpneEquipmentBox(int Number)
{
    UserData& user = *userData;
    if (Number < 0 || Number >= user.upce) {
        eng::log::Error("OpneEquipmentBox: no equip slot " + std::to_string(Number));
        return;
    }
    BoxPickaxeDestroy();
    ui::Show(PickaxeInfo, false);
    ui::Show(EquipmentBox, true);
    EquipmentTargetSlot = Number;
    user.PickaxeLoad();
    // Every pickaxe is offered, also one this or another slot already holds.
    BoxPickaxe.assign(static_cast<std::size_t>(user.upc), {});
    eng::SceneObject* parent = EquipmentBoxParent.Get();
    if (!parent || !prefabs) return;
    for (int n = 0; n < user.upc; ++n) {
        eng::SceneObject* box = SpawnFrom(prefabs->BoxPickaxe, user.upk[n], *parent, "BoxPickaxe");
        if (!box) continue;
        BoxPickaxe[static_cast<std::size_t>(n)] = box;
        if (auto* c = box->Get<PickaxeBoxPrefab>()) {
            c->PickaxeNumber = n;
            c->Status = 3;
        }
    }
}

void MainController::Eqipment()
{
    UserData& user = *userData;
    if (EquipmentTargetSlot < 0 || EquipmentTargetSlot >= user.upce || EquipmentTarget < 0 ||
        EquipmentTarget >= user.upc) {
        eng::log::Debug("装備の対象が正しく選択されていません");
        return;
    }
    user.upe.Set(EquipmentTargetSlot, EquipmentTarget);
    ui::Show(PickaxeInfo, false);
    ui::Show(EquipmentBox, false);
    ui::Show(EquipmentButton, false);
    BoxPickaxeDestroy();
    InstantEquipmentSlotIcon();
    user.PickaxeSave();  // writes the slots too, and reloads
}

void MainController::CloseEqipment()
{
    ui::Show(PlantButton[2], true);
    ui::Show(Equipment, false);
    ui::Show(PickaxeInfo, false);
    ui::Show(EquipmentBox, false);
    ui::Show(EquipmentButton, false);
    DestroyEquipmentSlotIcon();
    BoxPickaxeDestroy();
}

void MainController::DestroyPicaxe()
{
    UserData& user = *userData;
    for (int s = 0; s < user.upce; ++s)
        if (user.upe[s] == DestroyTarget) {
            InstantMassage(6);
            return;
        }
    if (DestroyTarget < 0 || DestroyTarget >= user.upc) {
        eng::log::Debug("破棄の対象が正しく選択されていません");
        return;
    }
    ui::Show(PickaxeInfo, false);
    BoxPickaxeDestroy();
    user.DestroyPickaxe(DestroyTarget);

    // The set-up makes every box list afresh; the other tabs' boxes are removed
    // first and listed again, so that none is left behind out of reach of the
    // inventory's closing (which would show it twice on the next opening).
    BoxItemDestroy();
    BoxScrollDestroy();
    BoxArtifactDestroy();
    Setup();
    BoxItemInstant();
    BoxPickaxeInstant();
    BoxScrollInstant();
    BoxArtifactllInstant();
}
