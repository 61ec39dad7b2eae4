#include "player/UserData.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "data/ArtifactEffects.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/Amount.h"
#include "player/TimeData.h"

namespace {

// The achievement counters in the order they are saved, each under its own name.
using Counter = std::pair<const char*, int UserData::*>;
constexpr std::array<Counter, 30> kCounters{{
    {"a_DigCount", &UserData::a_DigCount},
    {"a_BrackSmithCount", &UserData::a_BrackSmithCount},
    {"a_Power700", &UserData::a_Power700},
    {"a_Qualiryt700", &UserData::a_Qualiryt700},
    {"a_Durable700", &UserData::a_Durable700},
    {"a_RipairCount", &UserData::a_RipairCount},
    {"a_ScrollCount", &UserData::a_ScrollCount},
    {"a_RouletteCount", &UserData::a_RouletteCount},
    {"a_Map0Count", &UserData::a_Map0Count},
    {"a_Map1Count", &UserData::a_Map1Count},
    {"a_Map2Count", &UserData::a_Map2Count},
    {"a_Map3Count", &UserData::a_Map3Count},
    {"a_Map4Count", &UserData::a_Map4Count},
    {"a_Map5Count", &UserData::a_Map5Count},
    {"a_Map6Count", &UserData::a_Map6Count},
    {"a_Map7Count", &UserData::a_Map7Count},
    {"a_Map8Count", &UserData::a_Map8Count},
    {"a_Map9Count", &UserData::a_Map9Count},
    {"a_Map10Count", &UserData::a_Map10Count},
    {"a_Map11Count", &UserData::a_Map11Count},
    {"a_PlantCount", &UserData::a_PlantCount},
    {"a_Hammer", &UserData::a_Hammer},
    {"a_Pendant", &UserData::a_Pendant},
    {"a_Ring", &UserData::a_Ring},
    {"a_Bracelet", &UserData::a_Bracelet},
    {"a_Fossil", &UserData::a_Fossil},
    {"a_Map", &UserData::a_Map},
    {"a_Book", &UserData::a_Book},
    {"a_Full", &UserData::a_Full},
    {"a_Gold", &UserData::a_Gold},
}};

// The artifact effect that opens each scroll recipe 0-20.
constexpr int kBlue = effect::kRecipeBlue, kYellow = effect::kRecipeYellow, kGreen = effect::kRecipeGreen,
              kRed = effect::kRecipeRed, kPurple = effect::kRecipePurple, kGoldBook = effect::kRecipeGold;
constexpr std::array<int, 21> kRecipeEffect{
    kBlue,   kBlue,   kBlue,     kBlue,    // recipes 0-3
    kGreen,  kGreen,  kGreen,    kGreen,   // recipes 4-7
    kPurple, kPurple, kPurple,   kPurple,  // recipes 8-11
    kYellow, kRed,    kGoldBook,           // recipes 12-14
    kYellow, kRed,    kGoldBook,           // recipes 15-17
    kYellow, kRed,    kGoldBook,           // recipes 18-20
};
constexpr int kTopLevel = 99;        // the level table ends at key 100
// Counts, counters, experience and the three prices: any value from 0 to the int's
// top is one the game may have written, so it loads as it is; only a negative one,
// which no play makes, is corrected.
constexpr int kAmountMax = kMostAmount;
constexpr int kRewardsAll = 7;       // artifact-collection rewards there are
constexpr int kRewardCleared = 99;   // u_artifact_reward once the ending has run

// u_artifact_reward is 0 to 7, or 99 once the game is cleared; the title and the guild
// read anything above 7 as cleared, so such a value stays cleared.
int NearestReward(int v)
{
    if (v <= kRewardsAll) return std::max(v, 0);
    return kRewardCleared;
}

IntTable ZeroMap(int from, int to)
{
    IntTable map;
    for (int k = from; k <= to; ++k) map.Add(k, 0);
    return map;
}

}  // namespace

void UserData::Awake()
{
    DicSetUp();
    Dicu_item();
    Dicu_scroll();
    Dicu_artifact();
    Dicu_scroll_recipe();
    DicMapPermit();
    DicAchievement();
    ArtifactLoad();  // the derived fields depend on the artifacts held
    SetuptDataLoad();
    DicUserPickaxesSetUp();  // needs upc and upce
    PickaxeLoad();
    BlackSmithLoad();
    ItemLoad();
    ScrollLoad();
    EXPLoad();
    GuildLoad();
    FlagLoad();
    AchievementLoad();
    UpdateDataLoad();
}

void UserData::Start() { FirstAwake(); }

// --- Map builders -----------------------------------------------------------

void UserData::Dicu_item() { u_item = ZeroMap(0, 35); }
void UserData::Dicu_scroll() { u_scroll = ZeroMap(0, 20); }
void UserData::Dicu_artifact() { u_artifact = ZeroMap(0, 62); }
// SetuptDataLoad fills in recipes 4-20.
void UserData::Dicu_scroll_recipe() { u_scroll_recipe = ZeroMap(0, 3); }

void UserData::DicMapPermit()
{
    MapPermit = ZeroMap(0, 11);
    MapPermit.Set(0, 1);  // the first mine is always open
}

void UserData::DicAchievement() { u_achievement = ZeroMap(0, 71); }

// --- Store helpers ----------------------------------------------------------

int UserData::Checked(const std::string& key, int lo, int hi) const
{
    const int stored = GetEngine().Prefs().GetInt(key);
    const int value = std::clamp(stored, lo, hi);
    if (value != stored) ReportCorrection(key, stored, value);
    return value;
}

void UserData::ReportCorrection(const std::string& key, int stored, int value)
{
    eng::log::Error("UserData: the save holds " + std::to_string(stored) + " under \"" + key +
                    "\", which the game never makes; it reads as " + std::to_string(value));
}

void UserData::LoadMap(IntTable& map, const std::string& prefix, int lo, int hi)
{
    for (int i = 0; i < static_cast<int>(map.Count()); ++i) map.Set(i, Checked(prefix + std::to_string(i), lo, hi));
}

void UserData::SaveMap(const IntTable& map, const std::string& prefix)
{
    auto& prefs = GetEngine().Prefs();
    for (const auto& [key, value] : map) prefs.SetInt(prefix + std::to_string(key), value);
}

// --- Save operations --------------------------------------------------------

void UserData::ItemSave()
{
    auto& prefs = GetEngine().Prefs();
    SaveMap(u_item, "u_item_");
    prefs.SetInt("u_ticket", u_ticket);
    prefs.SetInt("u_minigame_ticket", u_minigame_ticket);
    prefs.Flush();
    ItemLoad();
}

void UserData::ScrollSave()
{
    auto& prefs = GetEngine().Prefs();
    prefs.SetInt("ScrollNeedGold", ScrollNeedGold);
    prefs.SetInt("FirstScrollMake", FirstScrollMake);
    SaveMap(u_scroll, "u_scroll_");
    prefs.Flush();
    ScrollLoad();
}

void UserData::ArtifactSave()
{
    auto& prefs = GetEngine().Prefs();
    SaveMap(u_artifact, "u_artifact_");
    prefs.SetInt("u_artifact_reward", u_artifact_reward);
    prefs.Flush();
    ArtifactLoad();
}

// Saved after every drop in the mine; it reaches the disk with the next flush,
// at the latest when the pickaxes are saved after the strike.
void UserData::EXPSave() { GetEngine().Prefs().SetInt("u_EXP", u_EXP); }

void UserData::RepaireStatusSave()
{
    auto& prefs = GetEngine().Prefs();
    prefs.SetInt("RepairNeedGold", RepairNeedGold);
    prefs.Flush();
}

void UserData::BlackSmithSave()
{
    auto& prefs = GetEngine().Prefs();
    prefs.SetInt("BlackSmithNeedGold", BlackSmithNeedGold);
    prefs.SetInt("FirstSubSlot", FirstSubSlot);
    prefs.SetInt("FirstPlant2", FirstPlant2);
    prefs.Flush();
}

void UserData::GuildSave()
{
    auto& prefs = GetEngine().Prefs();
    prefs.SetInt("FirstPlant1", FirstPlant1);
    prefs.Flush();
    GuildLoad();
}

void UserData::FlagSave()
{
    auto& prefs = GetEngine().Prefs();
    prefs.SetInt("FirstPlant5", FirstPlant5);
    prefs.SetInt("FirstAwakeMain", FirstAwakeMain);
    prefs.Flush();
}

void UserData::AchievementSave()
{
    auto& prefs = GetEngine().Prefs();
    for (const auto& [name, field] : kCounters) prefs.SetInt(name, this->*field);
    SaveMap(u_achievement, "u_achievement_");
    prefs.Flush();
}

void UserData::UpdateDataSave() { GetEngine().Prefs().SetInt("u_update_time", u_update_time); }

// --- Load operations --------------------------------------------------------

void UserData::ItemLoad()
{
    LoadMap(u_item, "u_item_", 0, kAmountMax);
    u_ticket = Checked("u_ticket", 0, kAmountMax);
    u_minigame_ticket = Checked("u_minigame_ticket", 0, kAmountMax);
}

void UserData::ScrollLoad()
{
    ScrollNeedGold = Checked("ScrollNeedGold", 0, kAmountMax);
    FirstScrollMake = Checked("FirstScrollMake", 0, 1);
    LoadMap(u_scroll, "u_scroll_", 0, kAmountMax);
}

void UserData::ArtifactLoad()
{
    // An artifact is held when its value is exactly 1; any other value reads as not held.
    for (int n = 0; n < static_cast<int>(u_artifact.Count()); ++n) {
        const std::string key = "u_artifact_" + std::to_string(n);
        const int stored = GetEngine().Prefs().GetInt(key);
        u_artifact.Set(n, stored == 1 ? 1 : 0);
        if (stored != 1 && stored != 0) ReportCorrection(key, stored, 0);
    }
    const int reward = GetEngine().Prefs().GetInt("u_artifact_reward");
    u_artifact_reward = NearestReward(reward);
    if (u_artifact_reward != reward) ReportCorrection("u_artifact_reward", reward, u_artifact_reward);
}

void UserData::EXPLoad() { u_EXP = Checked("u_EXP", 0, kAmountMax); }

void UserData::RepaireStatusLoad() { RepairNeedGold = Checked("RepairNeedGold", 0, kAmountMax); }

void UserData::BlackSmithLoad()
{
    BlackSmithNeedGold = Checked("BlackSmithNeedGold", 0, kAmountMax);
    FirstSubSlot = Checked("FirstSubSlot", 0, 1);
    FirstPlant2 = Checked("FirstPlant2", 0, 1);
}

void UserData::GuildLoad() { FirstPlant1 = Checked("FirstPlant1", 0, 1); }

void UserData::FlagLoad()
{
    FirstPlant5 = Checked("FirstPlant5", 0, 1);
    FirstAwakeMain = Checked("FirstAwakeMain", 0, 1);
}

void UserData::AchievementLoad()
{
    for (const auto& [name, field] : kCounters) this->*field = Checked(name, 0, kAmountMax);
    LoadMap(u_achievement, "u_achievement_", 0, 1);
}

void UserData::UpdateDataLoad() { u_update_time = Checked("u_update_time", 0, kAmountMax); }

// --- Derived fields ---------------------------------------------------------

// The record is created with 0 in upce, DigPointMax and BlackSmithSlotCount, and
// this runs once at creation, so the additions below give the artifacts' values.
void UserData::SetuptDataLoad()
{
    upc = CheckedPickaxeCount();
    upce = upce + ArtifactEffectCount(effect::kExtraSlot) + 1;
    DigPointMax = DigPointMax + 100 * ArtifactEffectCount(effect::kDigPoints100) + 200 * ArtifactEffectCount(effect::kDigPoints200) +
                  400 * ArtifactEffectCount(effect::kDigPoints400) + 600;
    BlackSmithSlotCount = BlackSmithSlotCount + ArtifactEffectCount(effect::kSubMaterials);
    for (int k = 1; k <= 11; ++k) MapPermit.Set(k, ArtifactEffectCount(effect::MapOf(k)));
    for (int k = 0; k < static_cast<int>(kRecipeEffect.size()); ++k)
        u_scroll_recipe.Set(k, ArtifactEffectCount(kRecipeEffect[static_cast<std::size_t>(k)]));
}

int UserData::ArtifactEffectCount(int EffectNumber)
{
    int count = 0;
    for (int k = 0; k < static_cast<int>(ArtifactEffect.Count()); ++k)
        if (ArtifactEffect[k] == EffectNumber && u_artifact[k] == 1) ++count;
    return count;
}

// Level L covers the totals above LevelEXP[L] up to LevelEXP[L + 1]. The table
// stops at 300000; experience goes on growing beyond it, at the top level.
int UserData::u_Level()
{
    int level = 0;
    while (level < kTopLevel && LevelEXP[level + 1] < u_EXP) ++level;
    return level;
}

// --- First start ------------------------------------------------------------

void UserData::FirstAwake()
{
    auto& prefs = GetEngine().Prefs();
    if (prefs.GetInt("FirstAwakeFlag") == 0) {
        u_ticket = 300;
        u_item.Set(0, 9000);  // gold
        u_minigame_ticket = 3;
        ItemSave();

        upc = upc + 1;
        DicUserPickaxesSetUp();
        PickaxeSave();
        // The starting pickaxe, equipped in the first slot.
        upe.Set(0, 0);
        upp.Set(0, 3);
        upq.Set(0, 150);
        upn.Set(0, 30);
        upd.Set(0, 30);
        upmd.Set(0, 30);
        upk.Set(0, 0);
        PickaxeSave();

        ScrollNeedGold = 1000;
        ScrollSave();

        RepairNeedGold = 50;
        BlackSmithNeedGold = 300;
        RepaireStatusSave();
        BlackSmithSave();

        if (TimeData* time = Find<TimeData>()) {
            time->FirstSetUp();
        } else {
            // The supplies then read as never taken, which opens them all the same.
            eng::log::Error("UserData: first start in scene \"" + GetScene().Name() +
                            "\" without a TimeData; the start date stays unwritten");
        }

        if (FirstSettingHook) {
            FirstSettingHook();
        } else {
            prefs.SetFloat("SE", 1.0f);
            prefs.SetFloat("BGM", 0.5f);
            prefs.Flush();
        }
    }
    prefs.SetInt("FirstAwakeFlag", 1);
    prefs.Flush();
}
