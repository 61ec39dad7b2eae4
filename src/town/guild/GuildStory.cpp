// Facility 1, the miners' guild: the receptionist's greeting, her first-visit
// scene with a newly arrived miner, and the clear event once every report tier
// has been claimed, which leads into the ending.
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

void MainController::Plant1Permission()
{
    UserData& user = *userData;
    if (user.FirstPlant1 == 0) {
        ShowPose(Plant1Charactor, 2);
        ui::Show(UnderUI, false);
        ui::Show(PlantButton[0], false);
        Run(Plant1Novel(9), "MainController.Plant1Novel");
        for (const SceneLine& s : kFirstVisit)
            Run(FirstGuildIvent(static_cast<float>(s.at), s.line), "MainController.FirstGuildIvent");
    } else if (user.FirstPlant1 == 1) {
        if (user.u_artifact_reward == kAllTiersClaimed) {
            ClearIvent();
        } else {
            const int greeting = Rand().Range(0, 2) == 1 ? 6 : 0;
            Run(Plant1Novel(greeting), "MainController.Plant1Novel");
        }
    }
}

eng::Routine MainController::FirstGuildIvent(float WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    const bool surprised = Novel == 21 || Novel == 23;
    ShowPose(Plant1Charactor, surprised ? 2 : (Novel % 2 == 1 ? 0 : 1));
    if (Novel != kFirstVisitEnd) {
        Run(Plant1Novel(Novel), "MainController.Plant1Novel");
        co_return;
    }
    // The guild's goal is set: collect the artifacts.
    InstantMassageWhite(msg::kClearGoal);
    userData->FirstPlant1 = 1;
    userData->GuildSave();
    ui::Show(UnderUI, true);
    ui::Show(PlantButton[0], true);
    ShowPose(Plant1Charactor, 0);
}

void MainController::ClearIvent()
{
    ShowPose(Plant1Charactor, 2);
    ui::Show(UnderUI, false);
    ui::Show(PlantButton[0], false);
    if (timeData) timeData->ClearTimeSave();
    for (int line = kClearFirstLine; line <= kClearLastLine; ++line)
        Run(ClearIventNovels(static_cast<float>(2 * (line - kClearFirstLine)), line), "MainController.ClearIventNovels");
    Run(ClearIventNovels(static_cast<float>(kClearEndAt), kClearEnd), "MainController.ClearIventNovels");
}

eng::Routine MainController::ClearIventNovels(float WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    const bool moved = Novel == 27 || Novel == 36;
    ShowPose(Plant1Charactor, moved ? 2 : (Novel % 2 == 1 ? 0 : 1));
    if (Novel != kClearEnd) {
        Run(Plant1Novel(Novel), "MainController.Plant1Novel");
        co_return;
    }
    Run(Ending(), "MainController.Ending");
    userData->u_artifact_reward = kCleared;
    userData->ArtifactSave();
    ui::Show(Plant[0], false);
}

void GuildPart::Enter()
{
    PermitSupport();
    if (MiniGamePart* games = GetScene().Find<MiniGamePart>()) games->CallMinigameButton(false);
    Town().Plant1Permission();
}

void GuildPart::Leave() { Town().FinishRoulette(); }

void MainController::FinishRoulette()
{
    if (eng::SceneObject* wheel = Roulette.Get()) wheel->Destroy();
}
