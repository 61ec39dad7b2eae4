/*
 * Keeps the tree of scene objects and works out where each one stands. A parent owns its children
 * through shared pointers while `parent_` is a plain pointer back, so a move has to change both
 * sides. Positions and rectangles are computed up the parent chain at each call, with nothing
 * cached; world objects are projected through the scene's camera. Destroy only sets flags, and new
 * components, routines and delayed calls are handed to the engine.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Ui.h"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string name, bool inWorld)
    : scene_(&scene), name_(std::move(name)), inWorld_(inWorld)
{
}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const
{
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

SceneObject& SceneObject::AddChild(std::string name)
{
    auto child = std::make_shared<SceneObject>(*scene_, std::move(name), inWorld_);
    child->parent_ = this;
    children_.push_back(child);
    return *child;
}

void SceneObject::SetParent(SceneObject& parent)
{
    ++treeChanges_;
    if (&parent == parent_ || &parent == this) return;
    for (const SceneObject* p = &parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // The parent's list may hold the only owning pointer; without this one the erase below could
    // delete the object in the middle of its own move.
    std::shared_ptr<SceneObject> self = shared_from_this();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    }
    parent_ = &parent;
    parent.children_.push_back(self);
    inWorld_ = parent.inWorld_;
}

void SceneObject::SetSiblingIndex(std::size_t index)
{
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto self = shared_from_this();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    // Clamped after the erase, so the index counts the other siblings: in A, B, C, moving A to 1
    // gives B, A, C, and 3 becomes 2, the end. SetAsLastSibling relies on this.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), self);
}

void SceneObject::SetAsLastSibling()
{
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

// Takes the first live child of each name and never goes back to try a later one of the same name.
// An empty path gives this object itself.
SceneObject* SceneObject::FindChild(std::string_view path) const
{
    const SceneObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (!c->destroyRequested_ && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const
{
    // The root adds nothing, so a Button in a Menu under the canvas root gives "Menu/Button", a
    // path the root's FindChild accepts.
    if (!parent_) return {};
    std::string up = parent_->Path();
    return up.empty() ? name_ : up + "/" + name_;
}

namespace {
Vec2 Rotate(Vec2 v, float degrees)
{
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vec2 SceneObject::WorldPosition() const
{
    if (!inWorld_) {
        // On the canvas: the pivot point of the object's rectangle.
        Rect r = CanvasRect();
        return {r.x + r.w * layout_.pivot.x, r.y + r.h * layout_.pivot.y};
    }
    if (!parent_) return position_;
    // The parent's scale applies before its rotation: with a parent at (10, 0), scale 2, turned 90
    // degrees, local (1, 0) becomes (2, 0), then (0, 2), and ends at (10, 2).
    Vec2 local{position_.x * parent_->scale_.x, position_.y * parent_->scale_.y};
    return parent_->WorldPosition() + Rotate(local, parent_->WorldRotation());
}

void SceneObject::SetWorldPosition(Vec2 p)
{
    Vec2 now = WorldPosition();
    if (!inWorld_ || !parent_) {
        // A canvas child's position is added to its rectangle in plain canvas units, so the
        // difference needs no conversion.
        position_ = position_ + (p - now);
        return;
    }
    // Undoes WorldPosition's steps in reverse order, rotation first and then scale. On an axis
    // where the parent's scale is 0 the local position stays as it was, avoiding a division by
    // zero.
    Vec2 delta = Rotate(p - now, -parent_->WorldRotation());
    const Vec2 s = parent_->scale_;
    position_ = position_ + Vec2{s.x != 0 ? delta.x / s.x : 0, s.y != 0 ? delta.y / s.y : 0};
}

float SceneObject::WorldRotation() const { return parent_ ? parent_->WorldRotation() + rotation_ : rotation_; }

SceneObject& SceneObject::Place(Vec2 position, Vec2 size)
{
    // The pivot is left alone, so it is the pivot point that lands at `position` from the parent's
    // centre.
    layout_.anchorMin = layout_.anchorMax = {0.5f, 0.5f};
    layout_.size = size;
    position_ = position;
    return *this;
}

SceneObject& SceneObject::Stretch(float left, float top, float right, float bottom)
{
    layout_.anchorMin = {0, 0};
    layout_.anchorMax = {1, 1};
    layout_.pivot = {0.5f, 0.5f};
    // In a parent 100 wide, insets of 10 left and 30 right give size -40 and position -10: a width
    // of 60 reaching from 10 to 70.
    layout_.size = {-(left + right), -(top + bottom)};
    position_ = {(left - right) / 2, (top - bottom) / 2};
    return *this;
}

Rect SceneObject::CanvasRectUnscaled(const Rect& pr) const
{
    const Layout& l = layout_;
    const float ax0 = pr.x + l.anchorMin.x * pr.w, ay0 = pr.y + l.anchorMin.y * pr.h;
    const float ax1 = pr.x + l.anchorMax.x * pr.w, ay1 = pr.y + l.anchorMax.y * pr.h;
    const float w = (ax1 - ax0) + l.size.x, h = (ay1 - ay0) + l.size.y;
    // The pivot point is found within the span between the anchors and then shifted; the rectangle
    // is laid out around it.
    const float px = ax0 + (ax1 - ax0) * l.pivot.x + position_.x;
    const float py = ay0 + (ay1 - ay0) * l.pivot.y + position_.y;
    return {px - l.pivot.x * w, py - l.pivot.y * h, w, h};
}

Rect SceneObject::CanvasRect() const
{
    if (inWorld_) {
        // Seen through the camera: world units about the object's world position.
        const Camera* cam = scene_->Find<Camera>();
        Vec2 camPos = cam ? cam->Object().WorldPosition() : Vec2{};
        const float ortho = cam && cam->orthoSize > 0 ? cam->orthoSize : 5.f;
        // `orthoSize` is half the height the camera sees: on the 1920 high canvas, the fallback of
        // 5 gives 192 canvas units per world unit.
        const float ppu = kCanvasHeight / (2 * ortho);
        Vec2 wp = WorldPosition();
        float sx = 1, sy = 1;
        for (const SceneObject* o = this; o; o = o->parent_) {
            sx *= o->scale_.x;
            sy *= o->scale_.y;
        }
        // A negative scale mirrors the object, but its rectangle must keep a positive size.
        const float w = layout_.size.x * std::fabs(sx) * ppu, h = layout_.size.y * std::fabs(sy) * ppu;
        const float cx = (wp.x - camPos.x) * ppu + kCanvasWidth / 2;
        // World y grows upwards and canvas y downwards, so the difference is reversed here, and
        // the pivot's height, counted from the bottom, becomes 1 - pivot.y from the top.
        const float cy = (camPos.y - wp.y) * ppu + kCanvasHeight / 2;
        return {cx - layout_.pivot.x * w, cy - (1 - layout_.pivot.y) * h, w, h};
    }
    if (!parent_) return {0, 0, kCanvasWidth, kCanvasHeight};
    Rect r = CanvasRectUnscaled(parent_->CanvasRect());
    if (scale_.x != 1 || scale_.y != 1) {
        const float px = r.x + r.w * layout_.pivot.x, py = r.y + r.h * layout_.pivot.y;
        // Scales about the pivot, which stays in place: x 100, width 50, pivot 0.5 and scale 2
        // give x 75 and width 100.
        r = {px - (px - r.x) * scale_.x, py - (py - r.y) * scale_.y, r.w * scale_.x, r.h * scale_.y};
    }
    return r;
}

void SceneObject::Attach(std::unique_ptr<Component> c)
{
    c->object_ = this;
    // Taken before the move empties `c`. The engine is told last, when the component already knows
    // its object and is in the list.
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->GetEngine().OnComponentAttached(ref);
}

void SceneObject::Destroy()
{
    ++removalsAsked_;
    MarkDestroyed();
}

void SceneObject::MarkDestroyed()
{
    destroyRequested_ = true;
    // Flags the descendants right away, so handles to them come back empty without having to look
    // at their parents.
    for (auto& c : children_) c->MarkDestroyed();
}

void SceneObject::StartRoutine(Routine routine, std::string where)
{
    scene_->GetEngine().StartRoutine(*this, std::move(routine), std::move(where));
}

void SceneObject::Invoke(std::function<void()> fn, double delay, std::string where)
{
    scene_->GetEngine().Invoke(*this, std::move(fn), delay, std::move(where));
}

}  // namespace eng
