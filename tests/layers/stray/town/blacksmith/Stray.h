// A facility reaching into another facility's folder, which the layers' table
// forbids inside the town: the check must name this line.
#pragma once

#include "town/TownServices.h"
#include "town/guild/GuildPart.h"
