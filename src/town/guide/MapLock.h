// MapLock: the grey plate with a padlock over a mine of the guide's map that is
// not open yet. The map shows all twelve mines, but only the open ones have a
// button; the lock tells the player why tapping the others does nothing, and that
// the mine's map (an artifact) opens it.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

class UserData;

class MapLock : public eng::Component {
public:
    int mapIndex = 0;        // the mine's key in MapPermit (mine - 1)
    eng::Ref<UserData> user;  // whose open mines decide
    eng::ObjectRef plate;    // the plate and its lock, shown while the mine is closed

    void Start() override { Refresh(); }
    // The open mines change only with the record, but follow it all the same.
    void Update() override { Refresh(); }
    void Refresh();
};
