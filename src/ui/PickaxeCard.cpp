#include "ui/PickaxeCard.h"

#include "player/UserData.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

using ui::SetText;

PickaxeCard::Use PickaxeCard::UseOf(int Status)
{
    switch (Status) {
    case 1: return Use::Discard;
    case 2: return Use::Repair;
    case 3: return Use::Equip;
    default: return Use::View;
    }
}

void PickaxeCard::Tell(Use use, std::function<void(int)> owner) { owners_[static_cast<std::size_t>(use)] = std::move(owner); }

void PickaxeCard::Open(int n, Use use, const UserData& user, const std::string& kindName, const Prefabs* prefabs)
{
    use_ = use;
    Object().SetActive(true);
    // The use's button joins whatever the card showed before.
    switch (use) {
    case Use::Equip: ui::Show(EquipmentButton, true); break;
    case Use::Repair: ui::Show(RepairButton, true); break;
    case Use::Discard: ui::Show(DestroyButton, true); break;
    case Use::View: break;
    }
    if (const auto& owner = owners_[static_cast<std::size_t>(use)]) owner(n);

    if (eng::SceneObject* old = InfoIcon.Get()) old->Destroy();
    InfoIcon.Reset();
    const int kind = user.upk[n];
    if (eng::SceneObject* holder = InfoIconParent.Get(); holder && prefabs)
        InfoIcon = SpawnFrom(prefabs->PickaxeIcon, kind, *holder, "PickaxeIcon");
    SetText(Name, kindName);
    SetText(PIP, std::to_string(user.upp[n]));
    SetText(PIN, std::to_string(user.upn[n]));
    SetText(PIQ, std::to_string(user.upq[n]));
    SetText(PID, std::to_string(user.upd[n]) + "/" + std::to_string(user.upmd[n]));
}
