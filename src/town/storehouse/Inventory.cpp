// The town's shared lists and cards: the storehouse's inventory lists what the
// player holds as boxes in four lists (items, pickaxes, scrolls, artifacts), the
// information card a tapped box opens, and the pickaxe card, which the equipment
// chooser, the repair counter and the forge open too. The storehouse opens the
// inventory, switches its tabs and discards (StorehouseTabs.cpp).
#include <string>

#include "data/MessageNumbers.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "ui/ArtifactBoxPrefab.h"
#include "ui/BoxList.h"
#include "ui/ItemBoxPrefab.h"
#include "ui/ItemInfoPrefab.h"
#include "ui/ItemObj.h"
#include "ui/PickaxeBoxPrefab.h"
#include "ui/PickaxeCard.h"
#include "ui/Prefabs.h"
#include "ui/ScrollBoxPrefab.h"
#include "ui/UiKit.h"

namespace {

using ui::SetText;

// "x" and the count held, as the cards show amounts.
std::string Times(int count)
{
    std::string text = "x";
    text += std::to_string(count);
    return text;
}

// Keeps a spawned box in its list's place, growing the list when the count changed.
void Keep(std::vector<eng::ObjectRef>& list, int index, eng::SceneObject* box)
{
    if (index >= static_cast<int>(list.size())) list.resize(static_cast<std::size_t>(index + 1));
    list[static_cast<std::size_t>(index)] = box;
}

}  // namespace

void MainController::FillItemBox()
{
    ui::Show(ItemBox, true);
    BoxItemInstant();
    BoxPickaxeInstant();
    BoxScrollInstant();
    BoxArtifactllInstant();
}

void MainController::CloseItemBox()
{
    // The storehouse's own buttons come back for next time, whichever facility is left.
    if (TownFacility* storehouse = Facility(facility::kStorehouse)) storehouse->view.ShowButtons(true);
    ui::Show(ItemBox, false);
    ui::Show(PickaxeInfo, false);
    ui::Show(Card->DestroyButton, false);
    BoxItemDestroy();
    BoxPickaxeDestroy();
    BoxScrollDestroy();
    BoxArtifactDestroy();
}

// --- The lists -----------------------------------------------------------------------

void MainController::BoxItemInstant()
{
    UserData& user = *userData;
    BoxItem.assign(user.u_item.Count(), {});
    user.ItemLoad();
    eng::SceneObject* parent = BoxItemParent.Get();
    if (!parent || !prefabs) return;
    // Gold is the money in the top bar, never a box.
    for (int id = 1; id < static_cast<int>(user.u_item.Count()); ++id) {
        if (user.u_item[id] < 1) continue;
        eng::SceneObject* box = SpawnNamed(prefabs->BoxItem, id, *parent, "BoxItem", Indexed("BoxItem", id));
        if (!box) continue;
        Keep(BoxItem, id, box);
        if (auto* c = box->Get<ItemBoxPrefab>()) c->ItemNumber = id;
    }
}

void MainController::BoxPickaxeInstant()
{
    UserData& user = *userData;
    user.PickaxeLoad();
    if (eng::SceneObject* parent = BoxPickaxeParent.Get()) ListPickaxes(*parent, PickaxeBoxPrefab::kStorehouse);
}

void MainController::ListPickaxes(eng::SceneObject& parent, int status)
{
    UserData& user = *userData;
    BoxPickaxe.assign(static_cast<std::size_t>(user.upc), {});
    if (!prefabs) return;
    // However many pickaxes the player has, only the boxes on screen are built, as
    // the list scrolls; BoxPickaxe holds those that are. The template is the kind's,
    // the box is pickaxe n's and answers to its number.
    ui::FillBoxes(parent, user.upc, [this, status](int n, eng::SceneObject& content) -> eng::SceneObject* {
        eng::SceneObject* box =
            SpawnNamed(prefabs->BoxPickaxe, userData->upk[n], content, "BoxPickaxe", Indexed("BoxPickaxe", n));
        if (!box) return nullptr;
        Keep(BoxPickaxe, n, box);
        if (auto* c = box->Get<PickaxeBoxPrefab>()) c->StandFor(n, status);
        return box;
    });
}

void MainController::BoxScrollInstant()
{
    UserData& user = *userData;
    user.ScrollLoad();
    eng::SceneObject* parent = BoxScrollParent.Get();
    if (!parent || !prefabs) return;
    for (const auto& [k, count] : user.u_scroll) {
        if (count < 1) continue;
        eng::SceneObject* box = SpawnNamed(prefabs->BoxScroll, k, *parent, "BoxScroll", Indexed("BoxScroll", k));
        if (!box) continue;
        Keep(BoxScroll, k, box);
        if (auto* c = box->Get<ScrollBoxPrefab>()) c->Status = ScrollBoxPrefab::kTown;
    }
}

void MainController::BoxArtifactllInstant()
{
    UserData& user = *userData;
    user.ArtifactLoad();
    eng::SceneObject* parent = BoxArtifactParent.Get();
    if (!parent || !prefabs) return;
    for (const auto& [k, held] : user.u_artifact) {
        if (held <= 0) continue;
        eng::SceneObject* box = SpawnNamed(prefabs->BoxArtifact, k, *parent, "BoxArtifact", Indexed("BoxArtifact", k));
        if (!box) continue;
        Keep(BoxArtifact, k, box);
        if (auto* c = box->Get<ArtifactBoxPrefab>()) c->Status = ArtifactBoxPrefab::kStorehouse;
    }
}

void MainController::NewItemBoxes() { BoxItem.assign(userData->u_item.Count(), {}); }
void MainController::KeepItemBox(int id, eng::SceneObject& box) { Keep(BoxItem, id, &box); }

void MainController::BoxItemDestroy() { RemoveAll(BoxItem); }
void MainController::BoxPickaxeDestroy() { RemoveAll(BoxPickaxe); }
void MainController::BoxScrollDestroy() { RemoveAll(BoxScroll); }
void MainController::BoxArtifactDestroy() { RemoveAll(BoxArtifact); }

// --- The cards -------------------------------------------------------------------------

namespace {

// A fresh card in the card's place; the one shown before is removed first.
ItemInfoPrefab* FreshCard(eng::ObjectRef& card, const eng::ObjectRef& place, const Prefabs* prefabs)
{
    if (eng::SceneObject* old = card.Get()) old->Destroy();
    card.Reset();
    eng::SceneObject* parent = place.Get();
    if (!parent || !prefabs) return nullptr;
    eng::SceneObject* spawned = SpawnFrom(prefabs->ItemInfo, *parent, "ItemInfo");
    if (!spawned) return nullptr;
    card = spawned;
    return spawned->Get<ItemInfoPrefab>();
}

// The card's picture, which stays still instead of dropping.
eng::SceneObject* CardIcon(ItemInfoPrefab& card, const std::vector<Prefab>& templates, int index, const char* what)
{
    eng::SceneObject* holder = card.Icon.Get();
    if (!holder) return nullptr;
    eng::SceneObject* icon = SpawnFrom(templates, index, *holder, what);
    if (icon)
        if (auto* still = icon->Get<ItemObj>()) still->DropFlag = 1;
    return icon;
}

}  // namespace

void MainController::ItemInfoInstant(int Number)
{
    if (!ItemName.ContainsKey(Number)) {
        eng::log::Error("ItemInfoInstant: no item " + std::to_string(Number));
        return;
    }
    ItemInfoPrefab* card = FreshCard(ItemInfo, ItemInfoParent, prefabs.Get());
    if (!card) return;
    const UserData& user = *userData;
    SetText(card->Name, ItemName[Number]);
    SetText(card->Rare, ItemRareName[ItemRare[Number]]);
    SetText(card->Amount, Times(user.u_item[Number]));
    SetText(card->Info, DB::ItemInfo[Number]);
    SetText(card->Kind, ItemKindName[ItemKind[Number]]);
    ItemInfoIcon = CardIcon(*card, prefabs->DropItem, Number, "DropItem");
}

void MainController::ScrollInfoInstant(int Number)
{
    if (!ScrollName.ContainsKey(Number)) {
        eng::log::Error("ScrollInfoInstant: no scroll " + std::to_string(Number));
        return;
    }
    ItemInfoPrefab* card = FreshCard(ItemInfo, ItemInfoParent, prefabs.Get());
    if (!card) return;
    const UserData& user = *userData;
    SetText(card->Name, ScrollName[Number]);
    SetText(card->Rare, "");
    SetText(card->Amount, Times(user.u_scroll[Number]));
    SetText(card->Info, ScrollInfo[Number]);
    SetText(card->Kind, "スクロール");
    ItemInfoIcon = CardIcon(*card, prefabs->ScrollIcon, Number, "ScrollIcon");
}

void MainController::ArtifactInfoInstant(int Number)
{
    if (!ArtifactName.ContainsKey(Number)) {
        eng::log::Error("ArtifactInfoInstant: no artifact " + std::to_string(Number));
        return;
    }
    ItemInfoPrefab* card = FreshCard(ItemInfo, ItemInfoParent, prefabs.Get());
    if (!card) return;
    SetText(card->Name, ArtifactName[Number]);
    SetText(card->Rare, ItemRareName[ArtifactRare[Number]]);
    SetText(card->Amount, "");
    SetText(card->Info, ArtifactEffectInfo[ArtifactEffect[Number]]);
    SetText(card->Kind, "遺物");
    ItemInfoIcon = CardIcon(*card, prefabs->ArtifactIcon, Number, "ArtifactIcon");
}

void MainController::OpnePickaxeInfo(int Numebr, int Status)
{
    UserData& user = *userData;
    if (Numebr < 0 || Numebr >= user.upc) {
        eng::log::Error("OpnePickaxeInfo: no pickaxe " + std::to_string(Numebr));
        return;
    }
    if (PickaxeCard* card = Card.Get())
        card->Open(Numebr, PickaxeCard::UseOf(Status), user, PickaxeName[user.upk[Numebr]], prefabs.Get());
}
