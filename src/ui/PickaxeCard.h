// PickaxeCard: the town's card of one pickaxe: its kind's picture and name, its
// power, need, quality and durability. The storehouse opens it to look or to
// discard, the repair counter to repair, the equipment chooser to equip; the
// card shows the one button of the use it was opened for and tells that use's
// owner which pickaxe it shows, so the button's operation acts on it. The owners
// are given to the card when the town is built.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

class Prefabs;
class UserData;

class PickaxeCard : public eng::Component {
public:
    // What the card was opened for; the values are the pickaxe lists' Status.
    enum class Use { View = 0, Discard = 1, Repair = 2, Equip = 3 };
    // The use of a list's Status: 1 storehouse, 2 repair list, 3 equipment chooser; others only show.
    static Use UseOf(int Status);

    eng::ObjectRef InfoIcon;        // the kind's picture shown now
    eng::ObjectRef InfoIconParent;  // where it stands
    eng::Ref<eng::Label> Name, PIP, PIN, PIQ, PID;
    eng::ObjectRef EquipmentButton, RepairButton, DestroyButton;

    // Who is told the pickaxe's number whenever the card opens for `use`.
    void Tell(Use use, std::function<void(int pickaxe)> owner);
    // Shows pickaxe n of `user` (of kind name `kindName`) with the button of `use`.
    void Open(int n, Use use, const UserData& user, const std::string& kindName, const Prefabs* prefabs);
    // What the card was last opened for.
    Use OpenedFor() const { return use_; }

private:
    std::array<std::function<void(int)>, 4> owners_;
    Use use_ = Use::View;
};

// The labels of a pickaxe's four values on a card, the town's or the mine's.
struct PickaxeValueLabels {
    eng::Ref<eng::Label> power, need, quality, durable;
};
// Shows pickaxe n of `user` on a card: its kind's picture spawned into `holder`
// (replacing `icon`, the one shown before) and its values, durability as
// "current/maximum".
void FillPickaxeCard(const UserData& user, int n, eng::ObjectRef& icon, const eng::ObjectRef& holder,
                     const Prefabs* prefabs, const PickaxeValueLabels& labels);
