// The scroll workshop: what the keeper offers on entering, the opening scene with
// the recipe book, the open recipes, the material slots and their chooser, the
// writing with its refusals, and giving the materials back.
#include <gtest/gtest.h>

#include "WorkshopFixture.h"
#include "ui/ItemObj.h"

namespace {

// Time to wait after an event before reading the keeper's speech, because a line is typed out
// gradually and Said() is compared with the whole line.
constexpr double kLineTyped = WorkshopFixture::kLineTyped;

// --- Entering -------------------------------------------------------------------

struct EntryCase {
    const char* what;
    // Entries laid over the default workshop save, which by itself has the workshop opened and
    // book 13 held.
    std::map<std::string, int> changes;
    bool makeButton, bookButton, attention;
    int line;
    // One digit for each of the keeper's pictures, 1 for the picture shown: "001" means picture 2
    // alone.
    const char* poses;
};

TEST(ScrollWorkshopEntry, TheKeeperOffersWhatTheBooksHeldAllow)
{
    const EntryCase cases[] = {
        {"no recipe book", {{"u_artifact_13", 0}}, false, false, false, 4, "100"},
        {"a book, workshop not yet opened", {{"FirstScrollMake", 0}}, false, true, true, 5, "001"},
        {"a book other than the first", {{"FirstScrollMake", 0}, {"u_artifact_13", 0}, {"u_artifact_17", 1}},
         false, true, true, 5, "001"},
        {"workshop opened", {}, true, false, false, 0, "100"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        WorkshopFixture f(WorkshopSave(c.changes));
        f.Enter();
        f.Run(kLineTyped);
        EXPECT_EQ(f.Shown(f.part->ScrollMakeButton), c.makeButton);
        EXPECT_EQ(f.Shown(f.part->BookGiveButton), c.bookButton);
        EXPECT_EQ(f.Shown(f.part->Plant4Atention), c.attention);
        EXPECT_EQ(f.Said(), f.town->Plant4MassageList[c.line]);
        EXPECT_EQ(f.Poses(), c.poses);
    }
}

// --- The opening scene ------------------------------------------------------------

TEST(ScrollWorkshopOpening, ShowingTheBookPlaysTheSceneAndOpensTheWorkshopAtItsLastStep)
{
    WorkshopFixture f(WorkshopSave({{"FirstScrollMake", 0}}));
    f.Enter();
    f.Tap("BookGive()");
    const double gave = f.engine.Time();
    // Runs up to a moment counted from the tap rather than for a fixed span, so the waits do not
    // add up to a drift. Moments must be given in rising order: at(4 + kLineTyped) after at(2 +
    // kLineTyped) runs about two seconds.
    auto at = [&](double seconds) { f.Run(gave + seconds - f.engine.Time()); };
    EXPECT_FALSE(f.Shown(f.town->UnderUI));
    EXPECT_FALSE(f.Shown(f.part->BookGiveButton));
    EXPECT_FALSE(f.Shown(f.part->Plant4Atention));
    at(kLineTyped);
    EXPECT_EQ(f.Said(), f.town->Plant4MassageList[6]);

    // Lines 7 to 13 two seconds apart, odd lines with picture 2 and even with picture 1.
    at(2 + kLineTyped);
    EXPECT_EQ(f.Said(), f.town->Plant4MassageList[7]);
    EXPECT_EQ(f.Poses(), "001");
    at(4 + kLineTyped);
    EXPECT_EQ(f.Said(), f.town->Plant4MassageList[8]);
    EXPECT_EQ(f.Poses(), "010");
    at(14 + kLineTyped);
    EXPECT_EQ(f.Said(), f.town->Plant4MassageList[13]);
    EXPECT_EQ(f.StoredInt("FirstScrollMake"), 0);
    EXPECT_FALSE(f.Shown(f.town->UnderUI));
    EXPECT_FALSE(f.Shown(f.part->ScrollMakeButton));

    at(16.1);
    EXPECT_EQ(f.Banner(), "スクロールの製作が可能になりました!!");
    EXPECT_EQ(f.StoredInt("FirstScrollMake"), 1);
    EXPECT_TRUE(f.Shown(f.town->UnderUI));
    EXPECT_TRUE(f.Shown(f.part->ScrollMakeButton));
    EXPECT_EQ(f.Poses(), "100");
}

TEST(ScrollWorkshopOpening, ASceneCutShortPlaysAgainOnTheNextVisit)
{
    WorkshopFixture f(WorkshopSave({{"FirstScrollMake", 0}}));
    f.Enter();
    f.Tap("BookGive()");
    // Ten seconds fall inside the sixteen-second scene. FirstScrollMake is stored only by its last
    // step, so the reload finds it still 0 and the book is offered again.
    f.Run(10.0);
    f.ReloadTown();  // the game was closed mid-scene
    EXPECT_EQ(f.user->FirstScrollMake, 0);
    f.Enter();
    EXPECT_TRUE(f.Shown(f.part->BookGiveButton));
    EXPECT_FALSE(f.Shown(f.part->ScrollMakeButton));
}

// --- Recipes ------------------------------------------------------------------------

TEST(ScrollWorkshopRecipes, OnlyTheRecipesOfTheBooksHeldAreOffered)
{
    struct Case {
        const char* what;
        std::map<std::string, int> changes;
        std::vector<int> offered;
    };
    // Book 13 opens recipes 0 to 3, book 14 opens 12, 15 and 18, and book 18 opens 14, 17 and 20.
    // Two books give both sets, and book 14 works without book 13.
    const Case cases[] = {
        {"book 13", {}, {0, 1, 2, 3}},
        {"book 14 but not 13", {{"u_artifact_13", 0}, {"u_artifact_14", 1}}, {12, 15, 18}},
        {"books 13 and 18", {{"u_artifact_18", 1}}, {0, 1, 2, 3, 14, 17, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkshopFixture f(WorkshopSave(c.changes));
        f.Enter();
        f.Tap("OpneScrollRecipe()");
        std::vector<int> shown;
        // Every recipe is looked at, not just the expected ones, so one shown without its book
        // also fails the comparison.
        for (int s = 0; s < ScrollWorkshopPart::kScrolls; ++s)
            if (f.Shown(f.part->ScrollRecipe[static_cast<std::size_t>(s)])) shown.push_back(s);
        EXPECT_EQ(shown, c.offered);
        EXPECT_TRUE(f.Shown(f.part->ScrollMake));
        EXPECT_FALSE(f.Shown(f.part->view.buttons));
        EXPECT_EQ(f.Text(f.part->PriceText), "1000");
        f.Run(kLineTyped);
        EXPECT_EQ(f.Said(), "...1度の製作で3個作ってあげる");
    }
}

TEST(ScrollWorkshopRecipes, ChoosingARecipeNamesItsThreeMaterials)
{
    // Recipe 14 belongs to book 18, so the default save alone would not offer it.
    WorkshopFixture f(WorkshopSave({{"u_artifact_18", 1}}));
    f.Enter();
    f.Tap("OpneScrollRecipe()");
    f.Run(kLineTyped);
    f.Tap("ChoiceMakeScroll(14)");
    EXPECT_EQ(f.part->TargetScroll, 14);
    EXPECT_FALSE(f.Shown(f.part->ScrollChoiceRecipe));
    EXPECT_TRUE(f.Shown(f.part->ScrollChoiceMaterial));
    EXPECT_TRUE(f.Shown(f.part->ScrollMakeStartButton));
    EXPECT_EQ(f.Text(f.part->ScrollChoiceMaterialText[0]), "紅魔石");
    EXPECT_EQ(f.Text(f.part->ScrollChoiceMaterialText[1]), "獣爪");
    EXPECT_EQ(f.Text(f.part->ScrollChoiceMaterialText[2]), "エンチャント紙");
    EXPECT_EQ(f.Text(f.part->ChosenScrollName), "堀人++");
    f.Run(kLineTyped);
    EXPECT_EQ(f.Said(), "...素材を選んで");
}

// --- Slots and the chooser ----------------------------------------------------------

TEST(ScrollWorkshopSlots, EachSlotOffersOnlyItsMaterialAndAPlacedOneLeavesTheHoldings)
{
    // Recipe 0 wants two of item 13 but only one is held, which leaves the second slot without a
    // choice. The five of item 11 are there to show that the chooser filters by the slot's
    // material.
    WorkshopFixture f(WorkshopSave({{"u_item_13", 1}, {"u_item_11", 5}}));
    f.Enter();
    f.Tap("OpneScrollRecipe()");
    f.Tap("ChoiceMakeScroll(0)");

    f.Tap("OpneScrollMaterialBox(0)");
    EXPECT_TRUE(f.Shown(f.part->ScrollMaterialBox));
    EXPECT_EQ(f.CountLive("BoxItem["), 1);  // the green stone only, not the red ones
    auto* box = f.town->BoxItem[13]->Get<ItemBoxPrefab>();
    EXPECT_EQ(box->Status, 3);
    EXPECT_EQ(box->MaterialNumber, 0);
    // The route names the item first and the slot second, here item 13 for slot 0.
    EXPECT_EQ(box->Route(), "AddScrollMaterial(13,0)");
    EXPECT_EQ(f.Text(box->ItemCountText), "1");

    f.TapChooserBox(13);
    EXPECT_FALSE(f.Shown(f.part->ScrollMaterialBox));
    EXPECT_EQ(f.CountLive("BoxItem["), 0);
    EXPECT_EQ(f.part->S_Materials[0], 13);
    EXPECT_EQ(f.Held(13), 0);
    EXPECT_EQ(f.StoredInt("u_item_13"), 1);  // not saved until a writing
    // Waits past the icon's drop, so that an icon removed at the end of its animation would be
    // missed here.
    f.Run(ItemObj::kDropSeconds + 0.5);
    EXPECT_EQ(f.SlotIcons(0), 1);  // the slot's picture stays

    // The second green stone is missing: slot 1's chooser is empty.
    f.Tap("OpneScrollMaterialBox(1)");
    EXPECT_EQ(f.CountLive("BoxItem["), 0);
    EXPECT_TRUE(f.Shown(f.part->ScrollMaterialBoxEmpty));
    EXPECT_EQ(f.part->S_Materials[1], 0);

    // Choosing slot 0 again gives its stone back first.
    f.Tap("OpneScrollMaterialBox(0)");
    EXPECT_EQ(f.part->S_Materials[0], 0);
    EXPECT_EQ(f.Held(13), 1);
    f.Frame();
    EXPECT_EQ(f.SlotIcons(0), 0);
    EXPECT_EQ(f.CountLive("BoxItem["), 1);
    EXPECT_FALSE(f.Shown(f.part->ScrollMaterialBoxEmpty));
}

TEST(ScrollWorkshopSlots, ClosingGivesBackExactlyWhatTheSlotsHold)
{
    WorkshopFixture f;
    f.Enter();
    f.Tap("OpneScrollRecipe()");
    f.Tap("ChoiceMakeScroll(0)");
    // Only slot 2 is filled, so closing meets one slot to give back and two empty ones.
    f.Tap("OpneScrollMaterialBox(2)");
    f.TapChooserBox(15);
    // An empty slot holds 0, and 0 is also gold's item number, so giving slots back without
    // checking for empty would add gold. The amount is read here to catch that.
    const int gold = f.Held(0);
    ASSERT_EQ(f.Held(15), 0);

    f.Tap("CloseMakeScroll()");
    EXPECT_EQ(f.Held(15), 1);
    EXPECT_EQ(f.Held(13), 2);
    EXPECT_EQ(f.Held(0), gold);  // the empty slots give nothing, not gold
    EXPECT_EQ(f.part->S_Materials, (std::vector<int>{0, 0, 0}));
    f.Frame();
    EXPECT_EQ(f.SlotIcons(2), 0);
    EXPECT_FALSE(f.Shown(f.part->ScrollMake));
    EXPECT_TRUE(f.Shown(f.part->view.buttons));
    // The next opening starts again on the recipe list.
    f.Tap("OpneScrollRecipe()");
    EXPECT_TRUE(f.Shown(f.part->ScrollChoiceRecipe));
    EXPECT_FALSE(f.Shown(f.part->ScrollChoiceMaterial));
    EXPECT_FALSE(f.Shown(f.part->ScrollMakeStartButton));
}

TEST(ScrollWorkshopSlots, LeavingTheFacilityOrTheGameLosesNoMaterial)
{
    WorkshopFixture f;
    f.Enter();
    f.PlaceAll(0);
    // Placing takes materials out of the holdings in memory but not out of the save. Leaving has
    // to put them back itself, while a reload recovers them from the stored amounts.
    ASSERT_EQ(f.Held(13), 0);
    f.Leave();
    EXPECT_EQ(f.Held(13), 2);
    EXPECT_EQ(f.Held(15), 1);

    f.Enter();
    f.PlaceAll(0);
    f.ReloadTown();  // closed with everything placed
    EXPECT_EQ(f.Held(13), 2);
    EXPECT_EQ(f.Held(15), 1);
}

// --- Writing --------------------------------------------------------------------------

TEST(ScrollWorkshopWriting, AWritingPaysGoldSpendsTheMaterialsAndGivesThreeScrollsOrFourWithTheMandrake)
{
    struct Case {
        const char* what;
        std::map<std::string, int> changes;
        int yield;
    };
    // The yield goes from three to four with artifact 8; the price and the materials stay the
    // same.
    const Case cases[] = {{"plain", {}, 3}, {"with artifact 8", {{"u_artifact_8", 1}}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkshopFixture f(WorkshopSave(c.changes));
        f.Enter();
        f.PlaceAll(0);
        f.Tap("StartMakeScroll()");

        EXPECT_EQ(f.StoredInt("u_scroll_0"), c.yield);
        // 9000 in the save less the price of 1000.
        EXPECT_EQ(f.StoredInt("u_item_0"), 8000);
        EXPECT_EQ(f.StoredInt("u_item_13"), 0);
        EXPECT_EQ(f.StoredInt("u_item_15"), 0);
        // Counts writings, not scrolls, so it is 1 for both yields.
        EXPECT_EQ(f.StoredInt("a_ScrollCount"), 1);
        EXPECT_EQ(f.Banner(), "スクロールの制作成功しました!!");
        EXPECT_EQ(f.Text(f.town->GoldText), "8000");
        EXPECT_EQ(f.part->TargetScroll, MainController::kNone);
        // Closed without giving anything back.
        EXPECT_EQ(f.Held(13), 0);
        EXPECT_EQ(f.Held(15), 0);
        EXPECT_FALSE(f.Shown(f.part->ScrollMake));
        EXPECT_TRUE(f.Shown(f.part->view.buttons));
        f.Frame();
        for (int m = 0; m < 3; ++m) EXPECT_EQ(f.SlotIcons(m), 0);
        f.Run(kLineTyped);
        EXPECT_EQ(f.Said(), "...........できたっ");
    }
}

TEST(ScrollWorkshopWriting, RefusalsChangeNothingAndKeepThePlacedMaterials)
{
    struct Case {
        const char* what;
        std::map<std::string, int> changes;
        int slotsFilled;
        const char* banner;
    };
    // The first case leaves only slot 2 empty. The second fills all three and holds 999 gold, one
    // below the price of 1000, so only the gold can cause the refusal.
    const Case cases[] = {
        {"a slot empty", {}, 2, "必須素材が選択されていません"},
        {"too little gold", {{"u_item_0", 999}}, 3, "金貨が足りません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkshopFixture f(WorkshopSave(c.changes));
        f.Enter();
        f.Tap("OpneScrollRecipe()");
        f.Tap("ChoiceMakeScroll(0)");
        const int items[3] = {13, 13, 15};
        for (int m = 0; m < c.slotsFilled; ++m) {
            f.Tap(eng::Op("OpneScrollMaterialBox", m));
            f.TapChooserBox(items[m]);
        }
        // Read after placing, so any change can only come from the refused writing.
        const int gold = f.Held(0);
        f.Tap("StartMakeScroll()");
        EXPECT_EQ(f.Banner(), c.banner);
        EXPECT_EQ(f.Held(0), gold);
        EXPECT_EQ(f.StoredInt("u_scroll_0"), 0);
        EXPECT_EQ(f.StoredInt("a_ScrollCount"), 0);
        EXPECT_TRUE(f.Shown(f.part->ScrollChoiceMaterial));
        for (int m = 0; m < c.slotsFilled; ++m) EXPECT_EQ(f.part->S_Materials[static_cast<std::size_t>(m)], items[m]);
    }
}

TEST(ScrollWorkshopWriting, WithoutAChosenRecipeNothingIsWritten)
{
    WorkshopFixture f;
    f.Enter();
    f.PlaceAll(0);
    // The recipe is cleared by hand after the slots are filled, so materials and gold suffice and
    // its absence alone stops the writing. Unlike the other refusals this one shows no banner.
    f.part->TargetScroll = MainController::kNone;
    EXPECT_FALSE(f.part->ScrollMakeValidation());
    f.Tap("StartMakeScroll()");
    EXPECT_EQ(f.StoredInt("u_item_0"), 9000);
    EXPECT_EQ(f.Banner(), "");
}

TEST(ScrollWorkshopWriting, TheTenthWritingEarnsItsAchievement)
{
    // Nine stored writings plus this one reach ten; both the count and the achievement are checked
    // in the store, not just in memory.
    WorkshopFixture f(WorkshopSave({{"a_ScrollCount", 9}}));
    f.Enter();
    f.PlaceAll(0);
    f.Tap("StartMakeScroll()");
    EXPECT_EQ(f.StoredInt("a_ScrollCount"), 10);
    EXPECT_EQ(f.StoredInt("u_achievement_15"), 1);
}

}  // namespace
