// The scroll workshop's work: what the keeper offers on entering, the opening
// scene with the recipe book, the recipe list, the material slots and their
// chooser, and the writing itself.
#include "player/Amount.h"
#include "town/workshop/ScrollWorkshopPart.h"

#include <string>

#include "data/ArtifactEffects.h"
#include "data/MessageNumbers.h"
#include "engine/Log.h"
#include "player/UserData.h"
#include "town/TownServices.h"
#include "town/SceneSteps.h"
#include "ui/ItemBoxPrefab.h"
#include "ui/ItemObj.h"
#include "ui/PictureNames.h"
#include "ui/Prefabs.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

namespace {

// The opening scene: each line's delay from the moment the book is handed over.
// Line 14 is the scene's end: the workshop opens.
constexpr SceneLine kBookScene[] = {{2, 7}, {4, 8}, {6, 9}, {8, 10}, {10, 11}, {12, 12}, {14, 13}, {16, 14}};
constexpr int kBookSceneEnd = 14;

// The keeper's lines.
constexpr int kLineWhatBrings = 0;
constexpr int kLineThreeAWriting = 1;
constexpr int kLineChooseMaterials = 2;
constexpr int kLineDone = 3;
constexpr int kLineNothingToDo = 4;
constexpr int kLineShowMeTheBook = 5;
constexpr int kLineAmazing = 6;

// The keeper's pictures: at rest, and the two she takes turns with in the scene.
constexpr int kPoseRest = 0, kPoseEven = 1, kPoseOdd = 2;

bool IsSlot(int m) { return m >= 0 && m < ScrollWorkshopPart::kSlots; }
// With 21 scrolls this accepts 0 to 20, so kNone (99) fails it and an unchosen recipe is never
// used as an index into the recipe tables.
bool IsScroll(int s) { return s >= 0 && s < ScrollWorkshopPart::kScrolls; }

}  // namespace

UserData& ScrollWorkshopPart::User() const { return Town().User(); }

void ScrollWorkshopPart::Speak(int line) { StartRoutine(view.Say(line), "ScrollWorkshopPart.Speak"); }

int ScrollWorkshopPart::RecipeItem(int scroll, int slot) const
{
    const TownServices& t = Town();
    switch (slot) {
    case 0: return t.Tables().ScrollMaterial_0[scroll];
    case 1: return t.Tables().ScrollMaterial_1[scroll];
    default: return t.Tables().ScrollMaterial_2[scroll];
    }
}

template <class Fn>
bool ScrollWorkshopPart::ForSlots(int Number, const char* what, Fn fn)
{
    // Until Reset has sized both vectors there is nothing to index, so fn is not run for any slot
    // and the call ends with a logged error.
    if (S_Materials.size() < kSlots || S_MainSlotIcon.size() < kSlots) {
        eng::log::Error(std::string(what) + ": the town has not set up the workshop's slots yet");
        return false;
    }
    // Tested before IsSlot, which would reject 99 as a slot number.
    if (Number == kEverySlot) {
        for (int m = 0; m < kSlots; ++m) fn(static_cast<std::size_t>(m));
        return true;
    }
    if (!IsSlot(Number)) {
        eng::log::Error(std::string(what) + ": no slot " + std::to_string(Number));
        return false;
    }
    fn(static_cast<std::size_t>(Number));
    return true;
}

// The lowest-numbered book wins: holding 13 and 16 gives 13. An entry counts only when its value
// is exactly 1. Since the books start at 13, 0 is free to mean none.
int ScrollWorkshopPart::HeldRecipeBook() const
{
    const UserData& user = User();
    for (int book = kFirstBook; book <= kLastBook; ++book)
        if (user.u_artifact.ContainsKey(book) && user.u_artifact[book] == 1) return book;
    return 0;
}

// An effect count of 2 gives 3 + 2 = 5 scrolls for one writing, at the same price and materials.
int ScrollWorkshopPart::ScrollYield() const { return kBaseYield + User().ArtifactEffectCount(effect::kExtraScroll); }

// --- Entering and the opening scene -------------------------------------------

void ScrollWorkshopPart::Reset()
{
    // Only drops the references and item numbers: no icon is destroyed and no material given back.
    // Filled slots must therefore go through CloseMakeScroll first, as StartMakeScroll does before
    // it calls Setup.
    S_MainSlotIcon.assign(kSlots, {});
    S_Materials.assign(kSlots, 0);
    TargetScroll = kNone;
}

void ScrollWorkshopPart::ScrollMakePermission()
{
    const int book = HeldRecipeBook();
    if (book == 0) {
        ui::Show(ScrollMakeButton, false);
        Speak(kLineNothingToDo);
    } else if (User().FirstScrollMake == 0) {
        // She notices the book the player carries.
        if (eng::Image* picture = BookGivePicture.Get()) picture->picture = pic::Artifact(book);
        ui::Show(Plant4Atention, true);
        view.Pose(kPoseOdd);
        ui::Show(ScrollMakeButton, false);
        ui::Show(BookGiveButton, true);
        Speak(kLineShowMeTheBook);
    } else if (User().FirstScrollMake == 1) {
        ui::Show(ScrollMakeButton, true);
        Speak(kLineWhatBrings);
    }
}

void ScrollWorkshopPart::BookGive()
{
    ui::Show(Plant4Atention, false);
    ui::Show(BookGiveButton, false);
    Speak(kLineAmazing);
    // The player stays until she has read the book.
    Town().ShowNavigation(false);
    for (const SceneLine& step : kBookScene) StartRoutine(BookIvent(step.at, step.line), "ScrollWorkshopPart.BookIvent");
}

eng::Routine ScrollWorkshopPart::BookIvent(double WaitTime, int Novel)
{
    co_await eng::Wait(WaitTime);
    if (!town) co_return;

    view.Pose(Novel % 2 == 1 ? kPoseOdd : kPoseEven);
    if (Novel != kBookSceneEnd) {
        Speak(Novel);
        co_return;
    }
    Town().InstantMassageWhite(msg::kWorkshopOpen);
    // Saved only now: a scene cut short plays again on the next visit.
    User().FirstScrollMake = 1;
    User().ScrollSave();
    Town().ShowNavigation(true);
    ui::Show(ScrollMakeButton, true);
    view.Pose(kPoseRest);
}

// --- The recipe list and the materials -----------------------------------------

void ScrollWorkshopPart::OpneScrollRecipe()
{
    ui::Show(ScrollMake, true);
    view.ShowButtons(false);
    const UserData& user = User();
    for (int k = 0; k < kScrolls && k < static_cast<int>(ScrollRecipe.size()); ++k)
        if (user.u_scroll_recipe.ContainsKey(k) && user.u_scroll_recipe[k] == 1)
            ui::Show(ScrollRecipe[static_cast<std::size_t>(k)], true);
    if (eng::Label* price = PriceText.Get()) price->text = std::to_string(user.ScrollNeedGold);
    Speak(kLineThreeAWriting);
}

void ScrollWorkshopPart::ChoiceMakeScroll(int ScrollNumber)
{
    if (!IsScroll(ScrollNumber)) {
        eng::log::Error("ChoiceMakeScroll: no scroll " + std::to_string(ScrollNumber));
        return;
    }
    const TownServices& t = Town();
    TargetScroll = ScrollNumber;
    ui::Show(ScrollChoiceRecipe, false);
    ui::Show(ScrollChoiceMaterial, true);
    ui::Show(ScrollMakeStartButton, true);
    for (int m = 0; m < kSlots && m < static_cast<int>(ScrollChoiceMaterialText.size()); ++m)
        if (eng::Label* label = ScrollChoiceMaterialText[static_cast<std::size_t>(m)].Get())
            label->text = t.Tables().ItemName[RecipeItem(ScrollNumber, m)];
    if (eng::Label* name = ChosenScrollName.Get()) name->text = t.Tables().ScrollName[ScrollNumber];
    if (eng::Label* info = ChosenScrollInfo.Get()) info->text = t.Tables().ScrollInfo[ScrollNumber];
    if (eng::Image* picture = ChosenScrollPicture.Get()) picture->picture = pic::Scroll(ScrollNumber);
    Speak(kLineChooseMaterials);
}

void ScrollWorkshopPart::OpneScrollMaterialBox(int MaterialNumber)
{
    if (!IsSlot(MaterialNumber)) {
        eng::log::Error("OpneScrollMaterialBox: no slot " + std::to_string(MaterialNumber));
        return;
    }
    const TownServices& t = Town();
    UserData& user = User();
    t.RemoveItemBoxes();

    // A filled slot's item goes back before it is chosen again.
    const auto m = static_cast<std::size_t>(MaterialNumber);
    if (m < S_Materials.size() && S_Materials[m] != 0) {
        BackScrollMaterial(MaterialNumber);
        ResetScrollMaterial(MaterialNumber);
    }

    ui::Show(ScrollMaterialBox, true);
    t.NewItemBoxes();

    bool offered = false;
    if (!IsScroll(TargetScroll)) {
        eng::log::Debug("OpneScrollMaterialBox: no recipe is chosen");
    } else if (eng::SceneObject* parent = ScrollMaterialBoxIconParent.Get()) {
        // Only the recipe's own material for this slot is offered.
        const int item = RecipeItem(TargetScroll, MaterialNumber);
        if (user.u_item.ContainsKey(item) && user.u_item[item] >= 1 && t.Templates()) {
            if (eng::SceneObject* box =
                    SpawnNamed(t.Templates()->BoxItem, item, *parent, "BoxItem", Indexed("BoxItem", item))) {
                t.KeepItemBox(item, *box);
                if (auto* c = box->Get<ItemBoxPrefab>()) {
                    c->ItemNumber = item;
                    c->PlaceFor(*this, ItemBoxPrefab::kScrollMaterial, MaterialNumber);
                }
                offered = true;
            }
        }
    }
    ui::Show(ScrollMaterialBoxEmpty, !offered);
}

void ScrollWorkshopPart::AddScrollMaterial(int ItemNumber, int MaterialNumber)
{
    const TownServices& t = Town();
    UserData& user = User();
    if (!IsSlot(MaterialNumber) || !user.u_item.ContainsKey(ItemNumber) ||
        S_Materials.size() < kSlots || S_MainSlotIcon.size() < kSlots ||
        S_MainSlotIconParent.size() < kSlots) {
        eng::log::Error("AddScrollMaterial: cannot place item " + std::to_string(ItemNumber) + " in slot " +
                        std::to_string(MaterialNumber));
        return;
    }
    ui::Show(ScrollMaterialBox, false);
    t.RemoveItemBoxes();

    const auto m = static_cast<std::size_t>(MaterialNumber);
    if (eng::SceneObject* holder = S_MainSlotIconParent[m].Get(); holder && t.Templates()) {
        eng::SceneObject* icon = SpawnFrom(t.Templates()->DropItem, ItemNumber, *holder, "DropItem");
        if (icon)
            if (auto* still = icon->Get<ItemObj>()) still->DropFlag = 1;
        S_MainSlotIcon[m] = icon;
    }
    S_Materials[m] = ItemNumber;
    // Taken from the holdings now; saved with the writing, given back on closing.
    user.u_item.At(ItemNumber) -= 1;
}

// --- Writing ---------------------------------------------------------------------

bool ScrollWorkshopPart::ScrollMakeValidation()
{
    const TownServices& t = Town();
    const UserData& user = User();
    for (int m = 0; m < kSlots; ++m) {
        if (static_cast<std::size_t>(m) >= S_Materials.size() || S_Materials[static_cast<std::size_t>(m)] == 0) {
            t.InstantMassage(msg::kMaterialMissing);
            return false;
        }
    }
    if (user.u_item[0] < user.ScrollNeedGold) {
        t.InstantMassage(msg::kNotEnoughGold);
        return false;
    }
    if (TargetScroll == kNone) {
        eng::log::Debug("スクロールの対象が正しく選択されていません");
        return false;
    }
    return true;
}

void ScrollWorkshopPart::StartMakeScroll()
{
    if (!ScrollMakeValidation()) {
        eng::log::Debug("Validationに失敗しました");
        return;
    }
    const TownServices& t = Town();
    UserData& user = User();
    if (!IsScroll(TargetScroll)) {
        eng::log::Error("StartMakeScroll: no scroll " + std::to_string(TargetScroll));
        return;
    }

    AddTo(user.u_scroll.At(TargetScroll), ScrollYield());
    user.u_item.At(0) -= user.ScrollNeedGold;  // the materials were taken when placed
    user.ScrollSave();
    user.ItemSave();

    // The materials are spent: the slots empty without giving anything back.
    ResetScrollMaterial(kEverySlot);
    CloseMakeScroll();

    t.InstantMassageWhite(msg::kScrollWritten);
    t.HoldingsChanged();
    t.TopUI();
    Speak(kLineDone);
    t.SE().CallScrollSound();

    AddTo(user.a_ScrollCount, 1);
    user.AchievementSave();
    t.AchievementCheck();
}

// --- Closing and the slots -----------------------------------------------------------

void ScrollWorkshopPart::CloseMakeScroll()
{
    ui::Show(ScrollMake, false);
    view.ShowButtons(true);
    ui::Show(ScrollChoiceRecipe, true);
    ui::Show(ScrollChoiceMaterial, false);
    ui::Show(ScrollMaterialBox, false);
    ui::Show(ScrollMakeStartButton, false);
    // In memory only: the placed materials were never saved as spent.
    BackScrollMaterial(kEverySlot);
    ResetScrollMaterial(kEverySlot);
}

void ScrollWorkshopPart::BackScrollMaterial(int Number)
{
    UserData& user = User();
    ForSlots(Number, "BackScrollMaterial", [&](std::size_t m) {
        const int item = S_Materials[m];
        // An empty slot holds nothing to give back (0 would otherwise be gold).
        if (item != 0 && user.u_item.ContainsKey(item)) AddTo(user.u_item.At(item), 1);
    });
}

void ScrollWorkshopPart::ResetScrollMaterial(int Number)
{
    ForSlots(Number, "ResetScrollMaterial", [&](std::size_t m) {
        // The icon is destroyed while its reference is still held; clearing the reference first
        // would leave the picture standing in the slot.
        if (eng::SceneObject* icon = S_MainSlotIcon[m].Get()) icon->Destroy();
        S_MainSlotIcon[m] = {};
        S_Materials[m] = 0;
    });
}
