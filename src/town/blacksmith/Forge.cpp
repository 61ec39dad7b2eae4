// The forge: the player chooses a pickaxe kind, fills the three main material
// slots (two ores and a wood) and any sub material slots that smithing books have
// opened, and pays the forge price. Each material adds a random whole number from
// its ranges to each of the four values; the sums are scaled by the kind and
// raised by the forging artifacts (need is lowered). A material is taken from the
// holdings when it is placed, in memory only: the forge saves it, closing the
// forge gives it back.
#include <string>
#include <vector>

#include "data/ArtifactEffects.h"
#include "data/LineNumbers.h"
#include "data/MessageNumbers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/Amount.h"
#include "player/UserData.h"
#include "town/TownServices.h"
#include "town/blacksmith/BlacksmithPart.h"
#include "town/blacksmith/ForgeRules.h"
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

// A forged value this high counts towards its achievement.
constexpr int kMasterwork = 700;

bool IsSlot(int n) { return n >= 0 && n < kSlots; }

using ui::SetText;

// "12 - 24", the way the preview shows a range.
std::string Range(int low, int high) { return std::to_string(low) + " - " + std::to_string(high); }

// The forging artifacts the player holds, by effect.
ForgeArtifacts HeldForgeArtifacts(UserData& user)
{
    auto n = [&user](int e) { return user.ArtifactEffectCount(e); };
    return {n(effect::kPower10),   n(effect::kPower5),   n(effect::kQuality10), n(effect::kQuality5),
            n(effect::kNeed10),    n(effect::kNeed5),    n(effect::kDurable10), n(effect::kDurable5)};
}

// The materials in the order the forge draws them: the main slots, then the sub slots.
std::vector<int> Placed(const std::vector<int>& main, const std::vector<int>& sub)
{
    std::vector<int> all = main;
    all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

}  // namespace

const TownServices& BlacksmithPart::Town() const { return town; }
UserData& BlacksmithPart::User() const { return town.User(); }

void BlacksmithPart::Speak(int n) { StartRoutine(view.Say(n), "BlacksmithPart.Speak"); }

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
    ui::Show(BlackSmithCharactor, true);
    view.ShowButtons(false);
    ui::Show(BlackSmith, true);
    SetText(BlackSmithNeedGold, std::to_string(user.BlackSmithNeedGold));
    Speak(GetEngine().Rand().Range(line::smith::kFirstKindTip, line::smith::kLastKindTip + 1));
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
    Speak(line::smith::kChooseMaterials);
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
    const TownServices& t = Town();
    UserData& user = User();
    ui::Show(BlackSmithBox, false);
    t.RemoveItemBoxes();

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
    t.NewItemBoxes();
    eng::SceneObject* parent = BlackSmithParent.Get();
    if (!parent || !t.Templates()) {
        eng::log::Error("the forge's chooser has no box list");
        return;
    }
    int offered = 0;
    for (int id = 1; id < ids; ++id) {
        if (!user.u_item.ContainsKey(id) || user.u_item[id] < 1) continue;
        // The main slots take their recipe's kind (ore, ore, wood); the sub slots anything.
        if (!sub && t.Tables().ItemKind[id] != t.Tables().BlackSmithMaterial[MaterialNumber]) continue;
        eng::SceneObject* box = SpawnNamed(t.Templates()->BoxItem, id, *parent, "BoxItem", Indexed("BoxItem", id));
        if (!box) continue;
        t.KeepItemBox(id, *box);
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
    const TownServices& t = Town();
    UserData& user = User();
    if (!IsSlot(MaterialNumber) || ItemNumber < 1 || !user.u_item.ContainsKey(ItemNumber) ||
        user.u_item[ItemNumber] < 1) {
        eng::log::Error("the forge cannot place item " + std::to_string(ItemNumber) + " in slot " +
                        std::to_string(MaterialNumber));
        return;
    }
    const std::size_t n = static_cast<std::size_t>(MaterialNumber);
    ui::Show(BlackSmithBox, false);
    t.RemoveItemBoxes();

    if (eng::SceneObject* anchor = n < anchors.size() ? anchors[n].Get() : nullptr; anchor && t.Templates()) {
        eng::SceneObject* icon = SpawnFrom(t.Templates()->DropItem, ItemNumber, *anchor, "DropItem");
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
    const TownServices& t = Town();
    const int kind = TargetPickaxe;
    if (kind < 0 || kind >= kKinds) {
        eng::log::Debug("PickaxeStatusMath: no pickaxe kind chosen");
        return;
    }
    const ForgeRules rules(t.Tables());
    const std::vector<int> placed = Placed(B_Materials, B_SubMaterials);
    const PickaxeValues low = rules.Lowest(kind, placed), high = rules.Highest(kind, placed);
    SetText(B_Power, Range(low.power, high.power));
    SetText(B_Quality, Range(low.quality, high.quality));
    SetText(B_Need, Range(low.need, high.need));
    SetText(B_Durable, Range(low.durable, high.durable));
}

bool BlacksmithPart::BlackSmithValidation()
{
    const TownServices& t = Town();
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

void BlacksmithPart::StartBlackSmith()
{
    if (!BlackSmithValidation()) {
        eng::log::Debug("Validationに失敗しました");
        return;
    }
    const TownServices& t = Town();
    UserData& user = User();
    eng::Random& rand = GetEngine().Rand();
    const int kind = TargetPickaxe;

    // Each material draws its four values, main slots first, then the sub slots.
    const PickaxeValues drawn = ForgeRules(t.Tables()).Draw(kind, Placed(B_Materials, B_SubMaterials), rand);
    const PickaxeValues forged = ForgeRules::WithArtifacts(drawn, HeldForgeArtifacts(user));
    const int N = user.AddPickaxe(forged.power, forged.quality, forged.need, forged.durable, kind);
    eng::log::Debug("forged pickaxe " + std::to_string(N) + ": power " + std::to_string(forged.power) +
                    ", quality " + std::to_string(forged.quality) + ", need " + std::to_string(forged.need) +
                    ", durability " + std::to_string(forged.durable));

    user.u_item.At(0) -= user.BlackSmithNeedGold;
    user.PickaxeSave();  // saves, then reloads the pickaxes
    user.ItemSave();
    user.ItemLoad();

    // The materials went into the pickaxe. An open sub-slot chooser goes too, or
    // its boxes would outlive the arrays the set-up makes afresh.
    ResetMaterial(kAllSlots);
    ResetSubMaterial(kAllSlots);
    t.RemoveItemBoxes();
    ui::Show(BlackSmithBox, false);
    ui::Show(BlackSmithChoice, false);
    ui::Show(BlackSmithMaterial, false);

    t.HoldingsChanged();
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
    const TownServices& t = Town();
    view.ShowButtons(true);
    ui::Show(BlackSmith, false);
    ui::Show(BlackSmithBox, false);
    ui::Show(BlackSmithChoice, true);
    ui::Show(BlackSmithMaterial, false);
    ui::Show(BlackSmithCloseButton, false);
    ui::Show(BlackSmithStartButton, false);
    ui::Show(BlackSmithTweet, false);
    t.RemoveItemBoxes();
    BackMaterial(kAllSlots);
    ResetMaterial(kAllSlots);
    BackSubMaterial(kAllSlots);
    ResetSubMaterial(kAllSlots);
    ui::Show(t.PickaxeCardObject(), false);
    // The forge's card offers to discard the new pickaxe; that offer ends here, so a
    // card opened later at the repair counter cannot discard it by mistake.
    ui::Show(t.Card()->DestroyButton, false);
    TargetPickaxe = kNone;
    for (auto* label : {&B_Power, &B_Quality, &B_Need, &B_Durable}) SetText(*label, kUnknown);
}
