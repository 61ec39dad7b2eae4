// Prefabs: the scene's template registry. A template (Prefab) builds one object
// tree as the last child of the object it is given and returns its root; every
// list entry, card, picture and effect that the town and the mine spawn at run
// time comes from here. The engine wakes the new components when the operation
// that spawned them returns.
//
// AddSharedTemplates fills the entries both scenes use (boxes, pictures, the
// information card, the pickaxe icons and the equipment marker); the town adds
// its map buttons and pinball modes, the mine its break effects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

using Prefab = std::function<eng::SceneObject&(eng::SceneObject& parent)>;

class Prefabs : public eng::Component {
public:
    std::vector<Prefab> BoxItem;        // by item id 0-35
    std::vector<Prefab> BoxPickaxe;     // by pickaxe kind 0-2
    std::vector<Prefab> DropItem;       // the item's picture, by item id (0 is gold)
    Prefab ItemInfo;                    // the information card
    std::vector<Prefab> PickaxeIcon;    // by pickaxe kind
    std::vector<Prefab> BoxScroll;      // by scroll number 0-20
    std::vector<Prefab> ScrollIcon;     // by scroll number
    std::vector<Prefab> ArtifactIcon;   // by artifact number 0-62
    std::vector<Prefab> BoxArtifact;    // by artifact number
    Prefab EquipmentText;               // the striking-slot marker of the mine
    std::vector<Prefab> MapButton;      // by map index 0-11 (the town)
    std::vector<Prefab> MapInfo;        // the town's own; no code spawns it
    std::vector<Prefab> BrakeObj;       // the three break effects (the mine)
    std::vector<Prefab> PinBallPrefab;  // by pinball mode, from 1 (the town)
};

// Spawns entry `index` of a template array under parent; logs and returns nullptr
// when the array has no such entry, so a missing template never takes the scene down.
eng::SceneObject* SpawnFrom(const std::vector<Prefab>& templates, int index, eng::SceneObject& parent,
                            const std::string& what);
// Spawns entry `index` as SpawnFrom does and names the new object `name`. A list's
// box answers to what it stands for, not to the template that drew it: pickaxe
// number 12 is "BoxPickaxe[12]" whatever its kind, so a script can tap any one box
// of a list by its number; the template keeps its own name ("BoxPickaxe[1]" for
// kind 1) for the log.
eng::SceneObject* SpawnNamed(const std::vector<Prefab>& templates, int index, eng::SceneObject& parent,
                             const std::string& what, const std::string& name);
// Spawns a single template, or logs and returns nullptr when it is unset.
eng::SceneObject* SpawnFrom(const Prefab& prefab, eng::SceneObject& parent, const std::string& what);

// "Field[index]", the form of every numbered id ("BoxItem[7]", "BoxItem[7][2]").
std::string Indexed(const std::string& field, int index);

// Fills the templates the town and the mine share.
void AddSharedTemplates(Prefabs& prefabs);
