// Facility 4, the scroll workshop: writing scrolls from recipes. The workshop's
// own part (town/workshop) does the work; the town reaches it on every switch.
#include "engine/Scene.h"
#include "town/MainController.h"
#include "town/workshop/ScrollWorkshopPart.h"

void MainController::ScrollMakePermission()
{
    if (auto* workshop = Find<ScrollWorkshopPart>()) workshop->ScrollMakePermission();
}

void MainController::CloseMakeScroll()
{
    if (auto* workshop = Find<ScrollWorkshopPart>()) workshop->CloseMakeScroll();
}

void MainController::AddScrollMaterial(int ItemNumber, int MaterialNumber)
{
    if (auto* workshop = Find<ScrollWorkshopPart>()) workshop->AddScrollMaterial(ItemNumber, MaterialNumber);
}
