// The achievements: their conditions, the check that unlocks and stores them once
// and for good, the bar that names the newest, and the list of unlocked ones.
#include <gtest/gtest.h>

#include "TownFixture.h"

namespace {

// A record as the town holds it, with nothing earned.
struct Record {
    TownFixture f;
    UserData& user = *f.user;
};

TEST(TownAchievements, ConditionsHoldAtTheirMarksAndNotBelow)
{
    struct Case {
        int n;
        std::function<void(UserData&, int)> set;  // sets the counter to a value
        int mark;
    } cases[] = {
        {0, [](UserData& u, int v) { u.a_DigCount = v; }, 10},
        {5, [](UserData& u, int v) { u.a_DigCount = v; }, 1000000},
        {9, [](UserData& u, int v) { u.a_Power700 = v; }, 1},
        {14, [](UserData& u, int v) { u.a_RipairCount = v; }, 1000},
        {21, [](UserData& u, int v) { u.a_Map0Count = v; }, 10},
        {53, [](UserData& u, int v) { u.a_Map10Count = v; }, 1000},
        {56, [](UserData& u, int v) { u.a_Map11Count = v; }, 1000},
        {60, [](UserData& u, int v) { u.a_PlantCount = v; }, 10000},
        {69, [](UserData& u, int v) { u.u_item.Set(0, v); }, 10000},
        {71, [](UserData& u, int v) { u.u_item.Set(0, v); }, 1000000},
    };
    Record r;
    for (const Case& c : cases) {
        c.set(r.user, c.mark - 1);
        EXPECT_FALSE(MainController::AchievementReached(c.n, r.user)) << c.n;
        c.set(r.user, c.mark);
        EXPECT_TRUE(MainController::AchievementReached(c.n, r.user)) << c.n;
        c.set(r.user, 0);
    }
}

TEST(TownAchievements, ACollectionNeedsEveryPieceOfItsSet)
{
    Record r;
    for (int a : {52, 53, 54}) r.user.u_artifact.Set(a, 1);
    EXPECT_FALSE(MainController::AchievementReached(65, r.user));  // fossils 53-55
    r.user.u_artifact.Set(55, 1);
    EXPECT_TRUE(MainController::AchievementReached(65, r.user));
    r.user.u_artifact.Set(55, 2);  // only 1 counts as held
    EXPECT_FALSE(MainController::AchievementReached(65, r.user));

    for (int a = 0; a <= 62; ++a) r.user.u_artifact.Set(a, 1);
    EXPECT_TRUE(MainController::AchievementReached(68, r.user));
    r.user.u_artifact.Set(0, 0);
    EXPECT_FALSE(MainController::AchievementReached(68, r.user));
}

TEST(TownAchievements, OneCheckUnlocksEveryNewOneAndTheBarNamesTheLast)
{
    Record r;
    r.user.a_DigCount = 100;   // 0 and 1
    r.user.a_Map0Count = 10;   // 21
    r.f.town->AchievementCheck();
    for (int n : {0, 1, 21}) {
        EXPECT_EQ(r.user.u_achievement[n], 1) << n;
        EXPECT_EQ(r.f.prefs.GetInt("u_achievement_" + std::to_string(n)), 1) << n;
    }
    EXPECT_EQ(r.user.u_achievement[2], 0);
    EXPECT_EQ(r.f.Text(r.f.town->AchievementBarText), "実績を解除しました :  平原ビギナー");
}

TEST(TownAchievements, AnUnlockedAchievementStaysWhenItsConditionLapses)
{
    auto save = SettledSave();
    save["u_item_0"] = 10000;
    TownFixture f(save);  // the first frame checks
    EXPECT_EQ(f.prefs.GetInt("u_achievement_69"), 1);
    f.user->u_item.Set(0, 50);
    f.town->AchievementCheck();
    EXPECT_EQ(f.user->u_achievement[69], 1);
}

TEST(TownAchievements, TheListShowsTheUnlockedOnesAndCountsThem)
{
    auto save = SettledSave();
    save["u_achievement_3"] = 1;
    save["u_achievement_57"] = 1;
    TownFixture f(save);
    f.Object("AchievementList")->SetActive(true);
    f.town->AchievementSet();
    f.Frame();
    EXPECT_EQ(f.town->Achievements[3]->ActiveSelf(), true);
    EXPECT_EQ(f.town->Achievements[57]->ActiveSelf(), true);
    EXPECT_EQ(f.town->Achievements[4]->ActiveSelf(), false);
    EXPECT_EQ(f.Text(f.town->AchievementCountText), "2 / 72");
    // The shown entries stack from the top of the list, without gaps for locked ones.
    EXPECT_LT(f.town->Achievements[3]->LocalPosition().y, f.town->Achievements[57]->LocalPosition().y);
    EXPECT_LT(f.town->Achievements[57]->LocalPosition().y, 200.f);
}

}  // namespace
