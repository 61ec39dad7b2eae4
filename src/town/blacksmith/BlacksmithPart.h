// BlacksmithPart: the blacksmith of facility 2, a part the town's controller is
// composed of. At his forge the player picks a pickaxe kind, puts two ores and a
// wood into the main material slots (and any items into the sub material slots
// that smithing books have opened), pays the forge price and gets a new pickaxe
// whose values are drawn from the materials, scaled by the kind and raised by the
// forging artifacts; the newest pickaxe can be shared as a post. At his repair
// counter a pickaxe's durability is restored point by point, each point with a
// chance, a failed point costing one point of maximum durability for good. He
// also plays two short scenes: meeting the player, and reading the smithing book.
//
// The code reads by counter:
//   Forge.cpp            the forge: kind, material slots, preview, forging, closing
//   BlacksmithStory.cpp  entering the facility, the two scenes, the share post
//   Repair.cpp           the repair counter
//   BlacksmithScreen.cpp the scene builder of the facility's panels
//
// The forge's slots, their pictures and the chosen kind are the blacksmith's own,
// and so is his view (his button group, his pictures and his lines); what the
// whole town shares (the chooser boxes, the pickaxe card, the bottom bar, the
// banner) is the town's and is reached through `town` (TownServices). Placed
// materials live in memory only: a forge saves them, closing gives them back.
#pragma once

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "town/TownServices.h"
#include "engine/Ui.h"
#include "town/TownFacility.h"
#include "ui/BoxRoutes.h"


class UserData;

class BlacksmithPart : public eng::Component, public TownFacility, public MaterialRoutes {
public:
    // The post-intent endpoint of the share post: the host is a setting, the path fixed.
    std::string PostIntentHost = "https://twitter.com";
    static constexpr const char* kPostIntentPath = "/intent/tweet";

    // The value of the chosen kind and of a slot operation's slot that means none
    // chosen, and every slot.
    static constexpr int kNone = 99;
    static constexpr int kSlots = 3;

    TownServices town;

    // --- The forge's state, reset by the town's set-up ------------------------------------
    std::vector<eng::ObjectRef> B_MainSlotIcon, B_SubSlotIcon;  // the picture in each slot
    std::vector<int> B_Materials, B_SubMaterials;               // the item in each slot, 0 empty
    int TargetPickaxe = kNone;                                  // the kind chosen, 0-2
    int RepairTarget = 0;  // the pickaxe the card shows for repairing, told by the card

    int Number() const override { return facility::kBlacksmith; }
    // The town's set-up: empty slots, no kind chosen.
    void Reset() override;
    // Entering: the blacksmith at his corner greets the player or starts a scene.
    void Enter() override;
    // Leaving: the forge and the repair counter close, giving back what they held.
    void Leave() override;

    // --- The forge's panels -----------------------------------------------------------
    eng::ObjectRef BlackSmith;          // the forge panel
    eng::ObjectRef BlackSmithChoice;    // the three kind buttons
    eng::ObjectRef BlackSmithMaterial;  // the material panel with the slots and the preview
    eng::ObjectRef BlackSmithBox;       // the material chooser
    eng::ObjectRef BlackSmithParent;    // where the chooser's boxes are spawned
    eng::ObjectRef BlackSmithBoxHint;   // the chooser's word when nothing fits the slot
    eng::ObjectRef BlackSmithCloseButton, BlackSmithStartButton, BlackSmithTweet;
    eng::Ref<eng::Label> BlackSmithNeedGold;  // the forge price
    eng::Ref<eng::Label> B_Power, B_Need, B_Quality, B_Durable;  // the forge preview
    std::vector<eng::ObjectRef> B_MainSlot, B_SubSlot;  // the slot anchors, three each
    eng::ObjectRef B_MainSlots, B_SubSlots;             // their groups
    std::vector<eng::ObjectRef> B_SubSlotPanel;         // one frame per sub material slot
    eng::ObjectRef SlotGiveButton;  // hands the smithing book over
    eng::ObjectRef Plant2Atention;  // the facility's attention mark
    eng::ObjectRef BlackSmithCharactor;  // his corner of the strip, holding his pictures; shown on entering

    // --- The repair counter ---------------------------------------------------------------
    eng::ObjectRef RepairBox;               // the repair panel
    eng::ObjectRef RepairBoxPickaxeParent;  // where the pickaxe boxes are spawned
    eng::Ref<eng::Label> RepairProbability, RepairNeedGold;

    // --- The forge (Forge.cpp) ----------------------------------------------------------------
    // Opens the forge with fresh counts from the save and a greeting.
    void OpneBlackSmith();
    // Chooses the pickaxe kind 0-2 and opens the material slots.
    void ChoiceBlackSmithPickaxe(int PickaxeNumber);
    // Opens the chooser of main slot MaterialNumber (0-2), giving back what it held.
    void OpneBlackSmithBox(int MaterialNumber);
    // Opens the chooser of sub slot MaterialNumber (0-2): any held item.
    void OpneBlackSmithBoxSub(int MaterialNumber);
    // Puts one piece of item ItemNumber into main slot MaterialNumber.
    void AddMaterial(int ItemNumber, int MaterialNumber) override;
    void AddSubMaterial(int ItemNumber, int MaterialNumber) override;
    // Shows the range each value of the pickaxe can reach with the materials placed.
    void PickaxeStatusMath();
    // Whether a forge may start: all main slots filled, gold enough, a kind chosen.
    bool BlackSmithValidation();
    // Forges the pickaxe, saves it and shows its card.
    void StartBlackSmith();
    // Closes the forge, giving the placed materials back.
    void CloseBlackSmith();
    // Give-back and clearing of slot Number (0-2), or of every slot for 99.
    void BackMaterial(int Number);
    void BackSubMaterial(int Number);
    void ResetMaterial(int Number);
    void ResetSubMaterial(int Number);

    // --- Entering and the scenes (BlacksmithStory.cpp) ------------------------------------------
    // Greets the player, or starts the first-visit scene or the smithing book's.
    void Plant2Permission();
    // The player hands the smithing book over: its scene starts.
    void SubSlotBookGive();
    // One step of the first-visit scene and of the book's scene.
    eng::Routine FirstBlackSmithIvent(double WaitTime, int Novel);
    eng::Routine SubSlotIvent(double WaitTime, int Novel);
    // Opens the share post of the newest pickaxe in the browser.
    void OnClickTwitterButton();
    // The link the share post opens for the newest pickaxe.
    std::string ShareUrl() const;

    // --- The repair counter (Repair.cpp) --------------------------------------------------------
    // Opens the repair list of every pickaxe held.
    void OpneRepairBox();
    // Repairs the pickaxe of the card last opened from the repair list.
    void Repair();
    void CloseRepairBox();
    // The repair chance in percent for the repair artifacts held (RepairRules).
    int RepairChance() const;

private:
    const TownServices& Town() const;
    UserData& User() const;
    // Starts the blacksmith's typewriter for line n.
    void Speak(int n);
    void ClearSlot(std::vector<eng::ObjectRef>& icons, std::vector<int>& slots, int n);
    void GiveBack(std::vector<int>& slots, int n);
    void OpenChooser(int MaterialNumber, bool sub);
    void Place(std::vector<eng::ObjectRef>& icons, std::vector<int>& slots, const std::vector<eng::ObjectRef>& anchors,
               int ItemNumber, int MaterialNumber);
};
