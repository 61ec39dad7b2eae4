// The status panel and the equipped pickaxes: switching the striking pickaxe
// through its tab, the row of tabs, the pickaxe card, and the level bonuses that
// stay as they were when the dig began.
#include <gtest/gtest.h>

#include "MineFixture.h"
#include "engine/Ui.h"
#include "ui/Panel.h"

namespace {

constexpr int kExtraSlotArtifact = 10;  // 冒険バッグ: one more equip slot

// Two pickaxes in two slots: a pickaxe (kind 0) striking, a hammer (kind 1) in
// slot 1, and experience at the very top of level 9.
std::map<std::string, int> TwoSlots(int exp)
{
    return {{"FirstAwakeFlag", 1}, {"upc_", 2},
            {"upp_0", 3},  {"upq_0", 150}, {"upn_0", 30}, {"upd_0", 30}, {"upmd_0", 30}, {"upk_0", 0},
            {"upp_1", 40}, {"upq_1", 20},  {"upn_1", 10}, {"upd_1", 12}, {"upmd_1", 50}, {"upk_1", 1},
            {"upe_0", 0},  {"upe_1", 1},   {"u_artifact_" + std::to_string(kExtraSlotArtifact), 1},
            {"u_EXP", exp}};
}

class MineStatus : public ::testing::Test {
protected:
    // Level 9 ends at LevelEXP[10]: one more point of experience makes level 10.
    MineFixture m{1, TwoSlots(1110)};
    DigController& dig = *m.dig;
    UserData& user = *m.user;

    eng::SceneObject& Tab(int s) { return *dig.EqipmentTub[static_cast<std::size_t>(s)].Get(); }
    std::string Status() const
    {
        return m.Text(dig.Power) + " " + m.Text(dig.Need) + " " + m.Text(dig.Quality) + " " + m.Text(dig.Durable);
    }
    static bool Holds(const eng::ObjectRef& holder, const std::string& name)
    {
        int n = 0;
        for (const auto& c : holder->Children()) n += !c->IsDestroyed() && c->Name() == name;
        return n == 1;
    }
};

TEST_F(MineStatus, ATabMakesItsPickaxeTheStrikingOneAndTheNextStrikeUsesIt)
{
    ASSERT_EQ(user.upce, 2);
    EXPECT_EQ(dig.EquipmentPicaxeID, 0);
    EXPECT_EQ(Status(), "3 30 159 30");  // level 9: quality +9, power +0
    EXPECT_TRUE(Holds(dig.EquipmentPikaxe, "PickaxeIcon[0]"));
    EXPECT_NE(Tab(0).FindChild("EquipmentText"), nullptr);

    dig.Add_Power = 60;  // a scroll's bonus belongs to the visit, not to a pickaxe
    Tab(1).Get<eng::Button>()->onClick();
    m.Frame();
    EXPECT_EQ(dig.EquipmentPicaxeID, 1);
    EXPECT_EQ(Status(), "100 10 29 12");
    EXPECT_TRUE(Holds(dig.EquipmentPikaxe, "PickaxeIcon[1]"));
    EXPECT_FALSE(Holds(dig.EquipmentPikaxe, "PickaxeIcon[0]"));
    EXPECT_EQ(Tab(0).FindChild("EquipmentText"), nullptr) << "one marker, on the striking slot's tab";
    EXPECT_NE(Tab(1).FindChild("EquipmentText"), nullptr);

    BlockObj& block = *m.BlockAt(2);
    block.BlockDurability = 1000;
    const int points = user.DigPoint;
    m.draws.queue = {Int(0), Int(0)};  // worn
    block.BlockButton();
    EXPECT_EQ(user.DigPoint, points - 10);
    EXPECT_EQ(block.BlockDurability, 900);
    EXPECT_EQ(user.upd[1], 11);
    EXPECT_EQ(user.upd[0], 30);
    EXPECT_EQ(m.prefs.GetInt("upd_1"), 11);
}

TEST_F(MineStatus, TheRowOfTabsOffersTheEquippedSlotsOnly)
{
    EXPECT_TRUE(Tab(0).ActiveSelf());
    EXPECT_TRUE(Tab(1).ActiveSelf());
    EXPECT_FALSE(Tab(2).ActiveSelf());
    EXPECT_FALSE(Tab(3).ActiveSelf());

    dig.OpneEquipment(true);
    m.Run(0.5);
    for (int s : {0, 1}) EXPECT_EQ(Tab(s).LocalPosition(), Tab(s).Get<Panel>()->inPosition) << s;
    EXPECT_FALSE(dig.ScrollButton->ActiveSelf());
    EXPECT_TRUE(dig.EquipmentCloseButton->ActiveSelf());

    dig.EquipmentInfo(1);
    dig.OpneEquipment(false);
    m.Run(0.5);
    for (int s : {0, 1}) EXPECT_EQ(Tab(s).LocalPosition(), Tab(s).Get<Panel>()->outPosition) << s;
    EXPECT_TRUE(dig.ScrollButton->ActiveSelf());
    EXPECT_TRUE(dig.EquipmentOpenButton->ActiveSelf());
    EXPECT_FALSE(dig.PicaxeInfo->ActiveSelf()) << "closing the row puts the card away";
}

TEST_F(MineStatus, TheCardShowsTheSlotsPickaxeWithoutBonusesAndOneIconAtATime)
{
    dig.Add_Quality = 500;
    dig.EquipmentInfo(1);
    m.Frame();
    EXPECT_TRUE(dig.PicaxeInfo->ActiveSelf());
    EXPECT_EQ(m.Text(dig.InfoName), dig.PickaxeName[1]);
    EXPECT_EQ(m.Text(dig.PIP) + " " + m.Text(dig.PIN) + " " + m.Text(dig.PIQ) + " " + m.Text(dig.PID),
              "40 10 20 12/50");
    EXPECT_EQ(dig.EquipmentPicaxeID, 0) << "looking is not switching";
    EXPECT_TRUE(Holds(dig.IconParent, "PickaxeIcon[1]"));

    dig.EquipmentInfo(0);
    m.Frame();
    EXPECT_EQ(m.Text(dig.PID), "30/30");
    EXPECT_TRUE(Holds(dig.IconParent, "PickaxeIcon[0]"));
    EXPECT_FALSE(Holds(dig.IconParent, "PickaxeIcon[1]"));

    dig.EquipmentPickaxe(1);
    EXPECT_FALSE(dig.PicaxeInfo->ActiveSelf()) << "switching puts the card away";
}

TEST_F(MineStatus, TheLevelBonusesStayThoseOfTheLevelTheDigBeganAt)
{
    ASSERT_EQ(user.u_Level(), 9);
    EXPECT_EQ(dig.Level_Power, dig.LevelPower[9]);
    EXPECT_EQ(dig.Level_Quality, dig.LevelQuality[9]);
    EXPECT_EQ(user.DigPoint, user.DigPointMax + dig.LevelPoint[9]);
    const int points = user.DigPoint;

    // Breaking loose earth gives the one point of experience that makes level 10.
    BlockObj& block = *m.BlockAt(2);
    block.BlockKind = 0;
    block.BlockDurability = 1;
    block.BlockButton();
    ASSERT_EQ(user.u_Level(), 10);
    EXPECT_EQ(m.Text(dig.LevelText), "10");
    EXPECT_EQ(m.Text(dig.LvPowerText), "+" + std::to_string(dig.LevelPower[10]));
    EXPECT_EQ(dig.Level_Power, dig.LevelPower[9]);
    EXPECT_EQ(dig.Level_Quality, dig.LevelQuality[9]);
    EXPECT_EQ(dig.StrikePower(), 3);
    EXPECT_EQ(m.Text(dig.Quality), "159");
    EXPECT_EQ(user.DigPoint, points - 30) << "no refill on the way up";
}

}  // namespace
