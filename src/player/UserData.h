// UserData: the player record. Currencies, item, scroll and artifact holdings,
// the pickaxes, story flags, achievement counters and the three prices, each
// scene holding one. Nothing of it survives a scene change in memory: creation
// reloads the whole record from the save store, and every operation that changes
// it calls the save operation of the group it changed, which writes the group and
// flushes. Like every controller it derives from DB, so it carries its own copy
// of the static tables.
//
// The pickaxe inventory (the up* columns, upc, upe and their operations) is in
// UserPickaxes.cpp; the rest of the record in UserData.cpp.
#pragma once

#include <functional>
#include <string>

#include "data/DB.h"
#include "engine/IntMap.h"
#include "player/PickaxeColumn.h"

class UserData : public DB {
public:
    // The record's fields, in declaration order.
    int u_ticket = 0;           // mine tickets (ランタン), paid to enter a mine
    int u_minigame_ticket = 0;  // mini-game tickets
    int DigPoint = 0;           // dig points left in the current dig; set only by the mine
    int DigPointMax = 0;        // base dig-point maximum (derived from artifacts)
    int u_EXP = 0;              // experience total; see u_Level()
    IntTable u_item;            // item id 0-35 -> count held; id 0 is gold

    // The pickaxe columns, keyed by pickaxe number 0 to upc - 1; each remembers the
    // numbers changed since the last save, which is all PickaxeSave writes.
    PickaxeColumn upp;   // power (掘力)
    PickaxeColumn upq;   // quality (品質)
    PickaxeColumn upn;   // dig points needed per strike (消費)
    PickaxeColumn upd;   // durability left (耐久)
    PickaxeColumn upmd;  // maximum durability
    PickaxeColumn upk;   // kind: 0 pickaxe, 1 hammer, 2 shovel
    int upc = 0;    // number of pickaxes held
    IntTable upe;   // equip slot 0 to upce - 1 -> pickaxe number; never empty
    int upce = 0;   // number of equip slots (derived from artifacts)

    IntTable u_scroll;         // scroll number 0-20 -> count held
    IntTable u_scroll_recipe;  // scroll number 0-20 -> 1 when its recipe is open (derived)
    int ScrollNeedGold = 0;
    int FirstScrollMake = 0;
    int FirstSubSlot = 0;
    int FirstPlant1 = 0;
    int FirstPlant2 = 0;
    int FirstPlant5 = 0;
    int FirstAwakeMain = 0;
    IntTable MapPermit;  // map index 0-11 -> 1 when that mine is open (derived)
    int RepairNeedGold = 0;       // read 0 until RepaireStatusLoad() runs
    int BlackSmithSlotCount = 0;  // extra material slots at the blacksmith (derived)
    int BlackSmithNeedGold = 0;
    IntTable u_artifact;          // artifact 0-62 -> 1 when held
    int u_artifact_reward = 0;    // collection rewards received 0-7; 99 once the game is cleared
    IntTable u_achievement;       // achievement 0-71 -> 1 once earned

    // Achievement counters, each saved under its own name.
    int a_DigCount = 0;
    int a_BrackSmithCount = 0;
    int a_Power700 = 0;
    int a_Qualiryt700 = 0;
    int a_Durable700 = 0;
    int a_RipairCount = 0;
    int a_ScrollCount = 0;
    int a_RouletteCount = 0;
    int a_Map0Count = 0;
    int a_Map1Count = 0;
    int a_Map2Count = 0;
    int a_Map3Count = 0;
    int a_Map4Count = 0;
    int a_Map5Count = 0;
    int a_Map6Count = 0;
    int a_Map7Count = 0;
    int a_Map8Count = 0;
    int a_Map9Count = 0;
    int a_Map10Count = 0;
    int a_Map11Count = 0;
    int a_PlantCount = 0;
    // Reserved: loaded and saved with the others, never changed.
    int a_Hammer = 0;
    int a_Pendant = 0;
    int a_Ring = 0;
    int a_Bracelet = 0;
    int a_Fossil = 0;
    int a_Map = 0;
    int a_Book = 0;
    int a_Full = 0;
    int a_Gold = 0;

    int u_update_time = 0;  // the update number whose notice was last shown
    int m_update_time = 0;  // this build's update number, set by the scene; never saved

    // Writes the default volumes on a fresh install. The title sets it to its volume
    // panel's FirstSettting; when no scene sets it, first start writes the two volume
    // keys itself so that a new game is never left silent.
    std::function<void()> FirstSettingHook;

    // Creation: tables, the record's maps, then the whole record from the store.
    void Awake() override;
    // First frame: first start on a fresh install.
    void Start() override;

    // Save operations: write the whole group; all but EXPSave and UpdateDataSave flush.
    void ItemSave();
    void ScrollSave();
    void ArtifactSave();
    void EXPSave();
    void RepaireStatusSave();
    void BlackSmithSave();
    void GuildSave();
    void FlagSave();
    void AchievementSave();
    void UpdateDataSave();

    // Load operations: set the group's fields from the store (0 for a missing key).
    void ItemLoad();
    void ScrollLoad();
    void ArtifactLoad();
    void EXPLoad();
    void RepaireStatusLoad();
    void BlackSmithLoad();
    void GuildLoad();
    void FlagLoad();
    void AchievementLoad();
    void UpdateDataLoad();

    // Reads the pickaxe count and works out the fields the held artifacts give.
    void SetuptDataLoad();
    // The level 0-99 of the experience total.
    int u_Level();
    // How many held artifacts carry this effect number.
    int ArtifactEffectCount(int EffectNumber);

    // Map builders: each replaces its map with a fresh one holding its key range.
    void Dicu_item();
    void Dicu_scroll();
    void Dicu_artifact();
    void Dicu_scroll_recipe();
    void DicMapPermit();
    void DicAchievement();

    // First-start set-up: starting holdings, first pickaxe, prices, clock stamps and
    // volumes when the store has never been started; then marks it started.
    void FirstAwake();

    // The pickaxe inventory.
    // Replaces the six columns with keys 0 to upc - 1 and the slots with 0 to upce - 1, all 0.
    void DicUserPickaxesSetUp();
    // Reads the count, every pickaxe the save holds and every slot. The pickaxes are
    // read again only when the save's pickaxe keys may differ from the columns: the
    // columns or the count changed since they last matched the save, or someone wrote
    // a pickaxe key since (a reset, an import); the slots are always read.
    void PickaxeLoad();
    // Writes the count, every pickaxe changed since the record last matched the save
    // (all of them after DicUserPickaxesSetUp) and every slot, flushes, then reads back
    // what it wrote. The pickaxes left alone already read as the save holds them.
    void PickaxeSave();
    // Removes a pickaxe that no slot names; the pickaxes above it move down one number.
    void DestroyPickaxe(int Number);
    // The most pickaxes the forge and the supply add to: a record of this many takes
    // about 300 MiB and a few seconds to load, which a phone's browser still holds.
    // A save holding more still loads them all; only adding stops.
    static constexpr int kMostPickaxes = 200000;
    // Whether one more pickaxe may be added.
    bool HasRoomForPickaxe() const { return upc < kMostPickaxes; }
    // Adds a pickaxe of kind `kind` with these values, at full durability, in
    // memory (PickaxeSave stores it), and returns its number.
    int AddPickaxe(int power, int quality, int need, int durability, int kind);

private:
    // Loads a map by walking its keys 0, 1, ... while below its count.
    // Reads a map's keys, each brought within lo to hi (see Checked).
    void LoadMap(IntTable& map, const std::string& prefix, int lo, int hi);
    // A stored value within what the game itself can produce: one outside (a negative
    // count, a flag other than 0 and 1) is brought to the nearest valid value and logged
    // with its key; the corrected value reaches the file with the next ordinary save of
    // its group.
    int Checked(const std::string& key, int lo, int hi) const;
    static void ReportCorrection(const std::string& key, int stored, int value);
    // "upc_", at most the pickaxes the save really holds, and at least the first
    // pickaxe once the first start has given it.
    int CheckedPickaxeCount() const;
    // Reads pickaxe n's six values from the save into the columns.
    void LoadPickaxe(int n);
    // Reads the equip slots; a slot naming no pickaxe goes back to pickaxe 0.
    void LoadSlots();
    void SaveMap(const IntTable& map, const std::string& prefix);
    // Notes that the columns and the count now match the save's pickaxe keys.
    void MarkPickaxesAsStored();
    // Whether no one wrote a pickaxe key since they last matched.
    bool PickaxeKeysUntouched() const;
    // Whether they still match (see PickaxeLoad).
    bool PickaxesAsStored() const;
    // At the last match: the save, its count of writes under the pickaxe keys, the
    // count of pickaxes and whether the first start had given the first pickaxe.
    struct PickaxesMatch {
        unsigned long long store = 0;  // the store's Serial; 0: no match yet
        unsigned long long writes = 0;
        int count = 0;
        bool firstPickaxeGiven = false;
    };
    PickaxesMatch pickaxesMatch_;
};
