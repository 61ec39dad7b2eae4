// The 72 achievements: each unlocks once and for good when a counter of the
// player's record reaches its mark, a set of artifacts is complete or the gold
// held reaches an amount. The town checks them at fixed moments (its first
// frame, every facility switch and the facilities' own deeds); each new one is
// stored at once and announced by a bar that slides in for two seconds.
#include <string>

#include "player/UserData.h"
#include "town/MainController.h"
#include "ui/Panel.h"
#include "ui/UiKit.h"

namespace {

constexpr int kAchievements = 72;
constexpr double kBarSeconds = 2.0;

// A counter of the record and the mark it must reach.
struct CounterMark {
    int UserData::*counter;
    int mark;
};

// Achievements 0 to 20, in number order.
constexpr CounterMark kDeeds[] = {
    {&UserData::a_DigCount, 10},        {&UserData::a_DigCount, 100},        {&UserData::a_DigCount, 1000},
    {&UserData::a_DigCount, 10000},     {&UserData::a_DigCount, 100000},     {&UserData::a_DigCount, 1000000},
    {&UserData::a_BrackSmithCount, 10}, {&UserData::a_BrackSmithCount, 100}, {&UserData::a_BrackSmithCount, 1000},
    {&UserData::a_Power700, 1},         {&UserData::a_Qualiryt700, 1},       {&UserData::a_Durable700, 1},
    {&UserData::a_RipairCount, 10},     {&UserData::a_RipairCount, 100},     {&UserData::a_RipairCount, 1000},
    {&UserData::a_ScrollCount, 10},     {&UserData::a_ScrollCount, 100},     {&UserData::a_ScrollCount, 1000},
    {&UserData::a_RouletteCount, 10},   {&UserData::a_RouletteCount, 100},   {&UserData::a_RouletteCount, 1000},
};

// Achievements 21 to 56: three per mine, mine 1 first, for 10, 100 and 1000 departures.
constexpr int kFirstDeparture = 21;
int UserData::* const kDepartures[] = {
    &UserData::a_Map0Count, &UserData::a_Map1Count, &UserData::a_Map2Count,  &UserData::a_Map3Count,
    &UserData::a_Map4Count, &UserData::a_Map5Count, &UserData::a_Map6Count,  &UserData::a_Map7Count,
    &UserData::a_Map8Count, &UserData::a_Map9Count, &UserData::a_Map10Count, &UserData::a_Map11Count,
};
constexpr int kDepartureMarks[] = {10, 100, 1000};

// Achievements 57 to 60: facility switches.
constexpr int kFirstMove = 57;
constexpr int kMoveMarks[] = {10, 100, 1000, 10000};

// Achievements 61 to 67: a complete set of artifacts, first to last number.
constexpr int kFirstCollection = 61;
struct ArtifactSet {
    int first;
    int last;
};
constexpr ArtifactSet kCollections[] = {
    {31, 34},  // hammers
    {19, 21},  // pendants
    {22, 24},  // rings
    {25, 27},  // bracelets
    {53, 55},  // fossils
    {35, 45},  // maps
    {13, 18},  // books of magic
};

// Achievement 68: every artifact; 69 to 71: the gold held.
constexpr int kFullCollection = 68;
constexpr int kFirstFortune = 69;
constexpr int kFortuneMarks[] = {10000, 100000, 1000000};

bool Owns(const UserData& user, int artifact)
{
    return user.u_artifact.ContainsKey(artifact) && user.u_artifact[artifact] == 1;
}

}  // namespace

bool MainController::AchievementReached(int n, const UserData& user)
{
    if (n < 0) return false;
    if (n < kFirstDeparture) return user.*kDeeds[n].counter >= kDeeds[n].mark;
    if (n < kFirstMove) {
        const int k = n - kFirstDeparture;
        return user.*kDepartures[k / 3] >= kDepartureMarks[k % 3];
    }
    if (n < kFirstCollection) return user.a_PlantCount >= kMoveMarks[n - kFirstMove];
    if (n < kFullCollection) {
        const ArtifactSet& set = kCollections[n - kFirstCollection];
        for (int a = set.first; a <= set.last; ++a)
            if (!Owns(user, a)) return false;
        return true;
    }
    if (n == kFullCollection) {
        std::size_t owned = 0;
        for (const auto& [artifact, held] : user.u_artifact)
            if (held == 1) ++owned;
        return owned == user.u_artifact.Count();
    }
    if (n < kAchievements) return user.u_item.ContainsKey(0) && user.u_item[0] >= kFortuneMarks[n - kFirstFortune];
    return false;
}

void MainController::AchievementCheck()
{
    UserData& user = *userData;
    for (int n = 0; n < kAchievements; ++n) {
        if (!user.u_achievement.ContainsKey(n) || user.u_achievement[n] != 0) continue;
        if (!AchievementReached(n, user)) continue;
        user.u_achievement.Set(n, 1);
        user.AchievementSave();
        Run(CallAchievementBar(n), "MainController.CallAchievementBar");
    }
}

void MainController::AchievementSet()
{
    int unlocked = 0;
    for (const auto& [n, done] : userData->u_achievement) {
        if (done != 1) continue;
        ++unlocked;
        if (n >= 0 && n < static_cast<int>(Achievements.size())) ui::Show(Achievements[static_cast<std::size_t>(n)], true);
    }
    if (eng::Label* count = AchievementCountText.Get())
        count->text = std::to_string(unlocked) + " / " + std::to_string(kAchievements);
}

eng::Routine MainController::CallAchievementBar(int num)
{
    // 1. The bar slides in with the achievement's name.
    if (Panel* bar = AchievementBar ? AchievementBar->Get<Panel>() : nullptr) bar->SlideIn();
    if (eng::Label* text = AchievementBarText.Get())
        text->text = "実績を解除しました :  " + (AchievementName.ContainsKey(num) ? AchievementName[num] : std::string());
    co_await eng::Wait(kBarSeconds);
    // 2. And out again.
    if (Panel* bar = AchievementBar ? AchievementBar->Get<Panel>() : nullptr) bar->SlideOut();
}
