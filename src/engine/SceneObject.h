// SceneObject: a node of a scene's tree. It has a name, a shown/hidden flag (it is
// shown in the hierarchy only when all its parents are shown), a parent and ordered
// children (the draw order), a local position, rotation and scale, a layout
// rectangle for objects on the canvas, and components.
//
// An object lives either under the scene's canvas root (canvas units, origin at the
// top left, y down) or under its world root (world units, y up, seen through the
// camera). Removal is requested with Destroy() and takes effect after the current
// frame; until then the object still answers, and afterwards every Ref to it is empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace eng {

class Scene;

// Where an object on the canvas stands relative to its parent's rectangle, as
// fractions of that rectangle (anchors, pivot) and canvas units (size, position).
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Added to the span between the anchors: the full size when both anchors meet.
    Vec2 size{0, 0};
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Scene& scene, std::string name, bool inWorld);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Counts what may let a waiting component start (an object shown, moved, a
    // component woken) and removals asked for, so a frame in which neither grew
    // need not walk the tree looking.
    static std::uint64_t TreeChanges() { return treeChanges_; }
    static void NoteTreeChange() { ++treeChanges_; }
    static std::uint64_t RemovalsAsked() { return removalsAsked_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return active_; }
    void SetActive(bool active)
    {
        if (active && !active_) ++treeChanges_;
        active_ = active;
    }
    bool ActiveInHierarchy() const;

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    // Creates a new child at the end of the child list (drawn last).
    SceneObject& AddChild(std::string name);
    // Moves this object under another parent, keeping its local position.
    void SetParent(SceneObject& parent);
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    // A descendant by a path of names separated by '/', or nullptr.
    SceneObject* FindChild(std::string_view path) const;
    // The names from the root down to this object, joined by '/'.
    std::string Path() const;

    Vec2 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec2 p) { position_ = p; }
    // Rotation in degrees, counter-clockwise as seen on screen.
    float LocalRotation() const { return rotation_; }
    void SetLocalRotation(float degrees) { rotation_ = degrees; }
    Vec2 LocalScale() const { return scale_; }
    void SetLocalScale(Vec2 s) { scale_ = s; }

    // Position in the space of the root (world units for world objects, canvas
    // units relative to the canvas rectangle's pivot logic for canvas objects).
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    float WorldRotation() const;

    bool InWorld() const { return inWorld_; }
    Layout& GetLayout() { return layout_; }
    const Layout& GetLayout() const { return layout_; }
    // Shorthand for a fixed-size rectangle centred on a point of its parent.
    SceneObject& Place(Vec2 position, Vec2 size);
    // Stretches over the parent's rectangle with the given insets (left, top, right, bottom).
    SceneObject& Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // The rectangle this object covers on the canvas (world objects through the camera).
    Rect CanvasRect() const;

    template <class T, class... Args>
    T& Add(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    template <class T>
    T* Get() const
    {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // The first component of class T on this object or any descendant.
    template <class T>
    T* GetInChildren() const
    {
        if (auto* t = Get<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetInChildren<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Requests removal of this object and everything under it after the current frame.
    void Destroy();
    // True once removal has been requested.
    bool IsDestroyed() const { return destroyRequested_; }

    Scene& GetScene() const { return *scene_; }

    void StartRoutine(Routine routine, std::string where = {});
    void Invoke(std::function<void()> fn, double delay, std::string where = {});

private:
    static inline std::uint64_t treeChanges_ = 0;
    static inline std::uint64_t removalsAsked_ = 0;

    friend class Scene;
    friend class Engine;
    void Attach(std::unique_ptr<Component> c);
    void MarkDestroyed();
    Rect CanvasRectUnscaled(const Rect& parentRect) const;

    Scene* scene_;
    std::string name_;
    bool inWorld_;
    bool active_ = true;
    bool destroyRequested_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec2 position_{};
    float rotation_ = 0;
    Vec2 scale_{1, 1};
    Layout layout_{};
};

// A handle to a scene object that comes back empty once the object is removed
// (or its removal requested), instead of dangling.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(SceneObject* o) : ptr_(o ? o->weak_from_this() : std::weak_ptr<SceneObject>{}) {}
    ObjectRef(SceneObject& o) : ptr_(o.weak_from_this()) {}

    SceneObject* Get() const
    {
        auto p = ptr_.lock();
        return p && !p->IsDestroyed() ? p.get() : nullptr;
    }
    SceneObject* operator->() const { return Get(); }
    SceneObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { ptr_.reset(); }

private:
    std::weak_ptr<SceneObject> ptr_;
};

// The same for a component: empty once its object is removed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* c) : obj_(c ? &c->Object() : nullptr), comp_(c) {}
    T* Get() const { return obj_ ? comp_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

private:
    ObjectRef obj_;
    T* comp_ = nullptr;
};

}  // namespace eng
