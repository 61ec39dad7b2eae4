// Facility 2, the blacksmith: forging and repairing pickaxes. The town calls its
// entry and exit points on every switch; the forge's and the repair counter's own
// work fills them.
#include "town/MainController.h"

// The blacksmith's greeting and story scenes on entering; the forge's own work fills it.
void MainController::Plant2Permission() {}

// Closes the forge and gives back placed materials; the forge's own work fills it.
void MainController::CloseBlackSmith() {}

// Closes the repair counter; the repair counter's own work fills it.
void MainController::CloseRepairBox() {}
