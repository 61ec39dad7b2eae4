// DebugTool: the testers' panel, shown only when the game is started with --debug.
// Its three buttons change the player record and save it at once: forget the
// blocks broken (so the mine's tutorial shows again), fill every item and artifact,
// and reset the artifacts. Artifact changes reach the derived values (slots, maps,
// recipes) with the next scene, when the record is built again.
#pragma once

#include "data/DB.h"
#include "engine/Geometry.h"
#include "engine/SceneObject.h"

class UserData;

class DebugTool : public DB {
public:
    eng::Ref<UserData> userData;  // the scene's record

    // Builds the tables on the first frame.
    void Start() override;

    // Blocks broken back to 0: the mine shows its tutorial again.
    void DebugButton1();
    // Ten of every item, every artifact, and 10000 gold. Number is not used.
    void DebugButton2(int Number);
    // Every artifact cleared, then every artifact 0-62 held.
    void DebugButton3();

private:
    void AllItemN(int count);
    void AllArtifact();
    void ArtifactReset();
};

// Adds the debug panel at `at` (top-left, canvas units in parent) when the game runs
// with --debug, working on userData; nullptr (and nothing added) otherwise.
eng::SceneObject* AddDebugPanel(eng::SceneObject& parent, UserData& userData, eng::Vec2 at = {40, 200});
