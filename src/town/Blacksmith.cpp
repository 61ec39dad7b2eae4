// Facility 2, the blacksmith: forging and repairing pickaxes. The blacksmith's own
// part (town/blacksmith) does the work; the town reaches it on every switch and
// when a chooser box is tapped.
#include "engine/Scene.h"
#include "town/MainController.h"
#include "town/blacksmith/BlacksmithPart.h"

void MainController::Plant2Permission()
{
    if (auto* part = Find<BlacksmithPart>()) part->Plant2Permission();
}

void MainController::CloseBlackSmith()
{
    if (auto* part = Find<BlacksmithPart>()) part->CloseBlackSmith();
}

void MainController::CloseRepairBox()
{
    if (auto* part = Find<BlacksmithPart>()) part->CloseRepairBox();
}

void MainController::AddMaterial(int ItemNumber, int MaterialNumber)
{
    if (auto* part = Find<BlacksmithPart>()) part->AddMaterial(ItemNumber, MaterialNumber);
}

void MainController::AddSubMaterial(int ItemNumber, int MaterialNumber)
{
    if (auto* part = Find<BlacksmithPart>()) part->AddSubMaterial(ItemNumber, MaterialNumber);
}
