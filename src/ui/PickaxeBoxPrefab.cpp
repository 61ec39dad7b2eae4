#include "ui/PickaxeBoxPrefab.h"

#include <algorithm>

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
    // Slots run from 0 to upce - 1. A slot with no entry in upe is skipped, because the key is
    // tested before the lookup.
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
    const std::string power = std::to_string(user->upp[n]);
    const std::string durability = std::to_string(user->upd[n]) + "/" + std::to_string(user->upmd[n]);
    stats->text = "掘力 " + power + "\n耐久 " + durability;
    // Long figures step down to the smallest size a phone still shows at 12 CSS px,
    // so that they keep to one line of the band.
    stats->fontSize = std::max(power.size(), durability.size()) <= 8 ? 36.f : 33.f;
}

std::string PickaxeBoxPrefab::Route() const { return eng::Op("OpnePickaxeInfo", PickaxeNumber, Status); }

void PickaxeBoxPrefab::OpneIndex()
{
    if (BoxRoutes* routes = Find<BoxRoutes>()) routes->OpnePickaxeInfo(PickaxeNumber, Status);
    else eng::log::Error("PickaxeBoxPrefab: no controller in scene " + GetScene().Name() + " takes box taps");
    SoundsOf(*this).CallTapSound();
}
