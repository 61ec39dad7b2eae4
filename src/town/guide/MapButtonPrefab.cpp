#include "town/guide/MapButtonPrefab.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "town/MainController.h"
#include "ui/Sound.h"

void MapButtonPrefab::OpneInfo(int Number)
{
    if (MainController* town = Find<MainController>()) {
        town->MapInfoInstant(Number);
        town->MapInfoText();
    } else {
        eng::log::Error("MapButtonPrefab: no town controller for mine " + std::to_string(Number));
    }
    SoundsOf(*this).CallTapSound();
}
