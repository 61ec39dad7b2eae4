/*
 * Passes a map tap to the guide part, panel first and then his line; the tap sound plays even when
 * no guide is found.
 */
#include "town/guide/MapButtonPrefab.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "town/guide/GuidePart.h"
#include "ui/Sound.h"

void MapButtonPrefab::OpneInfo(int Number)
{
    if (GuidePart* guide = Find<GuidePart>()) {
        guide->MapInfoInstant(Number);
        guide->MapInfoText();
    } else {
        eng::log::Error("MapButtonPrefab: no guide for mine " + std::to_string(Number));
    }
    SoundsOf(*this).CallTapSound();
}
