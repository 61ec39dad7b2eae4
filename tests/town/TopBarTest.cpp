// The top bar: holdings, level, the experience bar towards the next level and the
// level's three bonuses, around the places where the level table is irregular.
#include <gtest/gtest.h>

#include "TownFixture.h"

namespace {

TEST(TownTopBar, ShowsTheLevelItsBarAndItsBonusesForTheExperienceHeld)
{
    struct Case {
        int exp;
        const char* level;
        float barMax, barValue;
        const char *point, *power, *quality;
    } cases[] = {
        {0, "0", 30, 0, "+0", "+0", "+0"},
        {31, "1", 40, 1, "+10", "+0", "+1"},
        {61630, "77", 1560, 1560, "+1520", "+7", "+77"},  // the top of 77: level 78 is never reached
        {61631, "79", 1580, 1, "+1560", "+7", "+79"},
        {99011, "99", 200990, 1, "+1960", "+9", "+99"},
        {300000, "99", 200990, 200990, "+1960", "+9", "+99"},
        {450000, "99", 200990, 200990, "+1960", "+9", "+99"},  // past the table: a full bar
    };
    for (const Case& c : cases) {
        auto save = SettledSave();
        save["u_EXP"] = c.exp;
        TownFixture f(save);
        const MainController& t = *f.town;
        EXPECT_EQ(f.Text(t.LevelText), c.level) << c.exp;
        EXPECT_FLOAT_EQ(t.EXPSlider->maxValue, c.barMax) << c.exp;
        EXPECT_FLOAT_EQ(t.EXPSlider->value, c.barValue) << c.exp;
        EXPECT_EQ(f.Text(t.LvPointText), c.point) << c.exp;
        EXPECT_EQ(f.Text(t.LvPowerText), c.power) << c.exp;
        EXPECT_EQ(f.Text(t.LvQualityText), c.quality) << c.exp;
    }
}

TEST(TownTopBar, ShowsGoldLanternsAndTheDigPointsOfTheTown)
{
    auto save = SettledSave();
    save["u_item_0"] = 12345;
    save["u_ticket"] = 27;
    TownFixture f(save);
    EXPECT_EQ(f.Text(f.town->GoldText), "12345");
    EXPECT_EQ(f.Text(f.town->TicketText), "27");
    EXPECT_EQ(f.Text(f.town->DigPointText), "0");  // dig points live only in the mine
}

}  // namespace
