// Facility 1, the miners' guild: entering and leaving it, the receptionist's
// greeting, her first-visit scene with a newly arrived miner, and the clear event
// once every report tier has been claimed, which leads into the ending.
//
// A scene is a set of scene steps started together, each waiting its own delay
// from the start of the scene, so the lines keep their times however long each
// takes to type.
#include <utility>

#include "data/MessageNumbers.h"
#include "engine/Engine.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "town/guild/GuildPart.h"
#include "town/minigames/MiniGamePart.h"
#include "ui/UiKit.h"

namespace {

struct SceneLine {
    double at;  // seconds from the start of the scene
    int line;   // Plant1MassageList line, or the scene's end number
};

// The first visit: line 9 is typed at once, then these.
constexpr int kFirstVisitEnd = 25;
constexpr SceneLine kFirstVisit[] = {
    {2, 10},  {5, 11},  {8, 12},  {11, 13}, {14, 14}, {17, 15}, {20, 16}, {21, 17},
    {24, 18}, {27, 19}, {30, 20}, {33, 21}, {36, 22}, {39, 23}, {42, 24}, {45, kFirstVisitEnd},
};

// The clear event: lines 25 to 36 two seconds apart, the end at 26 s.
constexpr int kClearFirstLine = 25;
constexpr int kClearLastLine = 36;
constexpr int kClearEnd = 37;
constexpr double kClearEndAt = 26;

// The report tiers claimed that start the clear event, and the mark of a cleared game.
constexpr int kAllTiersClaimed = 7;
constexpr int kCleared = 99;

}  // namespace

void GuildPart::Plant1Permission()
{
    MainController& t = Town();
    UserData& user = *t.userData;
    if (user.FirstPlant1 == 0) {
        MainController::ShowPose(t.Plant1Charactor, 2);
        ui::Show(t.UnderUI, false);
        ui::Show(t.PlantButton[0], false);
        Say(9);
        for (const SceneLine& s : kFirstVisit)
            StartRoutine(FirstGuildIvent(static_cast<float>(s.at), s.line), "GuildPart.FirstGuildIvent");
    } else if (user.FirstPlant1 == 1) {
        if (user.u_artifact_reward == kAllTiersClaimed) {
            ClearIvent();
        } else {
            const int greeting = GetEngine().Rand().Range(0, 2) == 1 ? 6 : 0;
            Say(greeting);
        }
    }
}

eng::Routine GuildPart::FirstGuildIvent(float WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    MainController& t = Town();
    const bool surprised = Novel == 21 || Novel == 23;
    MainController::ShowPose(t.Plant1Charactor, surprised ? 2 : (Novel % 2 == 1 ? 0 : 1));
    if (Novel != kFirstVisitEnd) {
        Say(Novel);
        co_return;
    }
    // The guild's goal is set: collect the artifacts.
    t.InstantMassageWhite(msg::kClearGoal);
    t.userData->FirstPlant1 = 1;
    t.userData->GuildSave();
    ui::Show(t.UnderUI, true);
    ui::Show(t.PlantButton[0], true);
    MainController::ShowPose(t.Plant1Charactor, 0);
}

void GuildPart::ClearIvent()
{
    MainController& t = Town();
    MainController::ShowPose(t.Plant1Charactor, 2);
    ui::Show(t.UnderUI, false);
    ui::Show(t.PlantButton[0], false);
    if (t.timeData) t.timeData->ClearTimeSave();
    for (int line = kClearFirstLine; line <= kClearLastLine; ++line)
        StartRoutine(ClearIventNovels(static_cast<float>(2 * (line - kClearFirstLine)), line), "GuildPart.ClearIventNovels");
    StartRoutine(ClearIventNovels(static_cast<float>(kClearEndAt), kClearEnd), "GuildPart.ClearIventNovels");
}

eng::Routine GuildPart::ClearIventNovels(float WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    MainController& t = Town();
    const bool moved = Novel == 27 || Novel == 36;
    MainController::ShowPose(t.Plant1Charactor, moved ? 2 : (Novel % 2 == 1 ? 0 : 1));
    if (Novel != kClearEnd) {
        Say(Novel);
        co_return;
    }
    // The ending is the town's: it outlives the guild's panel, which goes now.
    t.StartRoutine(t.Ending(), "MainController.Ending");
    t.userData->u_artifact_reward = kCleared;
    t.userData->ArtifactSave();
    ui::Show(t.Plant[0], false);
}

void GuildPart::Enter()
{
    PermitSupport();
    if (MiniGamePart* games = GetScene().Find<MiniGamePart>()) games->CallMinigameButton(false);
    Plant1Permission();
}

// A roulette left on screen goes with the guild.
void GuildPart::Leave()
{
    if (MiniGamePart* games = GetScene().Find<MiniGamePart>()) games->FinishRoulette();
}
