/*
 * Default bodies for both route classes: each one writes the route's name and the item, artifact
 * or other number to the debug log and does nothing else, so a controller overrides just the
 * routes its scene offers.
 */
#include "ui/BoxRoutes.h"

#include <string>

#include "engine/Log.h"

namespace {
void NotHere(const char* route, int number)
{
    eng::log::Debug(std::string("a box asked for ") + route + "(" + std::to_string(number) +
                    "), which this scene does not offer");
}
}  // namespace

void BoxRoutes::ItemInfoInstant(int Number) { NotHere("ItemInfoInstant", Number); }
void BoxRoutes::ArtifactInfoInstant(int Number) { NotHere("ArtifactInfoInstant", Number); }
void BoxRoutes::ScrollInfoInstant(int Number) { NotHere("ScrollInfoInstant", Number); }
void BoxRoutes::OpneScrollInfo(int Number) { NotHere("OpneScrollInfo", Number); }
// The second argument stays unnamed because the log line carries the number alone; an override
// still receives both.
void BoxRoutes::OpnePickaxeInfo(int Number, int) { NotHere("OpnePickaxeInfo", Number); }
void MaterialRoutes::AddMaterial(int ItemNumber, int) { NotHere("AddMaterial", ItemNumber); }
void MaterialRoutes::AddSubMaterial(int ItemNumber, int) { NotHere("AddSubMaterial", ItemNumber); }
void MaterialRoutes::AddScrollMaterial(int ItemNumber, int) { NotHere("AddScrollMaterial", ItemNumber); }
