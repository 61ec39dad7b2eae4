// Scene: the tree of objects that is on screen now. A scene has an index and a
// name, a canvas root for the interface and a world root for what the camera sees.
// The engine builds a scene from the builder registered for its index and removes
// every object of it when another scene is loaded.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"

namespace eng {

class Engine;

class Scene {
public:
    Scene(Engine& engine, int index, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int Index() const { return index_; }
    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return *engine_; }

    // The canvas root covers the whole 1080 x 1920 canvas.
    SceneObject& Canvas() { return *canvas_; }
    // The world root holds objects placed in world units; the camera looks at them.
    SceneObject& World() { return *world_; }

    // The first component of class T anywhere in the scene (shown or not), or nullptr.
    template <class T>
    T* Find() const
    {
        for (SceneObject* root : {world_.get(), canvas_.get()})
            if (T* t = FindIn<T>(*root)) return t;
        return nullptr;
    }

    // Every component of class T in the scene, in tree order.
    template <class T>
    std::vector<T*> FindAll() const
    {
        std::vector<T*> out;
        for (SceneObject* root : {world_.get(), canvas_.get()}) Collect<T>(*root, out);
        return out;
    }

    // The first object with this name, searched depth first, or nullptr.
    SceneObject* FindObject(std::string_view name) const;

    // Calls fn for every object of the scene in draw order (world first, then canvas).
    template <class Fn>
    void ForEach(Fn&& fn) const
    {
        Walk(*world_, fn);
        Walk(*canvas_, fn);
    }

private:
    template <class T>
    static T* FindIn(const SceneObject& o)
    {
        if (o.IsDestroyed()) return nullptr;
        if (T* t = o.Get<T>()) return t;
        for (const auto& c : o.Children())
            if (T* t = FindIn<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    static void Collect(const SceneObject& o, std::vector<T*>& out)
    {
        if (o.IsDestroyed()) return;
        for (const auto& c : o.Components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& c : o.Children()) Collect<T>(*c, out);
    }
    template <class Fn>
    static void Walk(SceneObject& o, Fn& fn)
    {
        fn(o);
        // Copy: fn may add children.
        auto children = o.Children();
        for (const auto& c : children) Walk(*c, fn);
    }

    Engine* engine_;
    int index_;
    std::string name_;
    std::shared_ptr<SceneObject> world_;
    std::shared_ptr<SceneObject> canvas_;
};

template <class T>
T* Component::Find() const
{
    return GetScene().Find<T>();
}

}  // namespace eng
