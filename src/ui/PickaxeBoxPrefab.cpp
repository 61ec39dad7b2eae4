#include "ui/PickaxeBoxPrefab.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "player/UserData.h"
#include "ui/BoxRoutes.h"
#include "ui/Sound.h"

void PickaxeBoxPrefab::StandFor(int number, int status)
{
    PickaxeNumber = number;
    Status = status;
    if (auto* button = Object().Get<eng::Button>()) button->op = Route();
}

void PickaxeBoxPrefab::Start()
{
    if (auto* button = Object().Get<eng::Button>()) button->op = Route();
    bool equipped = false;
    if (UserData* user = Find<UserData>())
        for (int s = 0; s < user->upce; ++s)
            if (user->upe.ContainsKey(s) && user->upe[s] == PickaxeNumber) equipped = true;
    if (eng::SceneObject* mark = EquipmentText.Get()) mark->SetActive(equipped);
    ShowStats();
}

void PickaxeBoxPrefab::ShowStats()
{
    eng::Label* stats = StatsText.Get();
    UserData* user = Find<UserData>();
    if (!stats || !user || !user->upp.ContainsKey(PickaxeNumber)) return;
    const int n = PickaxeNumber;
    stats->text = "堀力 " + std::to_string(user->upp[n]) + "\n耐久 " + std::to_string(user->upd[n]) + "/" +
                  std::to_string(user->upmd[n]);
}

std::string PickaxeBoxPrefab::Route() const { return eng::Op("OpnePickaxeInfo", PickaxeNumber, Status); }

void PickaxeBoxPrefab::OpneIndex()
{
    if (BoxRoutes* routes = Find<BoxRoutes>()) routes->OpnePickaxeInfo(PickaxeNumber, Status);
    else eng::log::Error("PickaxeBoxPrefab: no controller in scene " + GetScene().Name() + " takes box taps");
    SoundsOf(*this).CallTapSound();
}
