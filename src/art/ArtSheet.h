// The art sheet: every registered picture painted and laid out in one labelled PNG,
// family by family, so the whole look of the game can be reviewed at a glance.
#pragma once

#include <string>

#include "engine/pictures/Pictures.h"

// Paints every picture of `pictures` into a grid with its name under each and
// writes it to `path` as PNG. False with `error` when the file cannot be written or
// a picture could not be made (the sheet is still written, with a red cell there).
bool WriteArtSheet(const eng::Pictures& pictures, const std::string& path, std::string& error);
