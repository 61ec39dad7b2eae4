/*
 * Opening the card records the use, activates the object, shows that use's button, tells the use's
 * owner the pickaxe number and last fills in the picture and values. FillPickaxeCard is a free
 * function that works on the labels and holder it is handed, so another card can use it too.
 */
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

// The use's enum value is its index in owners_, so a further use needs a larger array. A second
// call for the same use replaces the earlier owner.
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
    // A use that nobody registered for holds an empty function, which tests false and is skipped.
    if (const auto& owner = owners_[static_cast<std::size_t>(use)]) owner(n);

    FillPickaxeCard(user, n, InfoIcon, InfoIconParent, prefabs, {PIP, PIN, PIQ, PID});
    SetText(Name, kindName);
}

void FillPickaxeCard(const UserData& user, int n, eng::ObjectRef& icon, const eng::ObjectRef& holder,
                     const Prefabs* prefabs, const PickaxeValueLabels& labels)
{
    // The old picture goes first and the reference is cleared, so that without a holder or prefabs
    // the icon ends up empty instead of naming a destroyed object.
    if (eng::SceneObject* old = icon.Get()) old->Destroy();
    icon.Reset();
    if (eng::SceneObject* place = holder.Get(); place && prefabs)
        icon = SpawnFrom(prefabs->PickaxeIcon, user.upk[n], *place, "PickaxeIcon");
    ui::SetText(labels.power, std::to_string(user.upp[n]));
    ui::SetText(labels.need, std::to_string(user.upn[n]));
    ui::SetText(labels.quality, std::to_string(user.upq[n]));
    ui::SetText(labels.durable, std::to_string(user.upd[n]) + "/" + std::to_string(user.upmd[n]));
}
