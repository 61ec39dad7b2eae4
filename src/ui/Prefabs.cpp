#include "ui/Prefabs.h"

#include "engine/Log.h"

eng::SceneObject* SpawnFrom(const std::vector<Prefab>& templates, int index, eng::SceneObject& parent,
                            const std::string& what)
{
    if (index < 0 || index >= static_cast<int>(templates.size()) || !templates[static_cast<std::size_t>(index)]) {
        eng::log::Error("no template " + Indexed(what, index) + " to spawn under " + parent.Path());
        return nullptr;
    }
    return &templates[static_cast<std::size_t>(index)](parent);
}

eng::SceneObject* SpawnNamed(const std::vector<Prefab>& templates, int index, eng::SceneObject& parent,
                             const std::string& what, const std::string& name)
{
    eng::SceneObject* spawned = SpawnFrom(templates, index, parent, what);
    if (spawned) spawned->SetName(name);
    return spawned;
}

std::string Indexed(const std::string& field, int index) { return field + "[" + std::to_string(index) + "]"; }

eng::SceneObject* SpawnFrom(const Prefab& prefab, eng::SceneObject& parent, const std::string& what)
{
    if (!prefab) {
        eng::log::Error("no template " + what + " to spawn under " + parent.Path());
        return nullptr;
    }
    return &prefab(parent);
}
