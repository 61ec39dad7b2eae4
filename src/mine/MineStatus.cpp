// Around the field: the status panel with the values a strike uses, the equipped
// pickaxes and their tabs, the pickaxe card, the item and artifact cards of the
// result panel, the banner and the tutorial.
#include <string>

#include "mine/DigController.h"
#include "player/UserData.h"
#include "ui/ItemInfoPrefab.h"
#include "ui/ItemObj.h"
#include "ui/Panel.h"
#include "ui/SystemMassage.h"
#include "ui/UiKit.h"

namespace {

using ui::SetText;

// A number after a sign or a mark ("+10", "x3"), written as an append: GCC 12
// misreads `"+" + std::to_string(n)` and warns of an overlapping copy.
std::string Marked(const char* mark, int n)
{
    std::string text = mark;
    text.append(std::to_string(n));
    return text;
}

std::string Plus(int n) { return Marked("+", n); }

void Remove(eng::ObjectRef& o)
{
    if (eng::SceneObject* obj = o.Get()) obj->Destroy();
    o.Reset();
}

}  // namespace

// Sets up the start of a dig: tab icons, slot 0 in hand, full dig points. Icons are added without
// removing earlier ones and the points are refilled, so it belongs once per dig.
void DigController::SetPickaxe()
{
    UserData& u = *userData;
    for (int s = 0; s < kEquipSlots; ++s) {
        eng::SceneObject* tab = EqipmentTub[static_cast<std::size_t>(s)].Get();
        if (!tab) continue;
        // Only the slots the player has are offered; the others stay out of reach.
        tab->SetActive(s < u.upce);
        if (s >= u.upce || !prefabs) continue;
        eng::SceneObject* holder = tab->FindChild("Icon");
        // upe maps a slot to a pickaxe id, upk maps that id to its kind, and the kind picks the
        // template.
        SpawnFrom(prefabs->PickaxeIcon, u.upk[u.upe[s]], holder ? *holder : *tab, "PickaxeIcon");
    }
    EquipmentPickaxe(0);
    // Set after EquipmentPickaxe, whose own StatusText still showed the old points; hence the
    // second call below. A maximum of 60 with a level bonus of 10 starts the dig at 70.
    u.DigPoint = u.DigPointMax + LevelPoint[u.u_Level()];
    StatusText();
}

// StrikePower and StrikeQuality read these copies, while the panel's plus texts read the tables,
// so this must have run for the current level before the two can agree.
void DigController::LevelStatusSet()
{
    const int level = userData->u_Level();
    Level_Power = LevelPower[level];
    Level_Quality = LevelQuality[level];
}

void DigController::StatusText()
{
    UserData* user = userData.Get();
    if (!user || !user->upp.ContainsKey(EquipmentPicaxeID)) return;
    UserData& u = *user;
    const int id = EquipmentPicaxeID;
    const int level = u.u_Level();
    SetText(Point, std::to_string(u.DigPoint));
    SetText(Power, std::to_string(StrikePower()));
    // 0LL makes the sum 64 bits wide, so a need near the int's top cannot overflow.
    SetText(Need, std::to_string(0LL + u.upn[id] + Add_Need));
    SetText(Quality, std::to_string(StrikeQuality()));
    // Kind 2 is the effect under which BlockButton takes no durability.
    SetText(Durable, ScrollEffectKind == 2 ? "∞" : std::to_string(u.upd[id]));
    SetText(LevelText, std::to_string(level));
    SetText(LvPointText, Plus(LevelPoint[level]));
    SetText(LvPowerText, Plus(LevelPower[level]));
    SetText(LvQualityText, Plus(LevelQuality[level]));
    if (eng::Slider* bar = EXPSlider.Get()) {
        // Experience beyond the table's last bound fills the bar of the top level.
        const int from = LevelEXP[level];
        const int to = LevelEXP.ContainsKey(level + 1) ? LevelEXP[level + 1] : from;
        bar->minValue = 0;
        // With bounds 100 and 250 and 160 experience, the bar runs from 0 to 150 and stands at 60.
        bar->maxValue = static_cast<float>(to - from);
        bar->SetValueWithoutNotify(static_cast<float>(u.u_EXP - from));
    }
}

void DigController::OpneEquipment(bool Flag)
{
    const int slots = userData ? userData->upce : 1;
    for (int s = 0; s < kEquipSlots; ++s) {
        eng::SceneObject* tab = EqipmentTub[static_cast<std::size_t>(s)].Get();
        Panel* panel = tab ? tab->Get<Panel>() : nullptr;
        if (!panel) continue;
        // Closing slides out every tab there is, while opening brings in only the slots the player
        // has; without a record that is one.
        if (!Flag) panel->SlideOut();
        else if (s < slots) panel->SlideIn();
    }
    ui::Show(ScrollButton, !Flag);
    ui::Show(EquipmentOpenButton, !Flag);
    ui::Show(EquipmentCloseButton, Flag);
    if (!Flag) ui::Show(PicaxeInfo, false);
}

// Takes a slot, not a pickaxe id, and does not check it: it must lie from 0 to below kEquipSlots.
void DigController::EquipmentPickaxe(int Numebr)
{
    UserData& u = *userData;
    const int s = Numebr;
    Remove(EquipmentPikaxeIcon);
    if (eng::SceneObject* holder = EquipmentPikaxe.Get(); holder && prefabs)
        EquipmentPikaxeIcon = SpawnFrom(prefabs->PickaxeIcon, u.upk[u.upe[s]], *holder, "PickaxeIcon");
    // From here on strikes, drops and the panel use this pickaxe, so StatusText has to come after
    // it. It is set even when the icon's holder is missing.
    EquipmentPicaxeID = u.upe[s];
    Remove(EquipmentText);
    if (eng::SceneObject* tab = EqipmentTub[static_cast<std::size_t>(s)].Get(); tab && prefabs)
        EquipmentText = SpawnFrom(prefabs->EquipmentText, *tab, "EquipmentText");
    ui::Show(PicaxeInfo, false);
    StatusText();
}

// Shows a slot's pickaxe without taking it in hand. The numbers are its own, without the level and
// scroll bonuses that StatusText includes.
void DigController::EquipmentInfo(int Numebr)
{
    UserData& u = *userData;
    const int p = u.upe[Numebr];
    ui::Show(PicaxeInfo, true);
    Remove(EqipmentInfoIcon);
    if (eng::SceneObject* holder = IconParent.Get(); holder && prefabs)
        EqipmentInfoIcon = SpawnFrom(prefabs->PickaxeIcon, u.upk[p], *holder, "PickaxeIcon");
    SetText(PIP, std::to_string(u.upp[p]));
    SetText(PIN, std::to_string(u.upn[p]));
    SetText(PIQ, std::to_string(u.upq[p]));
    SetText(PID, std::to_string(u.upd[p]) + "/" + std::to_string(u.upmd[p]));
    SetText(InfoName, PickaxeName[u.upk[p]]);
}

void DigController::ClosePicaxeInfo() { ui::Show(PicaxeInfo, false); }

void DigController::InstantMassage(int Number)
{
    eng::SceneObject* banner = Massage.Get();
    if (!banner) return;
    banner->SetActive(true);
    if (auto* writer = banner->Get<SystemMassage>()) writer->MassageWriting(MassageList[Number]);
}

// Shared by the scroll, item and artifact cards, so opening one replaces the other. Null means
// there is no card to fill and callers must stop; a non-null result also proves that prefabs is
// set.
ItemInfoPrefab* DigController::NewCard(eng::SceneObject& parent)
{
    Remove(ItemInfo);
    ItemInfoIcon.Reset();
    if (!prefabs) return nullptr;
    ItemInfo = SpawnFrom(prefabs->ItemInfo, parent, "ItemInfo");
    return ItemInfo ? ItemInfo->Get<ItemInfoPrefab>() : nullptr;
}

namespace {

// Fills the five texts of a card.
void FillCard(ItemInfoPrefab& card, const std::string& name, const std::string& rare, const std::string& amount,
              const std::string& info, const std::string& kind)
{
    SetText(card.Name, name);
    SetText(card.Rare, rare);
    SetText(card.Amount, amount);
    SetText(card.Info, info);
    SetText(card.Kind, kind);
}

// Puts a picture into the card's icon anchor and keeps it still.
eng::ObjectRef CardPicture(ItemInfoPrefab& card, const std::vector<Prefab>& pictures, int index, const char* what)
{
    eng::SceneObject* anchor = card.Icon.Get();
    eng::SceneObject* picture = anchor ? SpawnFrom(pictures, index, *anchor, what) : nullptr;
    if (picture)
        if (auto* item = picture->Get<ItemObj>()) item->DropFlag = 1;
    return picture;
}

}  // namespace

void DigController::ItemInfoInstant(int Number)
{
    eng::SceneObject* parent = ItemInfoParent.Get();
    ItemInfoPrefab* card = parent ? NewCard(*parent) : nullptr;
    if (!card) return;
    const UserData& u = *userData;
    const int n = Number;
    // The DB:: is needed, as plain ItemInfo is this class's reference to the open card. ItemRare
    // and ItemKind hold indexes into the name tables, not texts.
    FillCard(*card, ItemName[n], ItemRareName[ItemRare[n]], Marked("x", u.u_item[n]), DB::ItemInfo[n],
             ItemKindName[ItemKind[n]]);
    ItemInfoIcon = CardPicture(*card, prefabs->DropItem, n, "DropItem");
}

void DigController::ArtifactInfoInstant(int Number)
{
    eng::SceneObject* parent = ItemInfoParent.Get();
    ItemInfoPrefab* card = parent ? NewCard(*parent) : nullptr;
    if (!card) return;
    const int a = Number;
    // An artifact card shows no amount, so that text is blanked. The description goes by effect,
    // so artifacts with the same effect read alike.
    FillCard(*card, ArtifactName[a], ItemRareName[ArtifactRare[a]], "", ArtifactEffectInfo[ArtifactEffect[a]], "遺物");
    ItemInfoIcon = CardPicture(*card, prefabs->ArtifactIcon, a, "ArtifactIcon");
}

void DigController::Tutorial()
{
    // BlockButton raises a_DigCount by 1 for each block broken, so the tutorial can come up by
    // itself until the first block has fallen.
    if (userData && userData->a_DigCount == 0) ui::Show(TutorialPanel, true);
}

void DigController::TutorialButton() { ui::Show(TutorialPanel, true); }

void DigController::TutorialFalse() { ui::Show(TutorialPanel, false); }
