// Facility 1, the miners' guild: entering and leaving it, the receptionist's
// greeting, her first-visit scene with a newly arrived miner, and the clear event
// once every report tier has been claimed, which leads into the ending.
//
// A scene is a set of scene steps started together, each waiting its own delay
// from the start of the scene, so the lines keep their times however long each
// takes to type.
#include <utility>

#include "data/LineNumbers.h"
#include "data/MessageNumbers.h"
#include "engine/Engine.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "town/TownServices.h"
#include "town/SceneSteps.h"
#include "town/guild/GuildPart.h"
#include "town/minigames/MiniGamePart.h"
#include "ui/UiKit.h"

namespace {


// Her pictures: the two she takes turns with, and moved (startled, or touched at the end).
constexpr int kPoseRest = 0, kPoseEven = 1, kPoseMoved = 2;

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
    const TownServices& t = Town();
    UserData& user = t.User();
    if (user.FirstPlant1 == 0) {
        view.Pose(kPoseMoved);
        t.ShowNavigation(false);
        view.ShowButtons(false);
        Say(line::guild::kFirstVisit);
        for (const SceneLine& s : kFirstVisit) StartRoutine(FirstGuildIvent(s.at, s.line), "GuildPart.FirstGuildIvent");
    } else if (user.FirstPlant1 == 1) {
        if (user.u_artifact_reward == kAllTiersClaimed) {
            ClearIvent();
        } else {
            const int greeting = GetEngine().Rand().Range(0, 2) == 1 ? line::guild::kMiniGames : line::guild::kGreeting;
            Say(greeting);
        }
    }
}

eng::Routine GuildPart::FirstGuildIvent(double WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    const TownServices& t = Town();
    const bool surprised = Novel == line::guild::kSurprised || Novel == line::guild::kSurprisedAgain;
    view.Pose(surprised ? kPoseMoved : (Novel % 2 == 1 ? kPoseRest : kPoseEven));
    if (Novel != kFirstVisitEnd) {
        Say(Novel);
        co_return;
    }
    // The guild's goal is set: collect the artifacts.
    t.InstantMassageWhite(msg::kClearGoal);
    t.User().FirstPlant1 = 1;
    t.User().GuildSave();
    t.ShowNavigation(true);
    view.ShowButtons(true);
    view.Pose(kPoseRest);
}

void GuildPart::ClearIvent()
{
    const TownServices& t = Town();
    view.Pose(kPoseMoved);
    t.ShowNavigation(false);
    view.ShowButtons(false);
    t.Clock().ClearTimeSave();
    for (int line = kClearFirstLine; line <= kClearLastLine; ++line)
        StartRoutine(ClearIventNovels(2.0 * (line - kClearFirstLine), line), "GuildPart.ClearIventNovels");
    StartRoutine(ClearIventNovels(kClearEndAt, kClearEnd), "GuildPart.ClearIventNovels");
}

eng::Routine GuildPart::ClearIventNovels(double WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    const TownServices& t = Town();
    const bool moved = Novel == line::guild::kMoved || Novel == line::guild::kMovedAgain;
    view.Pose(moved ? kPoseMoved : (Novel % 2 == 1 ? kPoseRest : kPoseEven));
    if (Novel != kClearEnd) {
        Say(Novel);
        co_return;
    }
    // The ending is the town's: it outlives the guild's panel, which goes now.
    t.PlayEnding();
    t.User().u_artifact_reward = kCleared;
    t.User().ArtifactSave();
    ui::Show(view.panel, false);
}

void GuildPart::Enter()
{
    PermitSupport();
    if (MiniGamePart* g = games.Get()) g->CallMinigameButton(false);
    Plant1Permission();
}

// A roulette left on screen goes with the guild.
void GuildPart::Leave()
{
    if (MiniGamePart* g = games.Get()) g->FinishRoulette();
}
