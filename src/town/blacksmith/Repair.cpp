// The repair counter: every pickaxe the player owns is listed; tapping one opens
// its card with the repair button. A repair pays a fixed price for every missing
// point of durability, all at once, and restores each point only with the repair
// chance; each point that fails costs the pickaxe one point of its maximum for
// good, so the pickaxe always ends full, at a maximum that may have shrunk.
#include <string>

#include "data/ArtifactEffects.h"
#include "data/LineNumbers.h"
#include "data/MessageNumbers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/Amount.h"
#include "player/UserData.h"
#include "town/TownServices.h"
#include "town/blacksmith/BlacksmithPart.h"
#include "town/blacksmith/RepairRules.h"
#include "ui/PickaxeBoxPrefab.h"
#include "ui/PickaxeCard.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

namespace {

using ui::SetText;

}  // namespace

int BlacksmithPart::RepairChance() const
{
    UserData& user = User();
    return RepairRules::Chance(user.ArtifactEffectCount(effect::kRepair1), user.ArtifactEffectCount(effect::kRepair2),
                               user.ArtifactEffectCount(effect::kRepair3));
}

void BlacksmithPart::OpneRepairBox()
{
    const TownServices& t = Town();
    UserData& user = User();
    view.ShowButtons(false);
    ui::Show(RepairBox, true);
    user.RepaireStatusLoad();
    user.PickaxeLoad();

    t.RemovePickaxeBoxes();
    if (eng::SceneObject* parent = RepairBoxPickaxeParent.Get())
        t.ListPickaxes(*parent, PickaxeBoxPrefab::kRepairList);
    else
        eng::log::Error("the repair counter has no pickaxe list");

    SetText(RepairProbability, std::to_string(RepairChance()) + "%");
    SetText(RepairNeedGold, std::to_string(user.RepairNeedGold));
    Speak(line::smith::kWhichToRepair);
}

void BlacksmithPart::Repair()
{
    const TownServices& t = Town();
    UserData& user = User();
    const int T = RepairTarget;
    if (T < 0 || T >= user.upc) {
        eng::log::Debug("Repair: no pickaxe " + std::to_string(T) + " to repair");
        return;
    }
    user.RepaireStatusLoad();
    const int missing = user.upmd[T] - user.upd[T];
    // The price per point is the player's stored RepairNeedGold (50 from the first start).
    const long long cost = RepairRules::Price(missing, user.RepairNeedGold);
    if (user.u_item[0] < cost) {
        t.InstantMassage(msg::kNotEnoughGold);
        if (eng::SceneObject* box = RepairBox.Get()) t.Shake(*box);
        return;
    }
    // A current durability above the maximum (a damaged save) has nothing to repair
    // either, and must not pay the player for the difference.
    if (missing <= 0) {
        t.InstantMassage(msg::kDurabilityFull);
        return;
    }

    const RepairOutcome outcome = RepairRules::Roll(missing, RepairChance(), GetEngine().Rand());
    const int successes = outcome.restored;
    user.upmd.At(T) -= outcome.lost;
    // The full price, whatever the draws gave; it is at most the gold held.
    user.u_item.At(0) -= static_cast<int>(cost);
    user.upd.Set(T, user.upmd[T]);
    user.PickaxeSave();
    user.ItemSave();
    t.TopUI();
    t.OpnePickaxeInfo(T, PickaxeBoxPrefab::kRepairList);

    t.InstantSPMassage(msg::kTimesSucceeded, successes);
    Speak(line::smith::kRepaired);
    AddTo(user.a_RipairCount, 1);
    user.AchievementSave();
    t.AchievementCheck();
}

void BlacksmithPart::CloseRepairBox()
{
    const TownServices& t = Town();
    t.RemovePickaxeBoxes();
    ui::Show(RepairBox, false);
    ui::Show(t.Card()->RepairButton, false);
    ui::Show(t.PickaxeCardObject(), false);
    view.ShowButtons(true);
}
