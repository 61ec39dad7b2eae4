// 2D physics on Box2D. A PhysicsWorld component on one object of the scene steps
// the simulation at a fixed rate from its Update; RigidBody components make their
// objects move under gravity, forces and collisions; Collider components give
// objects shapes (circle, box, polygon, edge chain), and a collider marked as a
// trigger only notices what enters it. Sizes and positions are the engine's world
// units; object positions and rotations are copied to the bodies before each step
// (when the game moved them) and back from moving bodies after it.
//
// Collisions and trigger entries are collected during a step and handed out after
// it, on the main thread, to every component of the two objects that implements
// ContactReceiver; so a receiver may freely spawn or remove objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;

namespace eng {

class PhysicsWorld;
class RigidBody;
class SceneObject;
class Collider;

struct Collision {
    Collider* self = nullptr;   // this object's collider
    Collider* other = nullptr;  // what it touched
    Vec2 point;                 // world units
    Vec2 normal;                // from the other collider towards this one
    Vec2 relativeVelocity;      // this body's velocity less the other's, at the moment of touching
};

// Implemented by components that want to hear about their object's contacts.
class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(Collider& /*self*/, Collider& /*other*/) {}
    virtual void OnTriggerEnter(Collider& /*self*/, Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*self*/, Collider& /*other*/) {}
};

enum class BodyType { Static, Kinematic, Dynamic };

class RigidBody : public Component {
public:
    BodyType type = BodyType::Dynamic;
    float gravityScale = 1;  // set before the body is simulated, or through SetGravityScale
    float linearDamping = 0;
    float angularDamping = 0;
    bool fixedRotation = false;
    bool bullet = false;  // continuous collision for fast small things (a pinball)

    ~RigidBody() override;
    void Awake() override;
    void OnDestroy() override;

    // World units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Changes how strongly gravity pulls the body, at once if it is already
    // simulated; its motion is kept.
    void SetGravityScale(float scale);
    // A force (in newtons of world units) applied through the next step.
    void AddForce(Vec2 force);
    // An instant change of momentum.
    void AddImpulse(Vec2 impulse);
    float Mass() const;
    // Whether the simulation has taken the body in yet.
    bool Simulated() const { return body_ != nullptr; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    // Asked for before the body existed; given to it when it is made.
    Vec2 pendingVelocity_{};
    float pendingSpin_ = 0;
    Vec2 pendingForce_{};
    Vec2 pendingImpulse_{};
    bool velocitySet_ = false;
    bool spinSet_ = false;
};

class Collider : public Component {
public:
    std::string tag;
    bool isTrigger = false;
    float density = 1;
    float friction = 0.2f;
    float restitution = 0;  // bounciness: 0 none, 1 all the speed back
    Vec2 offset;            // of the shape from the object's position

    ~Collider() override;
    void Awake() override;
    void OnDestroy() override;

    bool Simulated() const { return !fixtures_.empty(); }

protected:
    // The shapes in the body's frame.
    virtual std::vector<std::unique_ptr<b2Shape>> Shapes() const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    b2Body* ownBody_ = nullptr;  // a static body of its own when the object has no RigidBody
    std::vector<b2Fixture*> fixtures_;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    std::vector<std::unique_ptr<b2Shape>> Shapes() const override;
};

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};
    float angle = 0;  // degrees

protected:
    std::vector<std::unique_ptr<b2Shape>> Shapes() const override;
};

// A convex polygon of 3 to 8 points.
class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;

protected:
    std::vector<std::unique_ptr<b2Shape>> Shapes() const override;
};

// A chain of edges (walls, a table's rim), closed into a loop when asked; they stop
// things from both sides.
class EdgeCollider : public Collider {
public:
    std::vector<Vec2> points;
    bool loop = false;

protected:
    std::vector<std::unique_ptr<b2Shape>> Shapes() const override;
};

class PhysicsWorld : public Component {
public:
    Vec2 gravity{0, -9.81f};
    double fixedStep = 1.0 / 60.0;  // seconds of game time per step
    int maxStepsPerFrame = 8;       // after a stall the world slows down rather than racing

    PhysicsWorld();
    ~PhysicsWorld() override;
    void Update() override;
    void OnDestroy() override;

    // Advances the simulation by dt seconds of game time in fixed steps.
    void Advance(double dt);
    // Whether Box2D is inside a step now (contacts are never handed out then).
    bool Locked() const;
    int StepsTaken() const { return steps_; }

private:
    friend class RigidBody;
    friend class Collider;
    struct Listener;
    struct Contact {
        Collider* a;
        Collider* b;
        bool begin;
        bool trigger;
        Vec2 point;
        Vec2 normal;  // from a to b
        Vec2 velocityA;
        Vec2 velocityB;
    };

    void Add(RigidBody& b);
    void Add(Collider& c);
    void Remove(RigidBody& b);
    void Remove(Collider& c);
    void MakePending();
    void MakeBody(RigidBody& b);
    void MakeFixtures(Collider& c);
    void SyncIn();
    void SyncOut();
    void Deliver();
    void Step();
    void Detach();

    // A body and the object it moves with, and where the object was when they last agreed.
    struct BodyRecord {
        b2Body* body;
        SceneObject* object;
        Vec2 lastPosition;
        float lastRotation;
    };
    void Track(b2Body* body, SceneObject& object);
    void Forget(b2Body* body);

    std::unique_ptr<b2World> world_;
    std::vector<BodyRecord> records_;
    std::unique_ptr<Listener> listener_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<RigidBody*> pendingBodies_;
    std::vector<Collider*> pendingColliders_;
    std::vector<Contact> contacts_;
    double accumulated_ = 0;
    int steps_ = 0;
};

}  // namespace eng
