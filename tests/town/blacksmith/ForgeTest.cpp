// The forge: opening, the kind choice, the material choosers and slots, the
// preview, the refusals, the forge's draws and bonuses, closing and the share post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlacksmithFixture.h"
#include "../../support/ManyPickaxes.h"
#include "ui/ItemBoxPrefab.h"
#include "ui/ItemObj.h"

namespace {

// Iron x3, copper, brittle wood, hard wood, a red magic stone and a paper scroll.
std::map<std::string, int> Stocked(std::map<std::string, int> changes = {})
{
    // The changes are merged over this stock first and the result over SmithSave's keys, so a
    // caller can override either: u_item_3 set to 0 removes the copper, u_item_0 sets the gold.
    std::map<std::string, int> keys{{"u_item_2", 3}, {"u_item_3", 1}, {"u_item_6", 1},
                                    {"u_item_8", 2}, {"u_item_11", 1}, {"u_item_15", 1}};
    for (const auto& [k, v] : changes) keys[k] = v;
    return SmithSave(keys);
}

// Enters, opens the forge and chooses a kind, letting each of his lines finish
// (two lines typed at once interleave in his bubble).
void OpenWithKind(BlacksmithFixture& f, int kind)
{
    // The half seconds let the greeting and the opening line finish. After the kind is chosen just
    // one frame runs, so a test that reads the next line has to wait for it first.
    f.Enter();
    f.Run(0.5);
    f.smith->OpneBlackSmith();
    f.Run(0.5);
    f.smith->ChoiceBlackSmithPickaxe(kind);
    f.Frame();
}

// Fills the main slots with items a, b (ores) and c (a wood) through their choosers.
void FillMains(BlacksmithFixture& f, int a, int b, int c)
{
    // The save must hold enough pieces, as each placement takes one: 2, 2, 8 uses two of Stocked's
    // three irons and one of its two hard woods. The chooser is opened before each placement, as a
    // player would do it.
    const int items[] = {a, b, c};
    for (int s = 0; s < 3; ++s) {
        f.smith->OpneBlackSmithBox(s);
        f.smith->AddMaterial(items[s], s);
    }
    f.Frame();
}

// The item ids, statuses and slots of the chooser's boxes.
struct Offer {
    // In the expected lists below, status 1 marks a box of a main slot's chooser and status 2 one
    // of a sub slot's.
    int item, status, slot;
    bool operator==(const Offer&) const = default;
};
std::vector<Offer> Offers(BlacksmithFixture& f)
{
    std::vector<Offer> out;
    for (const auto& c : f.smith->BlackSmithParent->Children()) {
        // A destroyed box can still be among the children until a frame has run, so it is skipped
        // here; otherwise boxes of the previous chooser would be counted with the new ones.
        if (c->IsDestroyed()) continue;
        if (auto* box = c->Get<ItemBoxPrefab>()) out.push_back({box->ItemNumber, box->Status, box->MaterialNumber});
    }
    return out;
}

TEST(Forge, OpeningReloadsTheCountsShowsThePriceAndGreets)
{
    BlacksmithFixture f(Stocked());
    f.Enter();
    f.Run(0.5);
    f.user->u_item.At(2) = 40;  // unsaved, so it does not last
    f.random.next = {2};
    f.smith->OpneBlackSmith();
    EXPECT_EQ(f.Held(2), 3);
    EXPECT_TRUE(f.Shown(f.smith->BlackSmith));
    EXPECT_TRUE(f.Shown(f.smith->BlackSmithChoice));
    EXPECT_FALSE(f.Shown(f.smith->BlackSmithMaterial));
    EXPECT_FALSE(f.ShownSelf(f.smith->view.buttons));
    EXPECT_EQ(f.Text(f.smith->BlackSmithNeedGold), "300");
    ASSERT_FALSE(f.random.asked.empty());
    EXPECT_EQ(f.random.asked.back(), (std::pair<int, int>{1, 4}));
    f.Run(0.5);
    EXPECT_EQ(f.Text(f.smith->view.speech), f.town->Plant2MassageList[2]);
}

TEST(Forge, TheKindOpensTheSlotsAndTheSmithingBooksOpenSubSlots)
{
    struct Case {
        std::vector<int> books;
        std::vector<bool> subPanels;
    };
    for (const Case& c : {Case{{}, {false, false, false}}, Case{{29}, {true, false, false}},
                          Case{{28, 29, 30}, {true, true, true}}}) {
        std::map<std::string, int> keys;
        for (int book : c.books) keys["u_artifact_" + std::to_string(book)] = 1;
        BlacksmithFixture f(SmithSave(keys));
        OpenWithKind(f, 2);
        EXPECT_EQ(f.smith->TargetPickaxe, 2);
        EXPECT_FALSE(f.Shown(f.smith->BlackSmithChoice));
        EXPECT_TRUE(f.Shown(f.smith->BlackSmithMaterial));
        EXPECT_TRUE(f.Shown(f.smith->BlackSmithCloseButton));
        EXPECT_TRUE(f.Shown(f.smith->BlackSmithStartButton));
        EXPECT_EQ(f.Shown(f.smith->B_SubSlots), !c.books.empty()) << c.books.size() << " books";
        std::vector<bool> shown;
        for (const auto& p : f.smith->B_SubSlotPanel) shown.push_back(f.Shown(p));
        EXPECT_EQ(shown, c.subPanels) << c.books.size() << " books";
        f.Run(0.5);
        EXPECT_EQ(f.Text(f.smith->view.speech), "素材を選んでくれ");
    }
}

TEST(Forge, EachChooserOffersWhatItsSlotTakes)
{
    // A count of 0 must keep the copper out of the ore chooser, although its key is in the save.
    BlacksmithFixture f(Stocked({{"u_item_3", 0}}));  // no copper left
    OpenWithKind(f, 0);

    f.smith->OpneBlackSmithBox(0);
    EXPECT_TRUE(f.Shown(f.smith->BlackSmithBox));
    EXPECT_EQ(Offers(f), (std::vector<Offer>{{2, 1, 0}}));  // ores only, and only those held

    // Opened straight over the ore chooser, without closing it. The exact list therefore also
    // shows that the ore boxes were cleared away.
    f.smith->OpneBlackSmithBox(2);
    EXPECT_EQ(Offers(f), (std::vector<Offer>{{6, 1, 2}, {8, 1, 2}}));  // woods only
    EXPECT_FALSE(f.ShownSelf(f.smith->BlackSmithBoxHint));

    f.smith->OpneBlackSmithBoxSub(1);
    // A sub slot takes ores and woods as well as the magic stone and the scroll, which neither
    // main chooser offered.
    EXPECT_EQ(Offers(f), (std::vector<Offer>{{2, 2, 1}, {6, 2, 1}, {8, 2, 1}, {11, 2, 1}, {15, 2, 1}}));

    // A box's tap runs the placing operation for its slot.
    f.Frame();
    // BoxItem is looked up by item id, and the route names the item first and then the slot: item
    // 11 into sub slot 1.
    const auto* box = f.town->BoxItem[11]->Get<ItemBoxPrefab>();
    EXPECT_EQ(box->Route(), "AddSubMaterial(11,1)");
}

TEST(Forge, AChooserWithNothingToOfferSaysSo)
{
    // One brittle wood and no ore: the ore chooser comes up empty and shows the hint, and the wood
    // chooser opened next has to hide it again.
    BlacksmithFixture f(SmithSave({{"u_item_6", 1}}));
    OpenWithKind(f, 0);
    f.smith->OpneBlackSmithBox(0);
    EXPECT_TRUE(Offers(f).empty());
    EXPECT_TRUE(f.Shown(f.smith->BlackSmithBoxHint));
    f.smith->OpneBlackSmithBox(2);
    EXPECT_FALSE(f.ShownSelf(f.smith->BlackSmithBoxHint));
}

TEST(Forge, PlacingTakesOnePieceInMemoryAndChoosingTheSlotAgainGivesItBack)
{
    BlacksmithFixture f(Stocked());
    OpenWithKind(f, 1);
    f.smith->OpneBlackSmithBox(0);
    f.smith->AddMaterial(2, 0);
    EXPECT_FALSE(f.Shown(f.smith->BlackSmithBox));
    EXPECT_EQ(f.smith->B_Materials, (std::vector<int>{2, 0, 0}));
    // Three irons less the one placed. The stored count stays at 3, so a session that ends before
    // the forge loses no material.
    EXPECT_EQ(f.Held(2), 2);
    EXPECT_EQ(f.Stored("u_item_2"), 3);  // nothing is saved until a forge
    f.Frame();
    EXPECT_TRUE(Offers(f).empty());  // the chooser's boxes went with it
    ASSERT_TRUE(f.smith->B_MainSlotIcon[0]);
    EXPECT_EQ(f.smith->B_MainSlotIcon[0]->Name(), "DropItem[2]");
    EXPECT_EQ(f.smith->B_MainSlotIcon[0]->Parent(), f.smith->B_MainSlot[0].Get());
    EXPECT_EQ(f.smith->B_MainSlotIcon[0]->Get<ItemObj>()->DropFlag, 1);
    // Waits well beyond the placement, to show that the slot's picture is not removed after a
    // while.
    f.Run(2.5);
    EXPECT_TRUE(f.smith->B_MainSlotIcon[0]);  // a slot's picture stays

    // The next slot's chooser counts what is left.
    f.smith->OpneBlackSmithBox(1);
    f.Frame();
    EXPECT_EQ(f.Text(f.town->BoxItem[2]->Get<ItemBoxPrefab>()->ItemCountText), "2");

    // Choosing slot 0 again puts its iron back and empties it.
    const eng::ObjectRef oldIcon = f.smith->B_MainSlotIcon[0];
    // Opening a filled slot's chooser first returns its piece, 2 + 1 = 3, and then empties the
    // slot. Without the return, changing one's mind about a material would cost a piece.
    f.smith->OpneBlackSmithBox(0);
    EXPECT_EQ(f.Held(2), 3);
    EXPECT_EQ(f.smith->B_Materials[0], 0);
    // A reference turns false once its object is destroyed, so the copy taken before the chooser
    // opened shows that the old picture itself is gone, not just that the slot points elsewhere.
    EXPECT_FALSE(oldIcon);
}

TEST(Forge, ThePreviewShowsTheRangeOfEachValueForTheKind)
{
    BlacksmithFixture f(Stocked());
    OpenWithKind(f, 1);
    EXPECT_EQ(f.Text(f.smith->B_Power), " ? ");
    FillMains(f, 2, 2, 8);
    // Two irons give power 2 to 4 each and the hard wood 1 to 4, so the sums run from 5 to 12 and
    // the hammer's factor 6 makes 30 to 72. Need runs from 5 + 5 + 9 = 19 to 10 + 10 + 17 = 37,
    // times 3.
    EXPECT_EQ(f.Text(f.smith->B_Power), "30 - 72");
    EXPECT_EQ(f.Text(f.smith->B_Quality), "10 - 20");
    EXPECT_EQ(f.Text(f.smith->B_Need), "57 - 111");
    EXPECT_EQ(f.Text(f.smith->B_Durable), "18 - 30");
    // Emptying a slot through its chooser leaves the figures until the next placement.
    f.smith->OpneBlackSmithBox(2);
    EXPECT_EQ(f.Text(f.smith->B_Power), "30 - 72");
    f.smith->AddMaterial(6, 2);
    // Brittle wood lowers the top sum from 12 to 10, and 10 x 6 = 60; the lower end stays at 5 x
    // 6.
    EXPECT_EQ(f.Text(f.smith->B_Power), "30 - 60");
}

TEST(Forge, ARefusedForgeChangesNothingAndClosingReturnsThePlacedMaterials)
{
    struct Case {
        const char* what;
        int gold;
        bool fillAll;
        std::string banner;
    };
    // Each case leaves a single cause for the refusal: the first has plenty of gold but two empty
    // main slots, the second has full slots but 299 gold against a price of 300.
    for (const Case& c : {Case{"a main slot empty", 9000, false, "必須素材が選択されていません"},
                          Case{"gold short by one", 299, true, "金貨が足りません"}}) {
        BlacksmithFixture f(Stocked({{"u_item_0", c.gold}}));
        OpenWithKind(f, 0);
        if (c.fillAll) FillMains(f, 2, 2, 8);
        else {
            f.smith->OpneBlackSmithBox(0);
            f.smith->AddMaterial(2, 0);
        }
        EXPECT_FALSE(f.smith->BlackSmithValidation()) << c.what;
        f.smith->StartBlackSmith();
        EXPECT_EQ(f.Banner(), c.banner) << c.what;
        EXPECT_EQ(f.user->upc, 1) << c.what;
        EXPECT_EQ(f.Held(0), c.gold) << c.what;
        EXPECT_EQ(f.smith->B_Materials[0], 2) << c.what;  // still in its slot
        EXPECT_TRUE(f.Shown(f.smith->BlackSmithStartButton)) << c.what;

        f.smith->CloseBlackSmith();
        // Closing puts back what the refused forge left in the slots. In the first case no wood
        // was placed, so its count of 2 must simply be unchanged.
        EXPECT_EQ(f.Held(2), 3) << c.what;
        EXPECT_EQ(f.Held(8), 2) << c.what;
        EXPECT_EQ(f.smith->B_Materials, (std::vector<int>{0, 0, 0})) << c.what;
        EXPECT_FALSE(f.smith->B_MainSlotIcon[0]) << c.what;
        EXPECT_EQ(f.Stored("upc_"), 1) << c.what;
    }
}

// At the most pickaxes the record takes, the forge refuses before it takes anything.
TEST(Forge, AForgeBeyondTheMostPickaxesIsRefusedAndTakesNothing)
{
    std::map<std::string, int> save = Stocked();
    // Gold and materials are sufficient here, so the number of pickaxes is the one thing that can
    // refuse the forge.
    AddPickaxes(save, UserData::kMostPickaxes);
    BlacksmithFixture f(save);
    OpenWithKind(f, 0);
    FillMains(f, 2, 2, 8);
    f.smith->StartBlackSmith();
    EXPECT_EQ(f.Banner(), "これ以上道具を持てません。不要な道具を捨ててください");
    EXPECT_EQ(f.user->upc, UserData::kMostPickaxes);
    EXPECT_EQ(f.Stored("upc_"), UserData::kMostPickaxes);
    EXPECT_EQ(f.Held(0), 9000);
    f.smith->CloseBlackSmith();
    EXPECT_EQ(f.Held(2), 3);
}

TEST(Forge, NoKindChosenIsRefusedQuietly)
{
    BlacksmithFixture f(Stocked());
    OpenWithKind(f, 0);
    FillMains(f, 2, 2, 8);
    // Cleared by hand after the slots are filled, so that the missing kind is the sole reason for
    // the refusal. It raises no banner, unlike the other refusals.
    f.smith->TargetPickaxe = MainController::kNone;
    EXPECT_FALSE(f.smith->BlackSmithValidation());
    EXPECT_EQ(f.Banner(), "");
}

// Items 2, 2 and 8 in the main slots, the sub slots empty: the draws in the order
// main slots then sub slots, each power, quality, need, durability.
const std::vector<std::pair<int, int>> kRangesFor2_2_8 = {
    {2, 5}, {2, 5}, {5, 11}, {1, 3}, {2, 5}, {2, 5}, {5, 11}, {1, 3}, {1, 5}, {1, 3}, {9, 18}, {7, 12},
    {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};
// Sums: power 3+2+4 = 9, quality 4+2+1 = 7, need 7+5+17 = 29, durability 2+1+11 = 14.
const std::deque<int> kDraws = {3, 4, 7, 2, 2, 2, 5, 1, 4, 1, 17, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

TEST(Forge, AForgeDrawsEachMaterialScalesByTheKindSavesAndShowsTheCard)
{
    BlacksmithFixture f(Stocked());
    OpenWithKind(f, 1);  // the hammer: power x6, quality x2, need x3, durability x2
    FillMains(f, 2, 2, 8);
    // Opening the forge has already drawn for his line; clearing the record leaves just the
    // forge's own draws to compare.
    f.random.asked.clear();
    f.random.next = kDraws;
    f.smith->StartBlackSmith();
    // Six slots with four draws each make 24. Empty slots are drawn too, as 0 to 1 with the upper
    // end excluded, so a script for a forge must supply their zeros as well.
    EXPECT_EQ(f.random.asked, kRangesFor2_2_8);

    EXPECT_EQ(f.Stored("upc_"), 2);
    // The sums 9, 7, 29 and 14 times the hammer's 6, 2, 3 and 2 give 54, 14, 87 and 28. The save
    // began with one pickaxe, so the new one has index 1.
    EXPECT_EQ(f.Stored("upp_1"), 54);
    EXPECT_EQ(f.Stored("upq_1"), 14);
    EXPECT_EQ(f.Stored("upn_1"), 87);
    EXPECT_EQ(f.Stored("upd_1"), 28);
    // A new pickaxe starts at full durability: the current and the greatest value are both 28,
    // which the card shows as 28/28.
    EXPECT_EQ(f.Stored("upmd_1"), 28);
    EXPECT_EQ(f.Stored("upk_1"), 1);
    EXPECT_EQ(f.Stored("u_item_0"), 8700);
    EXPECT_EQ(f.Stored("u_item_2"), 1);
    EXPECT_EQ(f.Stored("u_item_8"), 1);
    EXPECT_EQ(f.Stored("a_BrackSmithCount"), 1);
    EXPECT_EQ(f.Text(f.town->GoldText), "8700");

    // The slots are empty without giving anything back, and the card shows the result.
    EXPECT_EQ(f.smith->B_Materials, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(f.smith->TargetPickaxe, MainController::kNone);
    EXPECT_TRUE(f.Shown(f.town->PickaxeInfo));
    EXPECT_EQ(f.Text(f.town->Card->Name), "ハンマー");
    EXPECT_EQ(f.Text(f.town->Card->PIP), "54");
    EXPECT_EQ(f.Text(f.town->Card->PIN), "87");
    EXPECT_EQ(f.Text(f.town->Card->PIQ), "14");
    EXPECT_EQ(f.Text(f.town->Card->PID), "28/28");
    EXPECT_TRUE(f.Shown(f.smith->BlackSmithTweet));
    EXPECT_FALSE(f.Shown(f.smith->BlackSmithStartButton));
    EXPECT_FALSE(f.Shown(f.smith->BlackSmithChoice));
    EXPECT_FALSE(f.Shown(f.smith->BlackSmithMaterial));
    f.Frame();
    EXPECT_TRUE(f.Children(f.smith->B_MainSlot[0]).empty());

    // Closing afterwards gives nothing back: the materials are in the pickaxe.
    f.smith->CloseBlackSmith();
    EXPECT_EQ(f.Held(2), 1);
}

TEST(Forge, ForgingArtifactsRaiseThreeValuesAndLowerTheNeed)
{
    // Power +10 % and +5 %, quality +5 %, need -10 % twice and -5 %, durability +10 %.
    BlacksmithFixture f(Stocked({{"u_artifact_24", 1}, {"u_artifact_26", 1}, {"u_artifact_1", 1},
                                 {"u_artifact_5", 1}, {"u_artifact_51", 1}, {"u_artifact_4", 1},
                                 {"u_artifact_21", 1}}));
    OpenWithKind(f, 1);
    FillMains(f, 2, 2, 8);
    f.random.next = kDraws;
    f.smith->StartBlackSmith();
    // Bonuses are rounded to whole numbers before they are applied: 8.1 becomes 8, 0.7 becomes 1,
    // 21.75 becomes 22 and 2.8 becomes 3. Need is the value that goes down, 87 - 22 = 65.
    EXPECT_EQ(f.Stored("upp_1"), 62);  // 54 + 8.1
    EXPECT_EQ(f.Stored("upq_1"), 15);  // 14 + 0.7
    EXPECT_EQ(f.Stored("upn_1"), 65);  // 87 - 21.75
    EXPECT_EQ(f.Stored("upmd_1"), 31);  // 28 + 2.8
}

TEST(Forge, MaterialsWhoseMaximumIsBelowTheMinimumDrawAndPreviewTheirMinimum)
{
    // Copper's power and need run 2/0 and 10/0; gold's 2/0 and 26/0.
    BlacksmithFixture f(Stocked({{"u_item_5", 1}}));
    OpenWithKind(f, 2);
    FillMains(f, 3, 5, 8);
    // The preview tells the same limits, low to high.
    EXPECT_EQ(f.Text(f.smith->B_Power), "5 - 8");
    EXPECT_EQ(f.Text(f.smith->B_Need), "45 - 53");
    f.smith->StartBlackSmith();
    // Stops here if the forge was refused, since upp_1 and upn_1 would then describe no new
    // pickaxe. The draws are not scripted, so the values are held to the previewed range.
    ASSERT_EQ(f.Stored("upc_"), 2);
    const int power = f.Stored("upp_1");  // shovel: x1; 2 + 2 + 1..4
    EXPECT_GE(power, 5);
    EXPECT_LE(power, 8);
    const int need = f.Stored("upn_1");  // shovel: x1; 10 + 26 + 9..17
    EXPECT_GE(need, 45);
    EXPECT_LE(need, 53);
}

TEST(Forge, ValuesOf700CountTowardsTheirAchievements)
{
    BlacksmithFixture f(SmithSave({{"u_item_2", 4}, {"u_item_8", 2}}));
    // Puts the whole power, quality and durability into the first material's draws and zeros into
    // the rest, so the arguments are the sums before scaling. The values lie far outside iron's
    // ranges; the scripted source hands them out all the same.
    auto forge = [&f](int power, int quality, int durable) {
        OpenWithKind(f, 1);  // x6, x2, x3, x2
        FillMains(f, 2, 2, 8);
        f.random.next = {power, quality, 1, durable, 0, 0, 1, 0, 0, 0, 1, 0};
        for (int i = 0; i < 12; ++i) f.random.next.push_back(0);
        f.smith->StartBlackSmith();
        f.smith->CloseBlackSmith();
    };
    // Factor 6 cannot land on 699, so 116 x 6 = 696 is the nearest power below the limit; 349 x 2
    // = 698 is the nearest for the other two.
    forge(116, 349, 349);  // 696, 698, 698
    EXPECT_EQ(f.Stored("a_BrackSmithCount"), 1);
    EXPECT_EQ(f.Stored("a_Power700"), 0);
    EXPECT_EQ(f.Stored("a_Qualiryt700"), 0);
    EXPECT_EQ(f.Stored("a_Durable700"), 0);
    // Quality and durability land on exactly 700, which must count. This second forge uses up the
    // last two of the four irons.
    forge(117, 350, 350);  // 702, 700, 700
    EXPECT_EQ(f.Stored("upp_2"), 702);
    EXPECT_EQ(f.Stored("a_BrackSmithCount"), 2);
    EXPECT_EQ(f.Stored("a_Power700"), 1);
    EXPECT_EQ(f.Stored("a_Qualiryt700"), 1);
    EXPECT_EQ(f.Stored("a_Durable700"), 1);
}

TEST(Forge, ClosingGivesBackEveryPlacedMaterialAndResetsThePanel)
{
    BlacksmithFixture f(Stocked({{"u_artifact_28", 1}, {"u_artifact_29", 1}}));
    OpenWithKind(f, 0);
    FillMains(f, 2, 2, 8);
    f.smith->OpneBlackSmithBoxSub(0);
    f.smith->AddSubMaterial(11, 0);
    f.smith->OpneBlackSmithBoxSub(1);
    f.smith->AddSubMaterial(2, 1);
    EXPECT_EQ(f.Held(2), 0);
    f.smith->OpneBlackSmithBox(0);  // a chooser left open
    f.Leave();
    f.Frame();
    EXPECT_EQ(f.Held(2), 3);
    EXPECT_EQ(f.Held(8), 2);
    EXPECT_EQ(f.Held(11), 1);
    EXPECT_EQ(f.smith->B_Materials, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(f.smith->B_SubMaterials, (std::vector<int>{0, 0, 0}));
    for (const auto& anchor : f.smith->B_SubSlot) EXPECT_TRUE(f.Children(anchor).empty());
    EXPECT_TRUE(Offers(f).empty());
    EXPECT_FALSE(f.Shown(f.smith->BlackSmith));
    EXPECT_FALSE(f.ShownSelf(f.smith->BlackSmithBox));
    EXPECT_TRUE(f.ShownSelf(f.smith->BlackSmithChoice));
    EXPECT_FALSE(f.ShownSelf(f.smith->BlackSmithMaterial));
    EXPECT_TRUE(f.ShownSelf(f.smith->view.buttons));
    EXPECT_EQ(f.smith->TargetPickaxe, MainController::kNone);
    EXPECT_EQ(f.Text(f.smith->B_Power), " ? ");
    EXPECT_EQ(f.Text(f.smith->B_Durable), " ? ");
}

TEST(Forge, LeavingWithEmptySlotsChangesNoCount)
{
    BlacksmithFixture f(Stocked());
    OpenWithKind(f, 0);
    const auto before = f.user->u_item;
    f.Leave();
    // An empty slot holds 0, which is also the id under which gold is counted. Returning an empty
    // slot's "material" would add to the gold, so the loop compares that count along with the
    // rest.
    for (const auto& [id, count] : before) EXPECT_EQ(f.Held(id), count) << "item " << id;
}

TEST(Forge, AForgeWithASubChooserOpenLeavesNoStrayBoxes)
{
    BlacksmithFixture f(Stocked({{"u_artifact_28", 1}}));
    OpenWithKind(f, 0);
    FillMains(f, 2, 2, 8);
    f.smith->OpneBlackSmithBoxSub(0);
    ASSERT_FALSE(Offers(f).empty());
    f.smith->StartBlackSmith();
    f.Frame();
    EXPECT_TRUE(Offers(f).empty());
    f.smith->CloseBlackSmith();
    OpenWithKind(f, 0);
    f.smith->OpneBlackSmithBox(0);
    // The forge used two of three irons, so one iron and the copper remain. A box left over from
    // the sub chooser would appear here as an extra entry with status 2.
    EXPECT_EQ(Offers(f), (std::vector<Offer>{{2, 1, 0}, {3, 1, 0}}));
}

TEST(Forge, TheForgedPickaxesDiscardOfferEndsWithTheForge)
{
    BlacksmithFixture f(Stocked());
    OpenWithKind(f, 0);
    FillMains(f, 2, 2, 8);
    f.smith->StartBlackSmith();
    EXPECT_TRUE(f.Shown(f.town->Card->DestroyButton));
    f.smith->CloseBlackSmith();
    // The same card serves the forge's result and the repair box, so the discard button shown
    // after forging must not carry over when a pickaxe is opened for repair.
    f.smith->OpneRepairBox();
    f.town->OpnePickaxeInfo(0, 2);
    EXPECT_TRUE(f.Shown(f.town->Card->RepairButton));
    EXPECT_FALSE(f.Shown(f.town->Card->DestroyButton));
}

TEST(Forge, TheSharePostEscapesEachValueOfTheNewestPickaxe)
{
    BlacksmithFixture f(Stocked());
    OpenWithKind(f, 1);
    FillMains(f, 2, 2, 8);
    f.random.next = kDraws;
    f.smith->StartBlackSmith();
    const std::string expected =
        "https://twitter.com/intent/tweet?text=" + eng::EscapeQuery("DELVERDOMで道具製作完了!!\n") +
        eng::EscapeQuery("掘力 : 54\n消費 : 87\n発見 : 14\n耐久 :28\n") + "&hashtags=" + eng::EscapeQuery("地底探訪") +
        "&hashtags=DELVERDOM";
    EXPECT_EQ(f.smith->ShareUrl(), expected);
    EXPECT_EQ(f.smith->ShareUrl().find_first_of(" \n#"), std::string::npos);
    f.Tap(f.smith->BlackSmithTweet);
    ASSERT_EQ(f.urls.opened.size(), 1u);
    EXPECT_EQ(f.urls.opened[0], expected);
}

}  // namespace
