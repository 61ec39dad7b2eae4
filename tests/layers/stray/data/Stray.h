// A table reaching up into the town, which the layers' table forbids: the check
// must name this line.
#pragma once

#include "data/DB.h"
#include "town/TownScene.h"
