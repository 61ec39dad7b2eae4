/*
 * Keeps a Box2D simulation and the scene's objects in agreement. Rigid bodies and colliders
 * register with the world component when they awake, but their Box2D counterparts are made at the
 * start of the next step, so what is asked of a body before then waits in its pending fields. Each
 * step makes what is pending, copies in the objects the game has moved, simulates, copies the
 * results back and last hands out the contacts the listener wrote down. The world and its
 * components point at each other without owning, so whichever goes first must clear the other's
 * pointers.
 */
#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace eng {

namespace {

// Degrees in a radian, about 57.3: angles are multiplied by it on the way out of Box2D and divided
// by it on the way in.
constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 Ours(b2Vec2 v) { return {v.x, v.y}; }

// Reverses the cast MakeFixtures makes when it stores the collider's address in the fixture.
Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

template <class T>
void Erase(std::vector<T*>& v, T* x)
{
    // A pointer that is not in the list changes nothing; the Remove methods count on this, since a
    // component already made has left its pending list.
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// On failure the caller keeps a null world: it is never simulated, and its later removal has
// nothing to undo.
PhysicsWorld* WorldOf(Component& c)
{
    if (!c.Object().InWorld()) {
        log::Error(c.TypeName() + " on " + c.Object().Path() + " is on the canvas; physics works only in the world");
        return nullptr;
    }
    auto* w = c.Find<PhysicsWorld>();
    if (!w) log::Error(c.TypeName() + " on " + c.Object().Path() + ": the scene has no PhysicsWorld");
    return w;
}

}  // namespace

// Box2D reports contacts from inside its step; they are only written down here.
struct PhysicsWorld::Listener : b2ContactListener {
    PhysicsWorld* owner;
    explicit Listener(PhysicsWorld* w) : owner(w) {}

    void Note(b2Contact* contact, bool begin)
    {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Contact c{ColliderOf(fa), ColliderOf(fb), begin, fa->IsSensor() || fb->IsSensor(), {}, {}, {}, {}};
        // A fixture that carries no collider has nobody to tell.
        if (!c.a || !c.b) return;
        // An end carries only who parted; its point, normal and velocities keep their defaults.
        if (begin) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            // Box2D computes no contact points for sensors, so a trigger's contact takes the
            // position of the second body instead.
            const b2Vec2 p = contact->GetManifold()->pointCount > 0 ? wm.points[0] : fb->GetBody()->GetPosition();
            c.point = Ours(p);
            c.normal = Ours(wm.normal);
            // Velocity at the touching point includes the body's spin: at 2 radians per second, a
            // point 3 units from the centre gains 6 units per second. It is read now because by
            // delivery the step has changed it.
            c.velocityA = Ours(fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
            c.velocityB = Ours(fb->GetBody()->GetLinearVelocityFromWorldPoint(p));
        }
        owner->contacts_.push_back(c);
    }
    void BeginContact(b2Contact* contact) override { Note(contact, true); }
    void EndContact(b2Contact* contact) override { Note(contact, false); }
};

// ---- RigidBody ---------------------------------------------------------------

RigidBody::~RigidBody()
{
    // After OnDestroy, or once the world has gone, the pointer is already null and this does
    // nothing.
    if (world_) world_->Remove(*this);
}

void RigidBody::Awake()
{
    // The assignment inside the condition is meant: it stores the world and tests it at once.
    if ((world_ = WorldOf(*this))) world_->Add(*this);
}

void RigidBody::OnDestroy()
{
    if (world_) world_->Remove(*this);
}

Vec2 RigidBody::Velocity() const { return body_ ? Ours(body_->GetLinearVelocity()) : pendingVelocity_; }

void RigidBody::SetVelocity(Vec2 v)
{
    if (body_) {
        body_->SetLinearVelocity(B2(v));
        body_->SetAwake(true);
    } else {
        pendingVelocity_ = v;
        velocitySet_ = true;
    }
}

float RigidBody::AngularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDegrees : pendingSpin_; }

void RigidBody::SetAngularVelocity(float degreesPerSecond)
{
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond / kDegrees);
        body_->SetAwake(true);
    } else {
        pendingSpin_ = degreesPerSecond;
        spinSet_ = true;
    }
}

void RigidBody::SetGravityScale(float scale)
{
    // Stored even when there is no body yet, because MakeBody reads this field.
    gravityScale = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Box2D does not wake a body for a new scale, so a sleeping one would hang or lie where it
        // is.
        body_->SetAwake(true);
    }
}

void RigidBody::AddForce(Vec2 force)
{
    if (body_) body_->ApplyForceToCenter(B2(force), true);
    else pendingForce_ = pendingForce_ + force;
}

void RigidBody::AddImpulse(Vec2 impulse)
{
    if (body_) body_->ApplyLinearImpulseToCenter(B2(impulse), true);
    else pendingImpulse_ = pendingImpulse_ + impulse;
}

// Zero before the body exists, and also for static and kinematic bodies, to which Box2D gives no
// mass.
float RigidBody::Mass() const { return body_ ? body_->GetMass() : 0; }

// ---- Colliders -----------------------------------------------------------------

Collider::~Collider()
{
    if (world_) world_->Remove(*this);
}

void Collider::Awake()
{
    if ((world_ = WorldOf(*this))) world_->Add(*this);
}

void Collider::OnDestroy()
{
    if (world_) world_->Remove(*this);
}

std::vector<std::unique_ptr<b2Shape>> CircleCollider::Shapes() const
{
    auto s = std::make_unique<b2CircleShape>();
    s->m_radius = radius;
    s->m_p = B2(offset);
    std::vector<std::unique_ptr<b2Shape>> out;
    out.push_back(std::move(s));
    return out;
}

std::vector<std::unique_ptr<b2Shape>> BoxCollider::Shapes() const
{
    auto s = std::make_unique<b2PolygonShape>();
    // SetAsBox takes half sizes: a box of 2 by 1 passes 1 and 0.5. The angle turns it about its
    // own centre at the offset, not about the object's position.
    s->SetAsBox(size.x / 2, size.y / 2, B2(offset), angle / kDegrees);
    std::vector<std::unique_ptr<b2Shape>> out;
    out.push_back(std::move(s));
    return out;
}

std::vector<std::unique_ptr<b2Shape>> PolygonCollider::Shapes() const
{
    std::vector<std::unique_ptr<b2Shape>> out;
    // An empty result leaves the collider without fixtures, so it stays unsimulated and touches
    // nothing.
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
        log::Error("PolygonCollider on " + Object().Path() + " needs 3 to 8 points, not " + std::to_string(points.size()));
        return out;
    }
    std::vector<b2Vec2> v;
    for (Vec2 p : points) v.push_back(B2(p + offset));
    // Box2D wraps the points in their convex hull; they must at least span an area.
    float area = 0;
    // The shoelace sum, with j trailing i and starting at the last point so the closing edge
    // counts. It gives twice the signed area: (0,0), (1,0), (0,1) sum to 1, an area of 0.5.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) area += v[j].x * v[i].y - v[i].x * v[j].y;
    // The sign only tells the winding, and either direction is accepted.
    if (std::fabs(area) / 2 < 1e-4f) {
        log::Error("PolygonCollider on " + Object().Path() + ": the points enclose no area");
        return out;
    }
    auto s = std::make_unique<b2PolygonShape>();
    s->Set(v.data(), static_cast<int32>(v.size()));
    out.push_back(std::move(s));
    return out;
}

std::vector<std::unique_ptr<b2Shape>> EdgeCollider::Shapes() const
{
    std::vector<std::unique_ptr<b2Shape>> out;
    // A loop needs three points, as closing two would lay the same edge down twice.
    if (points.size() < 2 || (loop && points.size() < 3)) {
        log::Error("EdgeCollider on " + Object().Path() + " has too few points");
        return out;
    }
    // Box2D's chains stop things from one side only; a wall of the game stops them
    // from both, so each edge is a two-sided segment of its own.
    const std::size_t n = points.size(), edges = loop ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        auto s = std::make_unique<b2EdgeShape>();
        // The modulo serves the closing edge: four looped points give a fourth edge from point 3
        // back to point 0, while an open chain stops at three edges and never wraps.
        s->SetTwoSided(B2(points[i] + offset), B2(points[(i + 1) % n] + offset));
        out.push_back(std::move(s));
    }
    return out;
}

// ---- PhysicsWorld ------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(B2(gravity))), listener_(std::make_unique<Listener>(this))
{
    world_->SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() { Detach(); }

void PhysicsWorld::OnDestroy() { Detach(); }

// Runs from OnDestroy and again from the destructor; the second time the lists are empty and the
// world is null, so nothing happens.
void PhysicsWorld::Detach()
{
    for (RigidBody* b : bodies_) {
        // Without this a component outliving the world would call Remove on it from its own
        // destructor.
        b->world_ = nullptr;
        b->body_ = nullptr;
    }
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
    }
    bodies_.clear();
    colliders_.clear();
    pendingBodies_.clear();
    pendingColliders_.clear();
    contacts_.clear();
    records_.clear();
    if (world_) world_->SetContactListener(nullptr);
    // Frees every body and fixture at once, which is why the components' pointers were only
    // cleared above. Advance takes the null world as its sign to stop.
    world_.reset();
}

bool PhysicsWorld::Locked() const { return world_ && world_->IsLocked(); }

void PhysicsWorld::Add(RigidBody& b)
{
    // The first list holds every registered body, for Remove and Detach; the second only those
    // still to be made. Box2D cannot create bodies during a step, and by waiting, fields set after
    // Awake still count.
    bodies_.push_back(&b);
    pendingBodies_.push_back(&b);
}

void PhysicsWorld::Add(Collider& c)
{
    colliders_.push_back(&c);
    pendingColliders_.push_back(&c);
}

void PhysicsWorld::Track(b2Body* body, SceneObject& object)
{
    // Starts from where the object is now, the same place the body was made at, so the next SyncIn
    // sees no movement.
    records_.push_back({body, &object, object.WorldPosition(), object.WorldRotation()});
}

void PhysicsWorld::Forget(b2Body* body)
{
    records_.erase(std::remove_if(records_.begin(), records_.end(), [&](const BodyRecord& r) { return r.body == body; }),
                   records_.end());
}

void PhysicsWorld::Remove(Collider& c)
{
    Erase(colliders_, &c);
    Erase(pendingColliders_, &c);
    if (world_) {
        // Destroying a body of its own takes the fixtures along, so they must not be destroyed
        // singly as well. On a RigidBody's body they are taken off one by one, leaving those of
        // other colliders.
        if (c.ownBody_) {
            // The record has to go with the body, or the next SyncIn would read a freed pointer.
            Forget(c.ownBody_);
            world_->DestroyBody(c.ownBody_);
        } else {
            for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
        }
    }
    c.ownBody_ = nullptr;
    c.fixtures_.clear();
    c.world_ = nullptr;
    // Box2D has just reported the ends of its contacts; nobody is left to hear them.
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [&](const Contact& k) { return k.a == &c || k.b == &c; }),
                    contacts_.end());
}

void PhysicsWorld::Remove(RigidBody& b)
{
    Erase(bodies_, &b);
    Erase(pendingBodies_, &b);
    if (b.body_ && world_) {
        // Its colliders lose their shapes with it; they look for a body again.
        for (Collider* c : colliders_)
            if (!c->fixtures_.empty() && !c->ownBody_ && c->fixtures_.front()->GetBody() == b.body_) {
                c->fixtures_.clear();
                // At the next step MakeFixtures finds no simulated RigidBody on the object and
                // gives the collider a static body of its own.
                pendingColliders_.push_back(c);
            }
        Forget(b.body_);
        world_->DestroyBody(b.body_);
        contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                       [&](const Contact& k) {
                                           // Only contacts of unregistered colliders are dropped.
                                           // The ends that DestroyBody has just reported between
                                           // living colliders stay, and go out after the next
                                           // step.
                                           return std::find(colliders_.begin(), colliders_.end(), k.a) == colliders_.end() ||
                                                  std::find(colliders_.begin(), colliders_.end(), k.b) == colliders_.end();
                                       }),
                        contacts_.end());
    }
    b.body_ = nullptr;
    b.world_ = nullptr;
}

void PhysicsWorld::MakeBody(RigidBody& rb)
{
    SceneObject& o = rb.Object();
    b2BodyDef def;
    def.type = rb.type == BodyType::Dynamic ? b2_dynamicBody : rb.type == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
    // World values, because Box2D knows nothing of parents and children.
    def.position = B2(o.WorldPosition());
    def.angle = o.WorldRotation() / kDegrees;
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.linearDamping;
    def.angularDamping = rb.angularDamping;
    def.fixedRotation = rb.fixedRotation;
    def.bullet = rb.bullet;
    def.linearVelocity = B2(rb.pendingVelocity_);
    def.angularVelocity = rb.pendingSpin_ / kDegrees;
    // An inactive object's body is made disabled; SyncIn enables it once the object becomes
    // active.
    def.enabled = o.ActiveInHierarchy();
    rb.body_ = world_->CreateBody(&def);
    if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0) rb.body_->ApplyForceToCenter(B2(rb.pendingForce_), true);
    if (rb.pendingImpulse_.x != 0 || rb.pendingImpulse_.y != 0)
        rb.body_->ApplyLinearImpulseToCenter(B2(rb.pendingImpulse_), true);
    rb.pendingForce_ = rb.pendingImpulse_ = {};
    Track(rb.body_, o);
}

void PhysicsWorld::MakeFixtures(Collider& c)
{
    SceneObject& o = c.Object();
    b2Body* body = nullptr;
    // A RigidBody that never found a world has no body, so having the component is not enough.
    if (auto* rb = o.Get<RigidBody>(); rb && rb->body_) {
        body = rb->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(o.WorldPosition());
        def.angle = o.WorldRotation() / kDegrees;
        def.enabled = o.ActiveInHierarchy();
        body = c.ownBody_ = world_->CreateBody(&def);
        Track(body, o);
    }
    for (auto& shape : c.Shapes()) {
        b2FixtureDef def;
        // CreateFixture copies the shape, so the one made here may be freed at the end of the
        // loop.
        def.shape = shape.get();
        def.density = c.density;
        def.friction = c.friction;
        def.restitution = c.restitution;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
}

void PhysicsWorld::MakePending()
{
    // Bodies first, so that colliders find the body of their object.
    auto bodies = std::move(pendingBodies_);
    // A moved-from vector is not guaranteed to be empty, so it is cleared before anything new is
    // queued.
    pendingBodies_.clear();
    for (RigidBody* b : bodies) MakeBody(*b);
    auto colliders = std::move(pendingColliders_);
    pendingColliders_.clear();
    for (Collider* c : colliders) MakeFixtures(*c);
}

void PhysicsWorld::SyncIn()
{
    for (BodyRecord& r : records_) {
        SceneObject& o = *r.object;
        const bool enabled = o.ActiveInHierarchy() && !o.IsDestroyed();
        // Disabling a body makes Box2D end its contacts, and the listener records those ends for
        // delivery after this step.
        if (r.body->IsEnabled() != enabled) r.body->SetEnabled(enabled);
        const Vec2 p = o.WorldPosition();
        const float a = o.WorldRotation();
        // Moved by the game since the last step: the body follows.
        if ((p - r.lastPosition).Length() > 1e-5f || std::fabs(a - r.lastRotation) > 1e-4f) {
            // The body jumps there without sweeping the space between, and its velocity is kept.
            r.body->SetTransform(B2(p), a / kDegrees);
            r.body->SetAwake(true);
            // SyncOut skips static bodies, so without this a moved one would be placed and woken
            // again on every later step.
            r.lastPosition = p;
            r.lastRotation = a;
        }
    }
}

void PhysicsWorld::SyncOut()
{
    for (BodyRecord& r : records_) {
        // The simulation never moves these, and writing them back would only overwrite what the
        // game set.
        if (r.body->GetType() == b2_staticBody || !r.body->IsEnabled()) continue;
        SceneObject& o = *r.object;
        o.SetWorldPosition(Ours(r.body->GetPosition()));
        // The body's angle is a world angle, so the parent's is taken off: a body at 90 degrees
        // under a parent at 30 gets a local 60.
        const float parentTurn = o.Parent() ? o.Parent()->WorldRotation() : 0;
        o.SetLocalRotation(r.body->GetAngle() * kDegrees - parentTurn);
        // Read back from the object rather than the body, so rounding on the way through its
        // parents is not taken for a move by the game.
        r.lastPosition = o.WorldPosition();
        r.lastRotation = o.WorldRotation();
    }
}

void PhysicsWorld::Deliver()
{
    // Taken out first, because a receiver that removes things can add new ends to the list; those
    // wait for the next delivery.
    auto contacts = std::move(contacts_);
    contacts_.clear();
    for (const Contact& k : contacts) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? k.a : k.b;
            Collider* other = side == 0 ? k.b : k.a;
            SceneObject& o = self->Object();
            // Checked again for each side, since an earlier receiver may have destroyed either
            // object.
            if (o.IsDestroyed() || other->Object().IsDestroyed()) continue;
            // The stored normal runs from a to b, so it is turned round for a. With b resting on
            // top of a it is (0, 1): b receives (0, 1) and a receives (0, -1).
            Collision hit{self, other, k.point, side == 0 ? k.normal * -1.f : k.normal,
                          side == 0 ? k.velocityA - k.velocityB : k.velocityB - k.velocityA};
            // Goes by index and asks for the size each time, because a receiver may add or remove
            // components and so invalidate iterators.
            for (std::size_t i = 0; i < o.Components().size(); ++i) {
                auto* r = dynamic_cast<ContactReceiver*>(o.Components()[i].get());
                if (!r) continue;
                GetEngine().Guard("contact on " + o.Path(), [&] {
                    if (k.trigger) {
                        if (k.begin) r->OnTriggerEnter(*self, *other);
                        else r->OnTriggerExit(*self, *other);
                    } else {
                        if (k.begin) r->OnCollisionEnter(hit);
                        else r->OnCollisionExit(*self, *other);
                    }
                });
            }
        }
    }
}

void PhysicsWorld::Step()
{
    MakePending();
    SyncIn();
    // Passed on each step, so a change to the public field takes effect at the next one.
    world_->SetGravity(B2(gravity));
    // Eight velocity and three position iterations of the solver.
    world_->Step(static_cast<float>(fixedStep), 8, 3);
    ++steps_;
    SyncOut();
    // Must stay last: a receiver may destroy the world, and nothing after this touches it.
    Deliver();
}

void PhysicsWorld::Advance(double dt)
{
    // A step of zero would never use up the time, so nothing runs or accumulates.
    if (!world_ || fixedStep <= 0) return;
    accumulated_ += dt;
    int steps = 0;
    // The tolerance keeps rounding from delaying a step that is due. With steps of 1/60, frames of
    // 0.02 seconds run 1, 1, 1, 1 and 2 steps: six for 0.1 seconds, the last falling due exactly
    // on the boundary.
    while (accumulated_ >= fixedStep - 1e-9 && steps < maxStepsPerFrame) {
        accumulated_ -= fixedStep;
        Step();
        ++steps;
        if (!world_) return;  // a receiver removed the world itself
    }
    // Drops the backlog beyond one step. A stall of 0.5 seconds owes 30 steps; 8 run, and of the
    // 0.37 seconds left only 1/60 is carried into the next frame.
    if (steps == maxStepsPerFrame) accumulated_ = std::min(accumulated_, fixedStep);
}

void PhysicsWorld::Update() { Advance(GetEngine().DeltaTime()); }

}  // namespace eng
