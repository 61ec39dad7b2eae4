// ScrollWorkshopPart: the town's facility 4, the scroll workshop, as a part the
// town controller is composed of. Its keeper writes scrolls: the player picks one
// of the open recipes, places its three materials in three slots (each material
// leaves the holdings when placed and comes back when the slot is emptied), pays
// the fixed gold price and receives three scrolls of that kind, one more for each
// held artifact that adds to the yield. The recipes open with the recipe books
// (artifacts 13 to 18); the workshop itself opens once the player has shown the
// keeper such a book, in a short scene played the first time.
//
// The panel moves through: closed -> recipe list -> materials (the chooser opens
// and closes over them) -> closed, by the close button or by a writing.
//
// The part keeps the workshop's own screen, the chosen scroll and the slots with
// their icons (the town's set-up resets them through Reset); the chooser boxes,
// the keeper's pictures and label are the town's. Timed steps are routines owned
// by the part's object, in seconds of game time.
#pragma once

#include <vector>

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "town/TownServices.h"
#include "engine/Ui.h"
#include "town/TownFacility.h"
#include "ui/BoxRoutes.h"


class UserData;

class ScrollWorkshopPart : public eng::Component, public TownFacility, public MaterialRoutes {
public:
    static constexpr int kSlots = 3;
    static constexpr int kScrolls = 21;
    // The number that means every slot for the give-back and the clearing.
    static constexpr int kEverySlot = 99;
    // The recipe books that open the workshop.
    static constexpr int kFirstBook = 13, kLastBook = 18;
    static constexpr int kBaseYield = 3;
    static constexpr int kNone = 99;  // no scroll chosen

    TownServices town;  // the town this part belongs to, set by the builder

    // --- The writing's state, reset by the town's set-up ----------------------------
    int TargetScroll = kNone;                   // the recipe chosen
    std::vector<eng::ObjectRef> S_MainSlotIcon;  // the picture in each slot
    std::vector<int> S_Materials;                // the item in each slot, 0 empty

    int Number() const override { return facility::kWorkshop; }
    // The town's set-up: empty slots, no recipe chosen.
    void Reset() override;
    // The keeper decides what she offers before the workshop's panel appears.
    void BeforeEnter() override { ScrollMakePermission(); }
    // Leaving closes the workshop, giving back what the slots hold.
    void Leave() override { CloseMakeScroll(); }

    // --- The workshop's screen, set by the builder ---------------------------------
    eng::ObjectRef ScrollMake;                       // the workshop panel
    eng::ObjectRef ScrollChoiceRecipe;               // the recipe list
    std::vector<eng::ObjectRef> ScrollRecipe;        // one recipe button per scroll number
    eng::ObjectRef ScrollChoiceMaterial;             // the material panel
    std::vector<eng::Ref<eng::Label>> ScrollChoiceMaterialText;  // the name under each slot
    std::vector<eng::ObjectRef> S_MainSlotIconParent;            // where each slot's picture stands
    eng::ObjectRef ScrollMaterialBox;                // the material chooser
    eng::ObjectRef ScrollMaterialBoxIconParent;      // the chooser's list of boxes
    eng::ObjectRef ScrollMakeStartButton;
    eng::ObjectRef ScrollMakeButton;                 // the facility's button that opens the workshop
    eng::ObjectRef BookGiveButton;
    eng::ObjectRef Plant4Atention;                   // the keeper's attention mark

    // What the material panel says about the chosen scroll and its price, and the
    // word shown when the chooser has nothing to offer.
    eng::Ref<eng::Label> ChosenScrollName, ChosenScrollInfo, PriceText;
    eng::Ref<eng::Image> ChosenScrollPicture;
    eng::Ref<eng::Image> BookGivePicture;  // the book the player holds, on BookGiveButton
    eng::ObjectRef ScrollMaterialBoxEmpty;

    // Entering the facility: what the keeper offers, by the books held.
    void ScrollMakePermission();
    // Hands the keeper the recipe book and starts the opening scene.
    void BookGive();
    // One line of the opening scene, WaitTime seconds after it started.
    eng::Routine BookIvent(double WaitTime, int Novel);
    // Opens the workshop on the list of open recipes.
    void OpneScrollRecipe();
    // Chooses the recipe of ScrollNumber and turns to its materials.
    void ChoiceMakeScroll(int ScrollNumber);
    // Opens the chooser of slot MaterialNumber, emptying the slot first.
    void OpneScrollMaterialBox(int MaterialNumber);
    // Places one of item ItemNumber in slot MaterialNumber (the chooser's tap).
    void AddScrollMaterial(int ItemNumber, int MaterialNumber) override;
    // Whether a writing may start now; says why on the banner when not.
    bool ScrollMakeValidation();
    // Writes the chosen scroll from the placed materials.
    void StartMakeScroll();
    // Closes the workshop, giving back what the slots hold.
    void CloseMakeScroll();
    // Gives back the item in slot Number, or in every slot for 99.
    void BackScrollMaterial(int Number);
    // Empties slot Number (its picture and its item), or every slot for 99.
    void ResetScrollMaterial(int Number);

    // How many scrolls one writing gives this player.
    int ScrollYield() const;
    // The first recipe book the player holds, or 0 for none.
    int HeldRecipeBook() const;

private:
    const TownServices& Town() const { return town; }
    UserData& User() const;
    void Speak(int line);
    // The recipe item of slot m for scroll s.
    int RecipeItem(int scroll, int slot) const;
    // Runs fn for slot Number, or for every slot when Number is 99; false for any other number.
    template <class Fn>
    bool ForSlots(int Number, const char* what, Fn fn);
};
