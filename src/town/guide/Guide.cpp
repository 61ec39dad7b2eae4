// Facility 5, the guide: his greeting and first-visit scene, the map of the open
// mines with one information panel per mine, and the departure, which pays the
// mine's lanterns, tells the mine scene where to dig and counts the departure.
#include "player/Amount.h"
#include "town/guide/GuidePart.h"

#include <string>

#include "data/MessageNumbers.h"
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

constexpr int kMines = GuidePart::kMines;

// The departure counter of each mine, mine 1 first.
int UserData::* const kDepartures[kMines] = {
    &UserData::a_Map0Count, &UserData::a_Map1Count, &UserData::a_Map2Count,  &UserData::a_Map3Count,
    &UserData::a_Map4Count, &UserData::a_Map5Count, &UserData::a_Map6Count,  &UserData::a_Map7Count,
    &UserData::a_Map8Count, &UserData::a_Map9Count, &UserData::a_Map10Count, &UserData::a_Map11Count,
};

}  // namespace

UserData& GuidePart::User() const { return *Town().userData; }

void GuidePart::Speak(int line) { StartRoutine(Town().Plant5Novel(line), "GuidePart.Plant5Novel"); }

void GuidePart::Enter()
{
    MapButtonInstant();
    Plant5Permission();
}

void GuidePart::Plant5Permission()
{
    MainController& t = Town();
    UserData& user = User();
    if (user.FirstPlant5 == 0) {
        MainController::ShowPose(t.Plant5Charactor, 2);
        ui::Show(t.UnderUI, false);
        ui::Show(t.PlantButton[4], false);
        Speak(2);
        for (int line = kFirstVisitFirstLine; line <= kFirstVisitLastLine; ++line)
            StartRoutine(FirstPlant5Ivent(static_cast<float>(2 * (line - 2)), line), "GuidePart.FirstPlant5Ivent");
        StartRoutine(FirstPlant5Ivent(static_cast<float>(kFirstVisitEndAt), kFirstVisitEnd), "GuidePart.FirstPlant5Ivent");
    } else if (user.FirstPlant1 == 1) {
        Speak(0);
    }
}

eng::Routine GuidePart::FirstPlant5Ivent(float WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    MainController& t = Town();
    MainController::ShowPose(t.Plant5Charactor, Novel % 2 == 1 ? 2 : 1);
    if (Novel != kFirstVisitEnd) {
        Speak(Novel);
        co_return;
    }
    // From now on the guide takes the player to the mines.
    t.InstantMassageWhite(msg::kDigOpen);
    User().FirstPlant5 = 1;
    User().FlagSave();
    ui::Show(t.UnderUI, true);
    ui::Show(t.PlantButton[4], true);
    MainController::ShowPose(t.Plant5Charactor, 0);
}

// --- The map -----------------------------------------------------------------------

void GuidePart::MapButtonInstant()
{
    MapButtonDestroy();
    const IntTable& permit = User().MapPermit;
    eng::SceneObject* parent = MapButtonParent.Get();
    Prefabs* prefabs = Town().prefabs.Get();
    for (int k = 0; k < static_cast<int>(permit.Count()); ++k) {
        if (permit[k] != 1 || !parent || !prefabs) continue;
        if (k >= static_cast<int>(MapButton.size())) MapButton.resize(static_cast<std::size_t>(k + 1));
        MapButton[static_cast<std::size_t>(k)] = SpawnFrom(prefabs->MapButton, k, *parent, "MapButton");
    }
    MapInfoInstant(1);
}

void GuidePart::MapButtonDestroy()
{
    const int count = static_cast<int>(User().MapPermit.Count());
    for (int k = 0; k < count && k < static_cast<int>(MapButton.size()); ++k)
        if (eng::SceneObject* button = MapButton[static_cast<std::size_t>(k)].Get()) button->Destroy();
}

void GuidePart::MapInfoInstant(int Number)
{
    if (Number < 1 || Number > static_cast<int>(MapInfo.size())) {
        eng::log::Error("MapInfoInstant: no mine " + std::to_string(Number));
        return;
    }
    for (auto& panel : MapInfo) ui::Show(panel, false);
    ui::Show(MapInfo[static_cast<std::size_t>(Number - 1)], true);
}

void GuidePart::MapInfoText() { Speak(1); }

// --- Departure ----------------------------------------------------------------------

void GuidePart::StartDig(int Number)
{
    MainController& t = Town();
    if (!t.StageNeedTicket.ContainsKey(Number)) {
        eng::log::Error("StartDig: no mine " + std::to_string(Number));
        return;
    }
    UserData& user = User();
    const int cost = t.StageNeedTicket[Number];
    if (user.u_ticket < cost) {
        t.InstantMassage(msg::kNotEnoughLanterns);
        return;
    }
    user.u_ticket -= cost;
    user.ItemSave();
    DigController::Stage = Number;
    // The mine scene replaces the town only after this operation, so the count still lands here.
    t.SeceneManage(2);
    if (Number >= 1 && Number <= kMines) AddTo(user.*kDepartures[Number - 1], 1);
    user.AchievementSave();
}
