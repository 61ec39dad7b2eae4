// The roulette: the sector of a resting angle, the slowing wheel coming to rest
// and paying the sector under the pointer, the prizes, and putting the wheel away.
#include <gtest/gtest.h>

#include <cmath>

#include "MiniGameFixture.h"

namespace {

Roulette& Wheel(MiniGameFixture& f) { return *f.engine.ActiveScene().Find<Roulette>(); }

// The guild with its mini-game menu open, where the wheel turns.
void OpenMenu(MiniGameFixture& f)
{
    f.town->ChoiceUI(1);
    f.part->CallMinigameButton(true);
    f.Frame();
}

TEST(RouletteCheck, TheSectorsEdgesAreThoseOfTheWheel)
{
    const std::pair<int, int> cases[] = {{0, 0},   {25, 0},  {26, 1},  {66, 1},  {67, 2},  {113, 2},
                                         {114, 3}, {157, 3}, {158, 4}, {206, 4}, {207, 5}, {248, 5},
                                         {249, 6}, {295, 6}, {296, 7}, {335, 7}, {336, 0}, {360, 0}};
    for (auto [angle, sector] : cases) EXPECT_EQ(Roulette::Check(angle), sector) << angle;
}

// Starts the wheel, lets it turn `frames` frames, asks it to stop and runs until it rests.
int SpinAndStop(MiniGameFixture& f, int frames)
{
    Roulette& wheel = Wheel(f);
    wheel.StartRoulette();
    for (int i = 0; i < frames; ++i) f.Frame();
    wheel.StopRoulette();
    int stopping = 0;
    while (wheel.Flag && stopping < 2000) {
        f.Frame();
        ++stopping;
    }
    return stopping;
}

TEST(RouletteSpin, TheWheelSlowsToRestAndPaysTheSectorUnderThePointer)
{
    MiniGameFixture f;
    OpenMenu(f);
    Roulette& wheel = Wheel(f);
    EXPECT_TRUE(f.Shown(wheel.StartButton));
    const int stopping = SpinAndStop(f, 17);
    // 180 fast steps to just under 1, 200 slow ones to just under 0, then it rests.
    EXPECT_EQ(stopping, 381);
    EXPECT_FALSE(wheel.Flag);
    EXPECT_EQ(wheel.Speed(), 0.f);
    EXPECT_FALSE(f.Shown(wheel.StartButton));
    EXPECT_FALSE(f.Shown(wheel.StopButton));
    EXPECT_TRUE(f.Shown(wheel.FinishButton));

    const int sector = Roulette::Check(static_cast<int>(std::ceil(wheel.roulette)));
    const int tickets[8] = {100, 50, 0, 0, 50, 100, 0, 0};
    const int gold[8] = {0, 0, 2000, 1000, 0, 0, 2000, 1000};
    EXPECT_EQ(f.user->u_ticket, 300 + tickets[sector]);
    EXPECT_EQ(f.user->u_item[0], 9000 + gold[sector]);
    EXPECT_EQ(f.Text(f.part->RoulettePrizeText), std::string(MiniGamePart::RoulettePrizeName(sector)) + " を獲得!!");
    // At rest it stays put.
    const float rest = wheel.Angle();
    f.Run(1.0);
    EXPECT_EQ(wheel.Angle(), rest);
}

TEST(RouletteSpin, ARestJustPastAnEdgeCountsAsTheNextWholeDegree)
{
    // How far a wheel stopped at once turns before it rests, measured on a first wheel.
    float travel = 0;
    {
        MiniGameFixture f;
        OpenMenu(f);
        SpinAndStop(f, 0);
        travel = Wheel(f).roulette;
    }
    struct Case {
        float rest;
        int tickets;
    };
    for (const Case& c : {Case{25.3f, 50}, Case{335.2f, 100}}) {
        MiniGameFixture f;
        OpenMenu(f);
        Roulette& wheel = Wheel(f);
        wheel.Object().SetLocalRotation(c.rest - travel);
        SpinAndStop(f, 0);
        EXPECT_NEAR(wheel.roulette, c.rest, 0.05) << c.rest;
        EXPECT_EQ(f.user->u_ticket, 300 + c.tickets) << c.rest;
    }
}

TEST(RouletteReward, EachSectorPaysItsPrizeStoresAndRestartsTheAdvertisementsWait)
{
    struct Case {
        int sector, tickets, gold;
    };
    const Case cases[] = {{0, 100, 0}, {1, 50, 0}, {2, 0, 2000}, {3, 0, 1000}, {4, 50, 0},
                          {5, 100, 0}, {6, 0, 2000}, {7, 0, 1000}, {8, 0, 0}};
    for (const Case& c : cases) {
        MiniGameFixture f;
        f.clock.Set(eng::DateTime{2027, 1, 1, 12, 34, 0});
        f.part->RouletteReward(c.sector);
        EXPECT_EQ(f.prefs.GetInt("u_ticket"), 300 + c.tickets) << c.sector;
        EXPECT_EQ(f.prefs.GetInt("u_item_0"), 9000 + c.gold) << c.sector;
        EXPECT_EQ(f.Banner(), "アイテムを受け取りました!!");
        EXPECT_EQ(f.Text(f.town->TicketText), std::to_string(300 + c.tickets));
        EXPECT_EQ(f.prefs.GetInt("Ad_hour"), 12) << c.sector;
        EXPECT_EQ(f.prefs.GetInt("Ad_minute"), 34) << c.sector;
    }
}

TEST(RouletteFinish, TheCloseButtonPutsTheWheelAwayForTheRestOfTheVisit)
{
    MiniGameFixture f;
    OpenMenu(f);
    SpinAndStop(f, 5);
    f.engine.QueueClick(*Wheel(f).FinishButton);
    f.Frame();
    EXPECT_FALSE(f.part->Roulette);
    EXPECT_EQ(f.engine.ActiveScene().Find<Roulette>(), nullptr);
    EXPECT_TRUE(f.Shown("RouletteDone"));
}

}  // namespace
