/*
 * Creates a scene's two root objects and finds objects by name beneath them, the world tree before
 * the canvas tree.
 */
#include "engine/Scene.h"

namespace eng {

Scene::Scene(Engine& engine, int index, std::string name)
    : engine_(&engine), index_(index), name_(std::move(name)),
      world_(std::make_shared<SceneObject>(*this, "World", true)),
      canvas_(std::make_shared<SceneObject>(*this, "Canvas", false))
{
}

Scene::~Scene() = default;

namespace {
// Compares descendants only, so a root is never its own match; an object marked for removal hides
// its whole subtree.
SceneObject* FindByName(const SceneObject& o, std::string_view name)
{
    for (const auto& c : o.Children()) {
        if (c->IsDestroyed()) continue;
        if (c->Name() == name) return c.get();
        if (SceneObject* hit = FindByName(*c, name)) return hit;
    }
    return nullptr;
}
}  // namespace

SceneObject* Scene::FindObject(std::string_view name) const
{
    if (SceneObject* o = FindByName(*world_, name)) return o;
    return FindByName(*canvas_, name);
}

}  // namespace eng
