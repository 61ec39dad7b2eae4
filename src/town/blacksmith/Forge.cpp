// The forge: the player chooses a pickaxe kind, fills the three main material
// slots (two ores and a wood) and any sub material slots that smithing books have
// opened, and pays the forge price. Each material adds a random whole number from
// its ranges to each of the four values; the sums are scaled by the kind and
// raised by the forging artifacts (need is lowered). A material is taken from the
// holdings when it is placed, in memory only: the forge saves it, closing the
// forge gives it back.
#include <cmath>
#include <string>

#include "data/ArtifactEffects.h"
#include "data/MessageNumbers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/Amount.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "town/blacksmith/BlacksmithPart.h"
#include "ui/ItemBoxPrefab.h"
#include "ui/ItemObj.h"
#include "ui/PickaxeBoxPrefab.h"
#include "ui/PickaxeCard.h"
#include "ui/Prefabs.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

namespace {

constexpr int kSlots = 3;
constexpr int kAllSlots = 99;
constexpr int kKinds = 3;
// The forge's preview before any material is placed.
constexpr const char* kUnknown = " ? ";

// The forging artifacts' effects, per value: the one worth 10 % and the one worth 5 %.
// A forged value this high counts towards its achievement.
constexpr int kMasterwork = 700;

bool IsSlot(int n) { return n >= 0 && n < kSlots; }

using ui::SetText;

// "12 - 24", the way the preview shows a range.
std::string Range(int low, int high) { return std::to_string(low) + " - " + std::to_string(high); }

// The most a material can add to a value. The forge draws over [min, max + 1),
// which gives the minimum alone where a material's maximum lies below it.
int HighestDraw(int min, int max) { return max < min ? min : max; }

// The four values of a pickaxe, as sums over the slots.
struct Values {
    int power = 0, quality = 0, need = 0, durable = 0;
};

}  // namespace

MainController& BlacksmithPart::Town() const { return *town; }
UserData& BlacksmithPart::User() const { return *town->userData; }

void BlacksmithPart::Speak(int n) { StartRoutine(Town().Plant2Novel(n), "BlacksmithPart.Plant2Novel"); }

void BlacksmithPart::Reset()
{
    B_MainSlotIcon.assign(kSlots, {});
    B_SubSlotIcon.assign(kSlots, {});
    B_Materials.assign(kSlots, 0);
    B_SubMaterials.assign(kSlots, 0);
    TargetPickaxe = kNone;
}

void BlacksmithPart::OpneBlackSmith()
{
    UserData& user = User();
    user.ItemLoad();
    user.BlackSmithLoad();
    ui::Show(Town().BlackSmithCharactor, true);
    ui::Show(Town().PlantButton[1], false);
    ui::Show(BlackSmith, true);
    SetText(BlackSmithNeedGold, std::to_string(user.BlackSmithNeedGold));
    Speak(GetEngine().Rand().Range(1, 4));
}

void BlacksmithPart::ChoiceBlackSmithPickaxe(int PickaxeNumber)
{
    if (PickaxeNumber < 0 || PickaxeNumber >= kKinds) {
        eng::log::Error("ChoiceBlackSmithPickaxe: no pickaxe kind " + std::to_string(PickaxeNumber));
        return;
    }
    TargetPickaxe = PickaxeNumber;
    ui::Show(BlackSmithChoice, false);
    ui::Show(BlackSmithMaterial, true);
    ui::Show(BlackSmithCloseButton, true);
    ui::Show(BlackSmithStartButton, true);
    const int open = User().BlackSmithSlotCount;
    if (open > 0) {
        ui::Show(B_SubSlots, true);
        for (int s = 0; s < open && s < static_cast<int>(B_SubSlotPanel.size()); ++s)
            ui::Show(B_SubSlotPanel[static_cast<std::size_t>(s)], true);
    }
    Speak(4);
}

// --- The material choosers ---------------------------------------------------------------

void BlacksmithPart::OpneBlackSmithBox(int MaterialNumber) { OpenChooser(MaterialNumber, false); }

void BlacksmithPart::OpneBlackSmithBoxSub(int MaterialNumber) { OpenChooser(MaterialNumber, true); }

void BlacksmithPart::OpenChooser(int MaterialNumber, bool sub)
{
    if (!IsSlot(MaterialNumber)) {
        eng::log::Error("the forge has no material slot " + std::to_string(MaterialNumber));
        return;
    }
    MainController& t = Town();
    UserData& user = User();
    ui::Show(BlackSmithBox, false);
    for (auto& box : t.BoxItem)
        if (eng::SceneObject* o = box.Get()) o->Destroy();

    // A slot being chosen again gives its material back first.
    std::vector<int>& slots = sub ? B_SubMaterials : B_Materials;
    if (slots[static_cast<std::size_t>(MaterialNumber)] != 0) {
        if (sub) {
            BackSubMaterial(MaterialNumber);
            ResetSubMaterial(MaterialNumber);
        } else {
            BackMaterial(MaterialNumber);
            ResetMaterial(MaterialNumber);
        }
    }

    ui::Show(BlackSmithBox, true);
    const int ids = static_cast<int>(user.u_item.Count());
    t.BoxItem.assign(static_cast<std::size_t>(ids), {});
    eng::SceneObject* parent = BlackSmithParent.Get();
    if (!parent || !t.prefabs) {
        eng::log::Error("the forge's chooser has no box list");
        return;
    }
    int offered = 0;
    for (int id = 1; id < ids; ++id) {
        if (!user.u_item.ContainsKey(id) || user.u_item[id] < 1) continue;
        // The main slots take their recipe's kind (ore, ore, wood); the sub slots anything.
        if (!sub && t.ItemKind[id] != t.BlackSmithMaterial[MaterialNumber]) continue;
        eng::SceneObject* box = SpawnFrom(t.prefabs->BoxItem, id, *parent, "BoxItem");
        if (!box) continue;
        t.BoxItem[static_cast<std::size_t>(id)] = box;
        ++offered;
        if (auto* entry = box->Get<ItemBoxPrefab>()) {
            entry->ItemNumber = id;
            entry->PlaceFor(*this, sub ? ItemBoxPrefab::kSubMaterial : ItemBoxPrefab::kMainMaterial, MaterialNumber);
        }
    }
    ui::Show(BlackSmithBoxHint, offered == 0);
}

// --- Placing, giving back and clearing --------------------------------------------------------

void BlacksmithPart::AddMaterial(int ItemNumber, int MaterialNumber)
{
    Place(B_MainSlotIcon, B_Materials, B_MainSlot, ItemNumber, MaterialNumber);
}

void BlacksmithPart::AddSubMaterial(int ItemNumber, int MaterialNumber)
{
    Place(B_SubSlotIcon, B_SubMaterials, B_SubSlot, ItemNumber, MaterialNumber);
}

void BlacksmithPart::Place(std::vector<eng::ObjectRef>& icons, std::vector<int>& slots,
                           const std::vector<eng::ObjectRef>& anchors, int ItemNumber, int MaterialNumber)
{
    MainController& t = Town();
    UserData& user = User();
    if (!IsSlot(MaterialNumber) || ItemNumber < 1 || !user.u_item.ContainsKey(ItemNumber) ||
        user.u_item[ItemNumber] < 1) {
        eng::log::Error("the forge cannot place item " + std::to_string(ItemNumber) + " in slot " +
                        std::to_string(MaterialNumber));
        return;
    }
    const std::size_t n = static_cast<std::size_t>(MaterialNumber);
    ui::Show(BlackSmithBox, false);
    for (auto& box : t.BoxItem)
        if (eng::SceneObject* o = box.Get()) o->Destroy();

    if (eng::SceneObject* anchor = n < anchors.size() ? anchors[n].Get() : nullptr; anchor && t.prefabs) {
        eng::SceneObject* icon = SpawnFrom(t.prefabs->DropItem, ItemNumber, *anchor, "DropItem");
        icons[n] = icon;
        if (ItemObj* picture = icon ? icon->Get<ItemObj>() : nullptr) picture->DropFlag = 1;  // stays in the slot
    }
    slots[n] = ItemNumber;
    user.u_item.At(ItemNumber) -= 1;
    PickaxeStatusMath();
}

void BlacksmithPart::GiveBack(std::vector<int>& slots, int n)
{
    UserData& user = User();
    for (int s = 0; s < kSlots && s < static_cast<int>(slots.size()); ++s) {
        if (n != kAllSlots && s != n) continue;
        const int item = slots[static_cast<std::size_t>(s)];
        if (item != 0 && user.u_item.ContainsKey(item)) AddTo(user.u_item.At(item), 1);
    }
}

void BlacksmithPart::ClearSlot(std::vector<eng::ObjectRef>& icons, std::vector<int>& slots, int n)
{
    for (int s = 0; s < kSlots && s < static_cast<int>(slots.size()) && s < static_cast<int>(icons.size()); ++s) {
        if (n != kAllSlots && s != n) continue;
        const std::size_t i = static_cast<std::size_t>(s);
        if (eng::SceneObject* icon = icons[i].Get()) icon->Destroy();
        icons[i].Reset();
        slots[i] = 0;
    }
}

void BlacksmithPart::BackMaterial(int Number) { GiveBack(B_Materials, Number); }
void BlacksmithPart::BackSubMaterial(int Number) { GiveBack(B_SubMaterials, Number); }
void BlacksmithPart::ResetMaterial(int Number) { ClearSlot(B_MainSlotIcon, B_Materials, Number); }
void BlacksmithPart::ResetSubMaterial(int Number) { ClearSlot(B_SubSlotIcon, B_SubMaterials, Number); }

// --- Preview, validation and the forge ---------------------------------------------------------

void BlacksmithPart::PickaxeStatusMath()
{
    MainController& t = Town();
    const int kind = TargetPickaxe;
    if (kind < 0 || kind >= kKinds) {
        eng::log::Debug("PickaxeStatusMath: no pickaxe kind chosen");
        return;
    }
    Values low, high;
    auto add = [&](int item) {
        low.power += t.ItemPowerMin[item];
        high.power += HighestDraw(t.ItemPowerMin[item], t.ItemPowerMax[item]);
        low.quality += t.ItemQualityMin[item];
        high.quality += HighestDraw(t.ItemQualityMin[item], t.ItemQualityMax[item]);
        low.need += t.ItemNeedMin[item];
        high.need += HighestDraw(t.ItemNeedMin[item], t.ItemNeedMax[item]);
        low.durable += t.ItemDurableMin[item];
        high.durable += HighestDraw(t.ItemDurableMin[item], t.ItemDurableMax[item]);
    };
    for (int item : B_Materials) add(item);
    for (int item : B_SubMaterials) add(item);
    const int mp = t.PickaxePowerCorrection[kind], mq = t.PickaxeQualityCorrection[kind];
    const int mn = t.PickaxeNeedCorrection[kind], md = t.PickaxeDurableCorrection[kind];
    SetText(B_Power, Range(low.power * mp, high.power * mp));
    SetText(B_Quality, Range(low.quality * mq, high.quality * mq));
    SetText(B_Need, Range(low.need * mn, high.need * mn));
    SetText(B_Durable, Range(low.durable * md, high.durable * md));
}

bool BlacksmithPart::BlackSmithValidation()
{
    MainController& t = Town();
    UserData& user = User();
    if (!user.HasRoomForPickaxe()) {
        t.InstantMassage(msg::kNoRoomForTools);
        return false;
    }
    for (int item : B_Materials) {
        if (item == 0) {
            t.InstantMassage(msg::kMaterialMissing);
            return false;
        }
    }
    if (user.u_item[0] < user.BlackSmithNeedGold) {
        t.InstantMassage(msg::kNotEnoughGold);
        return false;
    }
    if (TargetPickaxe == kNone) {
        eng::log::Debug("鍛冶の対象が正しく選択されていません");
        return false;
    }
    return true;
}

int BlacksmithPart::ArtifactBonus(int base, int tenPercent, int fivePercent)
{
    const float factor = static_cast<float>(tenPercent) * 0.1f + static_cast<float>(fivePercent) * 0.05f;
    const float bonus = factor * static_cast<float>(base);
    return static_cast<int>(std::nearbyint(bonus));  // the default rounding takes halves to even
}

void BlacksmithPart::StartBlackSmith()
{
    if (!BlackSmithValidation()) {
        eng::log::Debug("Validationに失敗しました");
        return;
    }
    MainController& t = Town();
    UserData& user = User();
    eng::Random& rand = GetEngine().Rand();
    const int kind = TargetPickaxe;
    const int N = user.upc;
    user.upc += 1;

    // Each material draws its four values, main slots first, then the sub slots.
    Values sum;
    auto draw = [&](int item) {
        sum.power += rand.Range(t.ItemPowerMin[item], t.ItemPowerMax[item] + 1);
        sum.quality += rand.Range(t.ItemQualityMin[item], t.ItemQualityMax[item] + 1);
        sum.need += rand.Range(t.ItemNeedMin[item], t.ItemNeedMax[item] + 1);
        sum.durable += rand.Range(t.ItemDurableMin[item], t.ItemDurableMax[item] + 1);
    };
    for (int item : B_Materials) draw(item);
    for (int item : B_SubMaterials) draw(item);

    const int bp = t.PickaxePowerCorrection[kind] * sum.power;
    const int bq = t.PickaxeQualityCorrection[kind] * sum.quality;
    const int bn = t.PickaxeNeedCorrection[kind] * sum.need;
    const int bd = t.PickaxeDurableCorrection[kind] * sum.durable;
    auto bonus = [&user](int base, int ten, int five) {
        return ArtifactBonus(base, user.ArtifactEffectCount(ten), user.ArtifactEffectCount(five));
    };
    const int power = bp + bonus(bp, effect::kPower10, effect::kPower5);
    const int quality = bq + bonus(bq, effect::kQuality10, effect::kQuality5);
    const int need = bn - bonus(bn, effect::kNeed10, effect::kNeed5);
    const int durable = bd + bonus(bd, effect::kDurable10, effect::kDurable5);
    eng::log::Debug("forge sums: power " + std::to_string(sum.power) + ", quality " + std::to_string(sum.quality) +
                    ", need " + std::to_string(sum.need) + ", durability " + std::to_string(sum.durable));
    eng::log::Debug("forged pickaxe " + std::to_string(N) + ": power " + std::to_string(power) + ", quality " +
                    std::to_string(quality) + ", need " + std::to_string(need) + ", durability " +
                    std::to_string(durable));

    user.upp.Set(N, power);
    user.upq.Set(N, quality);
    user.upn.Set(N, need);
    user.upd.Set(N, durable);
    user.upmd.Set(N, durable);
    user.upk.Set(N, kind);
    user.u_item.At(0) -= user.BlackSmithNeedGold;
    user.PickaxeSave();  // saves, then reloads the pickaxes
    user.ItemSave();
    user.ItemLoad();

    // The materials went into the pickaxe. An open sub-slot chooser goes too, or
    // its boxes would outlive the arrays the set-up makes afresh.
    ResetMaterial(kAllSlots);
    ResetSubMaterial(kAllSlots);
    for (auto& box : t.BoxItem)
        if (eng::SceneObject* o = box.Get()) o->Destroy();
    ui::Show(BlackSmithBox, false);
    ui::Show(BlackSmithChoice, false);
    ui::Show(BlackSmithMaterial, false);

    t.Setup();
    t.TopUI();

    t.OpnePickaxeInfo(N, PickaxeBoxPrefab::kStorehouse);  // the new pickaxe, to keep or discard
    ui::Show(BlackSmithTweet, true);
    ui::Show(BlackSmithStartButton, false);
    t.SE().CallBlackSmithSound();

    AddTo(user.a_BrackSmithCount, 1);
    if (user.upp[N] >= kMasterwork) AddTo(user.a_Power700, 1);
    if (user.upq[N] >= kMasterwork) AddTo(user.a_Qualiryt700, 1);
    if (user.upmd[N] >= kMasterwork) AddTo(user.a_Durable700, 1);
    user.AchievementSave();
    t.AchievementCheck();
}

void BlacksmithPart::CloseBlackSmith()
{
    MainController& t = Town();
    ui::Show(t.PlantButton[1], true);
    ui::Show(BlackSmith, false);
    ui::Show(BlackSmithBox, false);
    ui::Show(BlackSmithChoice, true);
    ui::Show(BlackSmithMaterial, false);
    ui::Show(BlackSmithCloseButton, false);
    ui::Show(BlackSmithStartButton, false);
    ui::Show(BlackSmithTweet, false);
    for (auto& box : t.BoxItem)
        if (eng::SceneObject* o = box.Get()) o->Destroy();
    BackMaterial(kAllSlots);
    ResetMaterial(kAllSlots);
    BackSubMaterial(kAllSlots);
    ResetSubMaterial(kAllSlots);
    ui::Show(t.PickaxeInfo, false);
    // The forge's card offers to discard the new pickaxe; that offer ends here, so a
    // card opened later at the repair counter cannot discard it by mistake.
    ui::Show(t.Card->DestroyButton, false);
    TargetPickaxe = kNone;
    for (auto* label : {&B_Power, &B_Quality, &B_Need, &B_Durable}) SetText(*label, kUnknown);
}
