// Facility 5, the guide: his greeting and first-visit scene, the map of the open
// mines with one information panel per mine, and the departure, which pays the
// mine's lanterns, tells the mine scene where to dig and counts the departure.
#include <string>

#include "engine/Log.h"
#include "mine/DigController.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

namespace {

// The first visit: line 2 is typed at once, line n (3-17) at 2 * (n - 2) s, the end at 32 s.
constexpr int kFirstVisitFirstLine = 3;
constexpr int kFirstVisitLastLine = 17;
constexpr int kFirstVisitEnd = 18;
constexpr double kFirstVisitEndAt = 32;

constexpr int kMines = 12;

// The departure counter of each mine, mine 1 first.
int UserData::* const kDepartures[kMines] = {
    &UserData::a_Map0Count, &UserData::a_Map1Count, &UserData::a_Map2Count,  &UserData::a_Map3Count,
    &UserData::a_Map4Count, &UserData::a_Map5Count, &UserData::a_Map6Count,  &UserData::a_Map7Count,
    &UserData::a_Map8Count, &UserData::a_Map9Count, &UserData::a_Map10Count, &UserData::a_Map11Count,
};

}  // namespace

void MainController::Plant5Permission()
{
    UserData& user = *userData;
    if (user.FirstPlant5 == 0) {
        ShowPose(Plant5Charactor, 2);
        ui::Show(UnderUI, false);
        ui::Show(PlantButton[4], false);
        Run(Plant5Novel(2), "MainController.Plant5Novel");
        for (int line = kFirstVisitFirstLine; line <= kFirstVisitLastLine; ++line)
            Run(FirstPlant5Ivent(static_cast<float>(2 * (line - 2)), line), "MainController.FirstPlant5Ivent");
        Run(FirstPlant5Ivent(static_cast<float>(kFirstVisitEndAt), kFirstVisitEnd), "MainController.FirstPlant5Ivent");
    } else if (user.FirstPlant1 == 1) {
        Run(Plant5Novel(0), "MainController.Plant5Novel");
    }
}

eng::Routine MainController::FirstPlant5Ivent(float WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    ShowPose(Plant5Charactor, Novel % 2 == 1 ? 2 : 1);
    if (Novel != kFirstVisitEnd) {
        Run(Plant5Novel(Novel), "MainController.Plant5Novel");
        co_return;
    }
    // From now on the guide takes the player to the mines.
    InstantMassageWhite(20);
    userData->FirstPlant5 = 1;
    userData->FlagSave();
    ui::Show(UnderUI, true);
    ui::Show(PlantButton[4], true);
    ShowPose(Plant5Charactor, 0);
}

// --- The map -----------------------------------------------------------------------

void MainController::MapButtonInstant()
{
    MapButtonDestroy();
    const IntTable& permit = userData->MapPermit;
    eng::SceneObject* parent = MapButtonParent.Get();
    for (int k = 0; k < static_cast<int>(permit.Count()); ++k) {
        if (permit[k] != 1 || !parent || !prefabs) continue;
        if (k >= static_cast<int>(MapButton.size())) MapButton.resize(static_cast<std::size_t>(k + 1));
        MapButton[static_cast<std::size_t>(k)] = SpawnFrom(prefabs->MapButton, k, *parent, "MapButton");
    }
    MapInfoInstant(1);
}

void MainController::MapButtonDestroy()
{
    const int count = static_cast<int>(userData->MapPermit.Count());
    for (int k = 0; k < count && k < static_cast<int>(MapButton.size()); ++k)
        if (eng::SceneObject* button = MapButton[static_cast<std::size_t>(k)].Get()) button->Destroy();
}

void MainController::MapInfoInstant(int Number)
{
    if (Number < 1 || Number > static_cast<int>(MapInfo.size())) {
        eng::log::Error("MapInfoInstant: no mine " + std::to_string(Number));
        return;
    }
    for (auto& panel : MapInfo) ui::Show(panel, false);
    ui::Show(MapInfo[static_cast<std::size_t>(Number - 1)], true);
}

void MainController::MapInfoText() { Run(Plant5Novel(1), "MainController.Plant5Novel"); }

// --- Departure ----------------------------------------------------------------------

void MainController::StartDig(int Number)
{
    if (!StageNeedTicket.ContainsKey(Number)) {
        eng::log::Error("StartDig: no mine " + std::to_string(Number));
        return;
    }
    UserData& user = *userData;
    const int cost = StageNeedTicket[Number];
    if (user.u_ticket < cost) {
        InstantMassage(9);
        return;
    }
    user.u_ticket -= cost;
    user.ItemSave();
    DigController::Stage = Number;
    // The mine scene replaces the town only after this operation, so the count still lands here.
    SeceneManage(2);
    if (Number >= 1 && Number <= kMines) user.*kDepartures[Number - 1] += 1;
    user.AchievementSave();
}
