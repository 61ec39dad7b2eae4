// The guild's mini-game menu: opening it over the guild's buttons with the
// receptionist's reminder, the ticket count it shows, and closing it again.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"

namespace {

TEST(MiniGameMenu, OpensOverTheGuildsButtonsWithTheTicketsLeftAndCloses)
{
    auto save = SettledSave();
    save["u_minigame_ticket"] = 7;
    MiniGameFixture f(save);
    f.town->ChoiceUI(1);
    f.part->CallMinigameButton(false);
    f.Run(3.0);
    EXPECT_FALSE(f.Shown(f.part->MiniGameButtons));
    EXPECT_TRUE(f.Shown(f.guild->view.buttons));

    f.engine.QueueClick(*f.engine.ActiveScene().FindObject("CallMinigameButton(true)"));
    f.Frame();
    EXPECT_TRUE(f.Shown(f.part->MiniGameButtons));
    EXPECT_FALSE(f.Shown(f.guild->view.buttons));
    EXPECT_EQ(f.Text(f.part->MiniGameTicketText), "ミニゲームチケット残り: 7枚");
    f.Run(2.0);
    EXPECT_EQ(f.Text(f.guild->view.speech), "ミニゲームにはチケットが必要ですよ");

    f.engine.QueueClick(*f.engine.ActiveScene().FindObject("CallMinigameButton(false)"));
    f.Frame();
    EXPECT_FALSE(f.Shown(f.part->MiniGameButtons));
    EXPECT_TRUE(f.Shown(f.guild->view.buttons));
}

TEST(MiniGameMenu, TheCountFollowsTheTicketSpentOnAGame)
{
    MiniGameFixture f;
    f.town->ChoiceUI(1);
    f.part->CallMinigameButton(true);
    f.part->PinBallStart(1);
    f.Frame();
    f.Press();
    f.PlayOut(90);
    f.Run(2.5);  // back at the guild
    f.part->CallMinigameButton(true);
    EXPECT_EQ(f.Text(f.part->MiniGameTicketText), "ミニゲームチケット残り: 2枚");
}

}  // namespace
