/*
 * Awake fills the tables and tallies before Start lays out the mine; with no player record Start
 * logs an error and builds nothing.
 */
#include "mine/DigController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui/Sound.h"

void DigController::Awake()
{
    DicSetUp();
    DicGetItem();
    DicGetArtifact();
}

void DigController::Start()
{
    if (!userData) {
        eng::log::Error("DigController: the mine has no player record; nothing to dig with");
        return;
    }
    // The rest positions are taken before a strike can shake the panels.
    if (eng::SceneObject* s = Status.Get()) statusRest_ = s->LocalPosition();
    if (eng::SceneObject* b = Blocks.Get()) blocksRest_ = b->LocalPosition();
    SetPickaxe();
    InstantBlock(Stage);
    LevelStatusSet();
    StatusText();
    Tutorial();
}

GameSounds& DigController::SE() const { return SoundsOf(*this); }
