/*
 * Puts the artifact's route on the box's button at start, and on a tap asks the scene's BoxRoutes
 * for the card; the tap sound plays even when no controller is found.
 */
#include "ui/ArtifactBoxPrefab.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "ui/BoxRoutes.h"
#include "ui/Sound.h"

void ArtifactBoxPrefab::Start()
{
    if (auto* button = Object().Get<eng::Button>()) button->op = Route();
}

std::string ArtifactBoxPrefab::Route() const { return eng::Op("ArtifactInfoInstant", ArtifactNumber); }

void ArtifactBoxPrefab::OpneIndex()
{
    BoxRoutes* routes = Find<BoxRoutes>();
    if (routes) routes->ArtifactInfoInstant(ArtifactNumber);
    else eng::log::Error("ArtifactBoxPrefab: no controller in scene " + GetScene().Name() + " takes box taps");
    SoundsOf(*this).CallTapSound();
}
