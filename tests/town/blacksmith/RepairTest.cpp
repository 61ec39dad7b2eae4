// The repair counter: the list, the chance and price, a repair's draws and price,
// the refusals and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlacksmithFixture.h"
#include "ui/PickaxeBoxPrefab.h"
#include "ui/PictureNames.h"

namespace {

// Three pickaxes: a full pickaxe, a shovel at 25 of 30, a hammer at 10 of 40.
std::map<std::string, int> Worn(std::map<std::string, int> changes = {})
{
    // Sets the count and the entries of pickaxes 1 and 2; pickaxe 0 and the rest of the save are
    // left to SmithSave.
    std::map<std::string, int> keys{{"upc_", 3},   {"upk_1", 2},   {"upp_1", 4},  {"upq_1", 20}, {"upn_1", 12},
                                    {"upd_1", 25}, {"upmd_1", 30}, {"upk_2", 1},  {"upp_2", 60}, {"upq_2", 10},
                                    {"upn_2", 40}, {"upd_2", 10},  {"upmd_2", 40}};
    // Applied after the defaults, so a test's own value replaces the one above, as {"upd_1", 34}
    // does.
    for (const auto& [k, v] : changes) keys[k] = v;
    return SmithSave(keys);
}

// Leaves the repair counter open with the given pickaxe's card on top, so a test can go straight
// to the repair. The order matters: the counter is opened from inside the smith's shop, and the
// card from the open counter.
void OpenCard(BlacksmithFixture& f, int pickaxe)
{
    f.Enter();
    f.Run(0.5);
    f.smith->OpneRepairBox();
    f.Run(0.5);  // his line ends before the next one starts
    // Passes the same second argument, 2, that the list's own boxes carry in their route, so the
    // card opens as it would from the counter's list.
    f.town->OpnePickaxeInfo(pickaxe, 2);
}

TEST(Repair, TheCounterListsEveryPickaxeWithTheChanceAndThePrice)
{
    BlacksmithFixture f(Worn());
    f.Enter();
    f.Run(0.5);
    f.smith->OpneRepairBox();
    f.Frame();
    EXPECT_TRUE(f.Shown(f.smith->RepairBox));
    EXPECT_FALSE(f.ShownSelf(f.smith->view.buttons));
    // Each box answers to its pickaxe's number and shows its kind's picture (kinds 0, 2, 1).
    EXPECT_EQ(f.Children(f.smith->RepairBoxPickaxeParent),
              (std::vector<std::string>{"BoxPickaxe[0]", "BoxPickaxe[1]", "BoxPickaxe[2]"}));
    const int kinds[] = {0, 2, 1};
    for (int n = 0; n < 3; ++n) {
        eng::SceneObject* object = f.town->BoxPickaxe[static_cast<std::size_t>(n)].Get();
        const auto* box = object->Get<PickaxeBoxPrefab>();
        EXPECT_EQ(box->PickaxeNumber, n);
        EXPECT_EQ(box->Route(), eng::Op("OpnePickaxeInfo", n, 2));
        EXPECT_EQ(object->FindChild("Picture")->Get<eng::Image>()->picture, pic::Pickaxe(kinds[n]));
    }
    EXPECT_EQ(f.Text(f.smith->RepairProbability), "80%");
    EXPECT_EQ(f.Text(f.smith->RepairNeedGold), "50");
    f.Run(0.5);
    EXPECT_EQ(f.Text(f.smith->view.speech), "どいつを修理するんだ？");
}

TEST(Repair, RepairArtifactsRaiseTheChance)
{
    struct Case {
        std::vector<int> artifacts;
        int chance;
    };
    // Effect 10 (+1): 19, 22, 55, 56, 57; effect 11 (+2): 12, 59; effect 12 (+3): 58.
    for (const Case& c : {Case{{}, 80}, Case{{12}, 82}, Case{{58, 19}, 84},
                          Case{{19, 22, 55, 56, 57, 12, 59, 58}, 92}}) {
        // Each artifact adds its own bonus to the 80: 58 and 19 give 80 + 3 + 1 = 84, and all
        // eight give 80 + 5 * 1 + 2 * 2 + 3 = 92.
        std::map<std::string, int> keys;
        for (int a : c.artifacts) keys["u_artifact_" + std::to_string(a)] = 1;
        BlacksmithFixture f(Worn(keys));
        // The texts are read without running a frame, so the chance has to be written while the
        // counter opens.
        f.smith->OpneRepairBox();
        EXPECT_EQ(f.Text(f.smith->RepairProbability), std::to_string(c.chance) + "%") << c.artifacts.size();
    }
}

// One draw is made for each point missing at the start. Either outcome closes the gap by one,
// since a success raises the durability and a failure lowers the maximum, so the two meet after
// exactly that many draws.
TEST(Repair, EachMissingPointIsRestoredWithTheChanceAndAFailedOneCostsTheMaximum)
{
    BlacksmithFixture f(Worn({{"u_item_0", 250}}));  // exactly the price of 5 points
    OpenCard(f, 1);
    // Forgets the draws made while entering and opening the card, so the list compared below holds
    // the repair's own.
    f.random.asked.clear();
    // 10, 50 and 80 succeed, 81 and 99 fail. From 25 of 30 that gives 25 + 3 = 28 and 30 - 2 = 28.
    f.random.next = {10, 81, 50, 99, 80};  // above 80 fails
    f.Tap(f.town->Card->RepairButton);
    EXPECT_EQ(f.random.asked, (std::vector<std::pair<int, int>>(5, {1, 100})));
    EXPECT_EQ(f.Stored("upd_1"), 28);
    EXPECT_EQ(f.Stored("upmd_1"), 28);
    EXPECT_EQ(f.Stored("u_item_0"), 0);  // the full price, for three successes
    // The count goes up once for the repair, not once for each point.
    EXPECT_EQ(f.Stored("a_RipairCount"), 1);
    EXPECT_EQ(f.Banner(), "3回成功した!!");
    EXPECT_EQ(f.Text(f.town->Card->PID), "28/28");
    EXPECT_EQ(f.Text(f.town->GoldText), "0");
    EXPECT_EQ(f.Stored("upd_2"), 10);  // the others are untouched
    f.Run(0.5);
    EXPECT_EQ(f.Text(f.smith->view.speech), "修理出来たぞ");

    // Once full, nothing more is repaired and nothing counts.
    f.Run(2);
    // The gold is at 0 by now, yet the banner speaks of the full durability and not of missing
    // gold.
    f.smith->Repair();
    EXPECT_EQ(f.Banner(), "耐久値は最大です");
    EXPECT_EQ(f.Stored("a_RipairCount"), 1);
}

// The price is settled for all the missing points before the first draw: 249 gold would cover four
// of the five, but none is tried.
TEST(Repair, OneGoldShortRefusesTheWholeRepairAndShakesThePanel)
{
    BlacksmithFixture f(Worn({{"u_item_0", 249}}));
    OpenCard(f, 1);
    // Taken before the refusal, because the shake starts from here and must end here.
    const eng::Vec2 home = f.smith->RepairBox->LocalPosition();
    f.smith->Repair();
    EXPECT_EQ(f.Banner(), "金貨が足りません");
    EXPECT_EQ(f.user->upd[1], 25);
    EXPECT_EQ(f.user->upmd[1], 30);
    EXPECT_EQ(f.Held(0), 249);
    EXPECT_EQ(f.Stored("a_RipairCount"), 0);
    // Collects over several frames, since the panel may pass through its home position in a single
    // one.
    bool moved = false;
    for (int i = 0; i < 12; ++i) {
        f.Frame();
        const eng::Vec2 at = f.smith->RepairBox->LocalPosition();
        moved = moved || at.x != home.x || at.y != home.y;
    }
    EXPECT_TRUE(moved);
    f.Run(0.5);
    // Compared exactly, so that repeated refusals cannot let the panel drift.
    EXPECT_EQ(f.smith->RepairBox->LocalPosition().x, home.x);
    EXPECT_EQ(f.smith->RepairBox->LocalPosition().y, home.y);
}

// The gap here is 30 - 34 = -4, which at 50 a point would be a price of -200. The unchanged 100
// gold shows that no such price is applied, and the stored 34 that the value is not cut down to
// the maximum either.
TEST(Repair, ADurabilityAboveItsMaximumHasNothingToRepair)
{
    BlacksmithFixture f(Worn({{"upd_1", 34}, {"u_item_0", 100}}));  // a damaged save
    OpenCard(f, 1);
    f.smith->Repair();
    EXPECT_EQ(f.Banner(), "耐久値は最大です");
    EXPECT_EQ(f.Held(0), 100);
    EXPECT_EQ(f.Stored("upd_1"), 34);
}

TEST(Repair, ClosingRemovesTheListAndTheCard)
{
    BlacksmithFixture f(Worn());
    OpenCard(f, 2);
    EXPECT_TRUE(f.Shown(f.town->Card->RepairButton));
    f.Leave();
    // The list's boxes are looked for only after a frame has passed, as their removal need not be
    // complete when leaving returns.
    f.Frame();
    EXPECT_TRUE(f.Children(f.smith->RepairBoxPickaxeParent).empty());
    EXPECT_FALSE(f.ShownSelf(f.smith->RepairBox));
    EXPECT_FALSE(f.ShownSelf(f.town->Card->RepairButton));
    EXPECT_FALSE(f.ShownSelf(f.town->PickaxeInfo));
    EXPECT_TRUE(f.ShownSelf(f.smith->view.buttons));
}

}  // namespace
