// Facility 4, the scroll workshop: writing scrolls from recipes. The town calls
// its entry and exit points on every switch; the workshop's own work fills them.
#include "town/MainController.h"

// What the workshop offers on entering (run before its panel appears); the workshop's own work fills it.
void MainController::ScrollMakePermission() {}

// Closes the workshop and gives back placed materials; the workshop's own work fills it.
void MainController::CloseMakeScroll() {}
