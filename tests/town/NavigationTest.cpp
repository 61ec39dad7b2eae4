// Switching between the five facilities: the camera's place, titles and panels,
// the exit steps of the facility left, the switch counter and its achievement,
// the update notice, the opening of a new game.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "player/UserData.h"
#include "town/blacksmith/BlacksmithPart.h"
#include "town/minigames/MiniGamePart.h"
#include "town/storehouse/StorehousePart.h"
#include "town/workshop/ScrollWorkshopPart.h"

namespace {

float CameraX(TownFixture& f) { return f.town->MainCamera->LocalPosition().x; }

TEST(TownNavigation, EachFacilityHasItsCameraPlaceTitleAndPanel)
{
    TownFixture f;
    const float expected[] = {-20.f, -10.f, 0.f, 5.8f, 14.5f};
    for (int n = 1; n <= 5; ++n) {
        f.town->ChoiceUI(n);
        f.Run(1.0);
        EXPECT_FLOAT_EQ(CameraX(f), expected[n - 1]) << n;
        EXPECT_EQ(f.town->NowPlant, n);
        for (int other = 1; other <= 5; ++other) {
            EXPECT_EQ(f.Shown(f.town->Facility(other)->view.title), other == n) << n << "/" << other;
            EXPECT_EQ(f.Shown(f.town->Facility(other)->view.panel), other == n) << n << "/" << other;
        }
    }
    EXPECT_EQ(f.user->a_PlantCount, 5);
    EXPECT_EQ(f.prefs.GetInt("a_PlantCount"), 5);
}

// A facility whose builder forgot to join the town's table would open with no
// entry or exit steps at all; each number has its own part, and nothing else does.
TEST(TownNavigation, TheTownsTableHoldsOnePartForEachFacility)
{
    TownFixture f;
    for (int n = 1; n <= 5; ++n) {
        TownFacility* part = f.town->Facility(n);
        ASSERT_NE(part, nullptr) << n;
        EXPECT_EQ(part->Number(), n);
        EXPECT_FLOAT_EQ(part->CameraX(), MainController::CameraX(n)) << n;
    }
    EXPECT_EQ(f.town->Facility(0), nullptr);
    EXPECT_EQ(f.town->Facility(6), nullptr);
}

TEST(TownNavigation, LeavingTheStorehouseClosesItsPanelsAndTheirBoxes)
{
    auto save = SettledSave();
    save["u_item_3"] = 2;
    TownFixture f(save);
    f.town->ChoiceUI(3);
    f.storehouse->OpneItemBox();
    f.Frame();
    EXPECT_TRUE(f.Shown("ItemBox"));
    EXPECT_EQ(f.CountLive("BoxItem["), 1);
    f.town->ChoiceUI(5);
    f.Frame();
    EXPECT_FALSE(f.town->ItemBox->ActiveSelf());
    EXPECT_EQ(f.CountLive("BoxItem["), 0);
    EXPECT_EQ(f.CountLive("BoxPickaxe["), 0);
    EXPECT_TRUE(f.storehouse->view.buttons->ActiveSelf());  // the storehouse's buttons are back for next time
}

TEST(TownNavigation, TheStorehouseTheTownOpensOnIsTheCurrentFacilityAndLeavingItClosesItsPanels)
{
    TownFixture f;
    EXPECT_EQ(f.town->NowPlant, 3);
    EXPECT_TRUE(f.Shown(f.storehouse->view.panel));
    f.storehouse->OpneEquipment();
    f.storehouse->OpneEquipmentBox(0);
    f.Frame();
    ASSERT_TRUE(f.Shown(f.storehouse->EquipmentBox));
    f.town->ChoiceUI(1);
    f.town->ChoiceUI(3);
    f.Frame();
    EXPECT_FALSE(f.Shown(f.storehouse->Equipment));
    EXPECT_FALSE(f.Shown(f.storehouse->EquipmentBox));
    EXPECT_EQ(f.CountLive("BoxPickaxe["), 0);
    EXPECT_TRUE(f.Shown(f.storehouse->view.buttons)) << "the storehouse's own buttons are back";
}

TEST(TownNavigation, LeavingTheGuildRemovesARouletteOnScreen)
{
    TownFixture f;
    f.town->ChoiceUI(1);
    auto& wheel = f.engine.ActiveScene().Canvas().AddChild("Roulette");
    f.guild->games->Roulette = &wheel;
    f.town->ChoiceUI(2);
    f.Frame();
    EXPECT_FALSE(f.guild->games->Roulette);
}

TEST(TownNavigation, TheTenthSwitchUnlocksTheVillagerAndTheBarNamesIt)
{
    TownFixture f;
    for (int i = 0; i < 9; ++i) f.town->ChoiceUI(3);
    EXPECT_EQ(f.user->u_achievement[57], 0);
    f.town->ChoiceUI(3);
    EXPECT_EQ(f.user->u_achievement[57], 1);
    EXPECT_EQ(f.prefs.GetInt("u_achievement_57"), 1);
    EXPECT_EQ(f.Text(f.town->AchievementBarText), "実績を解除しました :  村人");
    f.Run(1.0);
    EXPECT_FLOAT_EQ(f.town->AchievementBar->LocalPosition().y, 260.f);  // slid in below the top bar
    f.Run(1.5);
    EXPECT_LT(f.town->AchievementBar->LocalPosition().y, 0.f);  // and out again after 2 s
}

TEST(TownNavigation, TheUpdateNoticeShowsOnceForANewerBuild)
{
    auto save = SettledSave();
    save["u_update_time"] = 0;
    TownFixture f(save);
    EXPECT_TRUE(f.Shown(f.town->UpdateNoticeObj));
    EXPECT_EQ(f.prefs.GetInt("u_update_time"), MainController::kUpdateTime);
    f.town->UpdateNoticeClose();
    EXPECT_FALSE(f.Shown(f.town->UpdateNoticeObj));
    f.Reload();
    EXPECT_FALSE(f.Shown(f.town->UpdateNoticeObj));
}

TEST(TownNavigation, ANewGameOpensWithTheOpeningAndReachesTheGuildAfter22AndAHalfSeconds)
{
    TownFixture f(std::map<std::string, int>{});  // a fresh install
    EXPECT_TRUE(f.Shown(f.town->OpningTextBox));
    EXPECT_FALSE(f.Shown(f.town->UnderUI));
    EXPECT_FLOAT_EQ(CameraX(f), 55.f);
    f.Run(22.4);
    EXPECT_EQ(f.town->NowPlant, 3) << "still the storehouse the town opened on";
    EXPECT_EQ(f.user->FirstAwakeMain, 0);
    f.Run(0.2);
    EXPECT_EQ(f.town->NowPlant, 1);
    EXPECT_FALSE(f.Shown(f.town->OpningTextBox));
    EXPECT_EQ(f.prefs.GetInt("FirstAwakeMain"), 1);
    EXPECT_EQ(f.prefs.GetInt("a_PlantCount"), 1);
    EXPECT_FALSE(f.Shown(f.town->UpdateNoticeObj));  // not examined on the opening's visit
    eng::Label* narration = f.town->OpningTextBox->GetInChildren<eng::Label>();
    EXPECT_EQ(narration->text, "-DELVERDOM-");
}

TEST(TownNavigation, ANewcomerIsToldOfTheUpdateOnTheStartAfterTheOpening)
{
    TownFixture f(std::map<std::string, int>{});  // a fresh install
    f.town->Setup();  // a set-up while the opening plays starts no second opening
    f.Run(23.0);
    EXPECT_EQ(f.town->NowPlant, 1);
    EXPECT_EQ(f.prefs.GetInt("u_update_time"), 0) << "the opening acknowledges nothing";
    // Forging, writing a scroll or discarding renew the holdings in the same visit:
    // the notice waits, as it does for a second set-up.
    f.town->HoldingsChanged();
    f.town->Setup();
    EXPECT_FALSE(f.Shown(f.town->UpdateNoticeObj));
    EXPECT_FALSE(f.Shown(f.town->OpningTextBox));
    f.Reload();
    EXPECT_TRUE(f.Shown(f.town->UpdateNoticeObj));
    EXPECT_EQ(f.prefs.GetInt("u_update_time"), MainController::kUpdateTime);
    f.Reload();
    EXPECT_FALSE(f.Shown(f.town->UpdateNoticeObj));
}

// An action that changes the counts (a supply, a forging, a scroll, a discard)
// renews the holdings: the box lists are sized by the new counts and every
// facility's choice is cleared, whichever facility acted.
TEST(TownNavigation, RenewingTheHoldingsSizesTheBoxListsAndClearsEveryFacilitysChoice)
{
    TownFixture f;
    auto* smith = dynamic_cast<BlacksmithPart*>(f.town->Facility(facility::kBlacksmith));
    auto* workshop = dynamic_cast<ScrollWorkshopPart*>(f.town->Facility(facility::kWorkshop));
    auto* store = dynamic_cast<StorehousePart*>(f.town->Facility(facility::kStorehouse));
    ASSERT_TRUE(smith && workshop && store);
    smith->TargetPickaxe = 1;
    workshop->TargetScroll = 3;
    store->EquipmentTarget = 0;
    store->EquipmentTargetSlot = 0;
    const int before = f.user->upc;
    f.user->AddPickaxe(2, 2, 20, 30, 2);
    ASSERT_EQ(f.user->upc, before + 1);

    f.town->HoldingsChanged();
    EXPECT_EQ(f.town->BoxPickaxe.size(), static_cast<std::size_t>(before + 2));
    EXPECT_EQ(f.town->BoxItem.size(), f.user->u_item.Count());
    EXPECT_EQ(smith->TargetPickaxe, MainController::kNone);
    EXPECT_EQ(workshop->TargetScroll, MainController::kNone);
    EXPECT_EQ(store->EquipmentTarget, MainController::kNone);
    EXPECT_EQ(store->EquipmentTargetSlot, MainController::kNone);
    EXPECT_FALSE(f.Shown(f.town->OpningTextBox));
}

TEST(TownNavigation, TheTopBarStaysHiddenThroughTheOpeningAndReturnsWithTheGuild)
{
    TownFixture f(std::map<std::string, int>{});  // a fresh install
    ASSERT_TRUE(f.town->TopBar);
    EXPECT_FALSE(f.Shown(f.town->TopBar));
    f.Run(22.4);
    EXPECT_FALSE(f.Shown(f.town->TopBar));
    f.Run(0.2);
    EXPECT_TRUE(f.Shown(f.town->TopBar));
    EXPECT_EQ(f.town->GoldText->text, "9000");

    TownFixture settled;  // no opening: the bar is there from the start
    EXPECT_TRUE(settled.Shown(settled.town->TopBar));
}

TEST(TownNavigation, TheBannersShowNumberedMessagesInTheirColoursForASecondAndAHalf)
{
    TownFixture f;
    const eng::Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    struct Case {
        std::function<void(MainController&)> show;
        const char* text;
        eng::Color color;
    } cases[] = {
        {[](MainController& t) { t.InstantMassage(9); }, "ランタンが足りません!!", red},
        {[](MainController& t) { t.InstantMassageWhite(20); }, "採掘へ出発できるようになりました", white},
        {[](MainController& t) { t.InstantSPMassage(3, 5); }, "5回成功した!!", white},
    };
    for (const Case& c : cases) {
        c.show(*f.town);
        EXPECT_EQ(f.Banner(), c.text);
        EXPECT_EQ(f.town->Massage->Get<SystemMassage>()->Text->color, c.color) << c.text;
        f.Run(1.45);
        EXPECT_EQ(f.Banner(), c.text);
        f.Run(0.1);
        EXPECT_EQ(f.Banner(), "");
    }
}

}  // namespace
