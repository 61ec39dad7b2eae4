// DigController: the mine scene's controller. It lays out the field of 56 blocks
// for the stage of this visit, takes the strikes (dig points, wear, durability,
// drops, experience), keeps the status panel, the equipped pickaxes, the cards,
// the banner and the tutorial, reads scrolls, and tallies the finds until the
// player finishes the dig and carries them home.
//
// Like every controller it derives from DB and builds its own copy of the tables.
// Its scene references are set by the mine's scene builder (MineScene.cpp). The
// code reads by topic: MineField.cpp (the grid and the reveal rule), Strike.cpp
// (strikes, drops and the result), MineStatus.cpp (status, equipment, cards,
// banner, tutorial) and MineScrolls.cpp (the scroll list and its effects).
#pragma once

#include <array>
#include <vector>

#include "data/DB.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "ui/BoxRoutes.h"
#include "ui/Prefabs.h"

class BlockObj;
class GameSounds;
class ItemInfoPrefab;
class UserData;

class DigController : public DB, public BoxRoutes {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 8;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kEquipSlots = 4;
    static constexpr int kScrolls = 21;

    // Cell states of BlockStatus.
    static constexpr int kOpen = 0;      // no block: broken, or the entrance
    static constexpr int kRevealed = 1;  // a block in colour that can be struck
    static constexpr int kHidden = 2;    // a grey block that cannot be struck yet
    // The cell opened when the field is built: row 0, column 3.
    static constexpr int kEntrance = 3;

    // --- the field -----------------------------------------------------------
    // The stage of this visit, 1-12, set by the town's departure; it outlives scenes.
    static inline int Stage = 0;
    eng::ObjectRef Blocks;                          // the whole field, shaken on a refused strike
    std::array<eng::ObjectRef, kCells> BlockParent; // one slot per position
    std::vector<Prefab> BlockPrefab;                // block templates by kind 0-61
    std::array<eng::Ref<BlockObj>, kCells> Block;   // the block at each position (empty once broken)
    std::array<int, kCells> BlockStatus{};

    // --- strikes, drops and the result ---------------------------------------
    eng::Ref<UserData> userData;
    eng::Ref<Prefabs> prefabs;
    eng::ObjectRef Status;         // the status panel, shaken on a refused strike
    eng::ObjectRef Result;         // the result panel
    eng::Ref<eng::Label> GoldResult;
    eng::ObjectRef GetItemParent;  // where the result boxes go
    eng::ObjectRef FinishButton;
    IntTable GetItem;              // finds of this visit by item id 0-35; 0 is the gold amount
    IntTable GetArtifact;          // artifacts 0-62 found this visit: 1 found
    std::vector<Prefab> DirectionDig;  // strike effects by pickaxe kind

    // --- status, equipment, cards, banner, tutorial --------------------------
    eng::ObjectRef Massage;  // the banner, with its SystemMassage
    int EquipmentPicaxeID = 0;
    std::array<eng::ObjectRef, kEquipSlots> EqipmentTub;  // the equip-slot tabs, each with a Panel
    eng::ObjectRef PicaxeInfo;  // the pickaxe card
    eng::Ref<eng::Label> PIP, PIN, PIQ, PID, InfoName;
    eng::ObjectRef EquipmentPikaxe;      // holder of the striking pickaxe's icon
    eng::ObjectRef EquipmentPikaxeIcon;
    eng::ObjectRef EquipmentText;        // the marker on the striking slot's tab
    eng::ObjectRef IconParent;           // holder of the card's icon
    eng::ObjectRef EqipmentInfoIcon;
    eng::Ref<eng::Label> Point, Power, Need, Quality, Durable, LevelText;
    eng::Ref<eng::Slider> EXPSlider;
    eng::Ref<eng::Label> LvPointText, LvPowerText, LvQualityText;
    int Add_Need = 0;  // shown with the need; nothing sets it
    int Add_Power = 0;
    int Add_Quality = 0;
    int ScrollEffectCount = 0;  // strikes left of the active scroll effect; 0 none
    int ScrollEffectKind = 0;   // scroll_effect::kNone, kPower, kNoWear or kQuality
    int Level_Power = 0;
    int Level_Quality = 0;
    eng::ObjectRef ItemInfo;      // the open information card (hides DB::ItemInfo, the descriptions)
    eng::ObjectRef ItemInfoIcon;
    eng::ObjectRef ItemInfoParent;
    eng::ObjectRef TutorialPanel;
    eng::ObjectRef ScrollButton;

    // --- scrolls ---------------------------------------------------------------
    int ChoiceScroll = 0;
    std::vector<eng::ObjectRef> BoxScroll;  // the boxes of the open list, by scroll number
    eng::ObjectRef ScrollBox;
    eng::ObjectRef BoxScrollParent;
    eng::ObjectRef UseScrollButton;
    eng::ObjectRef Guard;

    // --- our screen's own parts ------------------------------------------------
    eng::ObjectRef EquipmentOpenButton;   // opens the tabs; swapped with the close button
    eng::ObjectRef EquipmentCloseButton;
    eng::ObjectRef ScrollInfoParent;      // where the scroll card sits in the list
    eng::ObjectRef ScrollEmptyNote;       // "no scrolls held"
    eng::ObjectRef ResultEmptyNote;       // "nothing found", or "nothing but gold"
    static constexpr const char* kNothingFound = "今回は何も見つかりませんでした。";
    static constexpr const char* kOnlyGoldFound = "金貨のほかには何も見つかりませんでした。";

    // Creation: the tables and the tally maps.
    void Awake() override;
    // First frame: pickaxes and dig points, the field, the level bonuses, the status, the tutorial.
    void Start() override;

    // --- the field (MineField.cpp) ---------------------------------------------
    // Lays out the field of a stage: 56 draws of the stage lottery, the entrance, the reveal.
    void InstantBlock(int Stage);
    // Opens a cell and removes its block.
    void DestroyBlock(int Position);
    // One pass that reveals every hidden cell touching an open one.
    void BlockJudg();
    // Records column and row on every block still standing.
    void InstantBlockxy();
    // Removes every block and opens every cell.
    void DestroyAllBlock();

    // --- strikes and the result (Strike.cpp) -----------------------------------
    // The strike on a block, from the block's tap.
    void BlockButton(int BlockKind, int BlockPosition);
    // What a broken block yields: an item, gold, an artifact or nothing.
    void ItemDrop(int BlockNumber, int Position);
    // The striking pickaxe's effect in the cell.
    void Direction_Dig(int BlockPosition);
    // Shows the result and adds the finds to the record; once.
    void Finish();
    // Back to the town.
    void BackMain();
    // The strike power and the effective quality the next strike uses.
    int StrikePower() const;
    int StrikeQuality() const;

    // --- status, equipment, cards (MineStatus.cpp) -----------------------------
    void SetPickaxe();
    // Refreshes every label of the status panel.
    void StatusText();
    // Opens (true) or closes (false) the row of equip tabs.
    void OpneEquipment(bool Flag);
    // Makes the pickaxe of an equip slot the striking one.
    void EquipmentPickaxe(int Numebr);
    // Shows the card of the pickaxe in an equip slot.
    void EquipmentInfo(int Numebr);
    // Hides the pickaxe card.
    void ClosePicaxeInfo();
    // Shows a message of MassageList in the banner, in red.
    void InstantMassage(int Number);
    void ItemInfoInstant(int Number) override;
    void ArtifactInfoInstant(int Number) override;
    void TutorialButton();
    void TutorialFalse();

    // --- scrolls (MineScrolls.cpp) ----------------------------------------------
    void OpneScroll();
    void OpneScrollInfo(int Number) override;
    // Builds the scroll card of the list.
    void ScrollInfoInstant(int Number) override;
    // Reads the chosen scroll, unless an effect is still active.
    void UseScroll();
    void UseScroll_0();
    void UseScroll_1();
    void UseScroll_2();
    void UseScroll_3();
    void UseScroll_4();
    void UseScroll_5();
    void UseScroll_6();
    void UseScroll_7();
    void UseScroll_8();
    void UseScroll_9();
    void UseScroll_10();
    void UseScroll_11();
    void UseScroll_12();
    void UseScroll_13();
    void UseScroll_14();
    void UseScroll_15();
    void UseScroll_16();
    void UseScroll_17();
    void UseScroll_18();
    void UseScroll_19();
    void UseScroll_20();
    void CloseScroll();
    void BoxScrollInstant();
    void BoxScrollDestroy();
    // One countdown step of the active effect, as every paid strike takes.
    void ScrollEffectCheck();

    // The scene's sound-effect player (a silent one while the scene has none).
    GameSounds& SE() const;

private:
    // The field.
    bool BlockSearch(int position) const;
    void Tint(int position, eng::Color color);

    // Strikes.
    void DicGetItem();
    void DicGetArtifact();
    void RefuseStrike(int message);
    void ShakeFromRest(const eng::ObjectRef& panel, eng::Vec2 rest);
    eng::SceneObject* Slot(int position) const;
    void ShowArtifactFind(int artifact, int position);

    // Status.
    void LevelStatusSet();
    void Tutorial();
    // Removes the open information card, if any, and spawns a new one into parent.
    ItemInfoPrefab* NewCard(eng::SceneObject& parent);

    // Scrolls.
    void ApplyScroll(int number);

    bool committed_ = false;  // Finish has added the finds to the record
    eng::Vec2 statusRest_{}, blocksRest_{};
};
