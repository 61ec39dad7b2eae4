// The ending's credits played through the controls: the clear event at the guild
// leads into the records and then the four credits, each heading with its names
// one to a line, as the player reads them in the narration box.
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"

namespace {

const std::string kTown = "--scene 1 --seed 1 --clock 2027-01-01T10:00:00";

TEST(EndingScenario, TheCreditsNameWhoPaintedAndSynthesisedTheGameAndWhoMadeIt)
{
    GameSandbox game("ending-credits");
    ASSERT_TRUE(game.Prepare(SettledPlayer({{"FirstPlant2", 1}, {"u_artifact_reward", 7}})));
    // The clear event ends 26 s after the guild opens; the credits follow the
    // records 20 s later, and each is read just before the next begins.
    GameRun run = game.Play("tap ChoiceUI(1)\nwait 51.8\ntext OpningTextBox\n"
                            "wait 3\ntext OpningTextBox\nwait 2\ntext OpningTextBox\nwait 2\ntext OpningTextBox\n",
                            kTown);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "- Illustration - \n DELVERDOM Painter: townsfolk \n DELVERDOM Painter: town, mines \n"
              " DELVERDOM Painter: tools, finds \n DELVERDOM Painter: blocks, icons\n"
              "- BGM - \n DELVERDOM Synth: town, mine \n DELVERDOM Synth: sea\n"
              "- SE - \n DELVERDOM Synth: effects\n"
              "- Produce - \n The DELVERDOM developers\n");
}

}  // namespace
