// Component: a piece of behaviour attached to a scene object. The engine calls
// Awake when the component is created (for a scene being built, once the whole
// scene is built; for a spawned template, once the template has been built), Start
// on the first frame its object is shown, Update every frame while its object is
// shown, and OnDestroy when its object is removed. A failure escaping any hook is
// logged with the component and object it came from, and the game goes on.
#pragma once

#include <functional>
#include <string>

#include "engine/Routine.h"

namespace eng {

class SceneObject;
class Scene;
class Engine;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    SceneObject& Object() const { return *object_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;

    // The first component of class T in this component's scene, or nullptr.
    template <class T>
    T* Find() const;

    // Starts a routine owned by this component's object; it runs up to its first wait now.
    void StartRoutine(Routine routine, std::string where = {});
    // Calls fn after delay seconds unless this component's object is removed first.
    void Invoke(std::function<void()> fn, double delay, std::string where = {});

    // A readable name of the component's class, for the log.
    std::string TypeName() const;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace eng
