#include "ui/ItemBoxPrefab.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "player/UserData.h"
#include "ui/BoxRoutes.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

void ItemBoxPrefab::Start()
{
    SceneName = GetScene().Name();
    user_ = Find<UserData>();
    Update();
}

void ItemBoxPrefab::Update()
{
    if (auto* button = Object().Get<eng::Button>()) button->op = Route();
    eng::Label* count = ItemCountText.Get();
    if (!count) return;
    if (SceneName == "Main") {
        UserData* user = user_.Get();
        count->text = user && user->u_item.ContainsKey(ItemNumber) ? std::to_string(user->u_item[ItemNumber]) : "";
        count->fontSize = ui::CountFontSize(count->text.size());
    } else if (SceneName == "Dig") {
        count->text.clear();
    }
}

std::string ItemBoxPrefab::Route() const
{
    if (SceneName == "Main") {
        switch (Status) {
        case 1: return eng::Op("AddMaterial", ItemNumber, MaterialNumber);
        case 2: return eng::Op("AddSubMaterial", ItemNumber, MaterialNumber);
        case 3: return eng::Op("AddScrollMaterial", ItemNumber, MaterialNumber);
        default: break;
        }
    }
    return eng::Op("ItemInfoInstant", ItemNumber);
}

void ItemBoxPrefab::CallInfo()
{
    BoxRoutes* routes = Find<BoxRoutes>();
    if (!routes) {
        eng::log::Error("ItemBoxPrefab: no controller in scene " + GetScene().Name() + " takes box taps");
        return;
    }
    if (SceneName == "Main") {
        switch (Status) {
        case 0: routes->ItemInfoInstant(ItemNumber); break;
        case 1: routes->AddMaterial(ItemNumber, MaterialNumber); break;
        case 2: routes->AddSubMaterial(ItemNumber, MaterialNumber); break;
        case 3: routes->AddScrollMaterial(ItemNumber, MaterialNumber); break;
        default: eng::log::Debug("ItemBoxPrefab: no route for status " + std::to_string(Status)); break;
        }
    } else if (SceneName == "Dig") {
        routes->ItemInfoInstant(ItemNumber);
    }
    SoundsOf(*this).CallTapSound();
}
