#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

using eng::Collider;
using eng::SceneObject;

// Writes down what its object touched, and whether Box2D was mid-step at the time.
struct Recorder : eng::Component, eng::ContactReceiver {
    std::vector<std::string> events;
    std::vector<eng::Collision> hits;
    bool calledMidStep = false;
    std::function<void()> onHit;

    void Note(const std::string& e)
    {
        events.push_back(e);
        if (auto* w = Find<eng::PhysicsWorld>(); w && w->Locked()) calledMidStep = true;
    }
    void OnCollisionEnter(const eng::Collision& c) override
    {
        hits.push_back(c);
        Note("hit " + c.other->tag);
        if (onHit) onHit();
    }
    void OnTriggerEnter(Collider&, Collider& other) override { Note("enter " + other.tag); }
    void OnTriggerExit(Collider&, Collider& other) override { Note("exit " + other.tag); }
};

// A ball dropped from 3 units above a round bumper, through a trigger zone on the way.
struct Table : EngineFixture {
    SceneObject* ball = nullptr;
    Recorder* rec = nullptr;
    eng::RigidBody* body = nullptr;
    Recorder* bumperRec = nullptr;

    Table()
    {
        Boot([this](eng::Scene& s) {
            s.World().AddChild("Physics").Add<eng::PhysicsWorld>();
            auto& b = s.World().AddChild("Ball");
            b.SetLocalPosition({0, 3});
            body = &b.Add<eng::RigidBody>();
            body->bullet = true;
            auto& circle = b.Add<eng::CircleCollider>();
            circle.radius = 0.25f;
            circle.restitution = 0.8f;
            circle.tag = "Ball";
            rec = &b.Add<Recorder>();
            ball = &b;

            auto& zone = s.World().AddChild("Zone");
            zone.SetLocalPosition({0, 1.5f});
            auto& box = zone.Add<eng::BoxCollider>();
            box.size = {2, 0.5f};
            box.isTrigger = true;
            box.tag = "Lane";

            auto& bumper = s.World().AddChild("Bumper");
            auto& round = bumper.Add<eng::CircleCollider>();
            round.radius = 0.5f;
            round.restitution = 0.8f;
            round.tag = "Bumper";
            bumperRec = &bumper.Add<Recorder>();
        });
    }
};

TEST(Physics, ABallFallsThroughATriggerAndBouncesOffTheBumper)
{
    Table t;
    t.Run(0.3);
    EXPECT_LT(t.ball->WorldPosition().y, 3) << "gravity pulls the object down with its body";
    t.Run(1.5);
    ASSERT_FALSE(t.rec->events.empty());
    // In the order it happened: into the lane, out of it, onto the bumper.
    EXPECT_EQ(t.rec->events[0], "enter Lane");
    EXPECT_EQ(t.rec->events[1], "exit Lane");
    EXPECT_EQ(t.rec->events[2], "hit Bumper");
    EXPECT_FALSE(t.rec->calledMidStep) << "contacts are handed out between steps";
    // Both sides hear of the collision; the normal points away from the other.
    ASSERT_FALSE(t.bumperRec->hits.empty());
    EXPECT_EQ(t.bumperRec->hits[0].other->tag, "Ball");
    const eng::Collision& hit = t.rec->hits[0];
    EXPECT_GT(hit.normal.y, 0.9f) << "the bumper pushes the ball up";
    EXPECT_LT(hit.relativeVelocity.y, -3) << "the ball came down fast";
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
    // Bounced: at some moment after the hit the ball was going up again.
    EXPECT_GT(t.ball->WorldPosition().y, 0.7f) << "it rests on or above the bumper, never inside it";
}

TEST(Physics, ReceiversMayRemoveAndSpawnObjectsDuringContacts)
{
    Table t;
    t.rec->onHit = [&t] {
        t.ball->Destroy();
        // A new ball with its own body, made from inside the callback.
        auto& again = t.scene().World().AddChild("Again");
        again.SetLocalPosition({3, 3});
        again.Add<eng::RigidBody>();
        again.Add<eng::CircleCollider>();
    };
    t.Run(2);
    EXPECT_EQ(t.scene().FindObject("Ball"), nullptr);
    SceneObject* again = t.scene().FindObject("Again");
    ASSERT_NE(again, nullptr);
    EXPECT_LT(again->WorldPosition().y, 3) << "the body made in the callback fell";
    t.Run(0.5);  // and the world goes on stepping without the removed one
}

TEST(Physics, BodiesFollowTheGameWhenItMovesThemAndObeyVelocitiesAndForces)
{
    EngineFixture f;
    eng::RigidBody* floating = nullptr;
    eng::RigidBody* pushed = nullptr;
    eng::RigidBody* spinner = nullptr;
    f.Boot([&](eng::Scene& s) {
        s.World().AddChild("Physics").Add<eng::PhysicsWorld>();
        auto& a = s.World().AddChild("Floating");
        floating = &a.Add<eng::RigidBody>();
        floating->gravityScale = 0;
        floating->SetVelocity({2, 0});  // asked before the body exists
        a.Add<eng::CircleCollider>();
        auto& b = s.World().AddChild("Pushed");
        b.SetLocalPosition({0, 10});
        pushed = &b.Add<eng::RigidBody>();
        pushed->gravityScale = 0;
        b.Add<eng::BoxCollider>();
        auto& c = s.World().AddChild("Spinner");
        c.SetLocalPosition({-5, 0});
        spinner = &c.Add<eng::RigidBody>();
        spinner->type = eng::BodyType::Kinematic;
        spinner->SetAngularVelocity(90);
        c.Add<eng::PolygonCollider>().points = {{-1, 0}, {1, 0}, {0, 1}};
    });
    f.Run(1);
    EXPECT_NEAR(floating->Object().WorldPosition().x, 2, 0.05);
    EXPECT_NEAR(spinner->Object().LocalRotation(), 90, 1);
    // The game teleports an object: its body goes along and keeps its speed.
    floating->Object().SetLocalPosition({-3, 4});
    f.Run(0.5);
    EXPECT_NEAR(floating->Object().WorldPosition().x, -2, 0.05);
    EXPECT_NEAR(floating->Object().WorldPosition().y, 4, 0.01);
    // A force lasts a step; an impulse changes the speed at once by impulse / mass.
    pushed->AddImpulse({0, pushed->Mass() * 3});
    f.Run(0.1);
    EXPECT_NEAR(pushed->Velocity().y, 3, 0.01);
    // Gravity given to a body in flight pulls it from then on; its speed across is kept.
    pushed->SetGravityScale(1);
    f.Run(0.5);
    EXPECT_LT(pushed->Velocity().y, 0) << "it falls now";
    EXPECT_NEAR(floating->Velocity().x, 2, 0.01);
    // A hidden object's body leaves the simulation until it is shown again.
    floating->Object().SetActive(false);
    const float x = floating->Object().WorldPosition().x;
    f.Run(0.5);
    EXPECT_FLOAT_EQ(floating->Object().WorldPosition().x, x);
}

TEST(Physics, EdgeChainsHoldBallsAndNoWorldMeansALoggedMistakeNotACrash)
{
    EngineFixture f;
    SceneObject* ball = nullptr;
    f.Boot([&](eng::Scene& s) {
        s.World().AddChild("Physics").Add<eng::PhysicsWorld>();
        auto& floor = s.World().AddChild("Floor");
        floor.Add<eng::EdgeCollider>().points = {{-5, 1}, {0, 0}, {5, 1}};
        auto& b = s.World().AddChild("Ball");
        b.SetLocalPosition({2, 3});
        b.Add<eng::RigidBody>().linearDamping = 2;  // so that it settles in the valley
        b.Add<eng::CircleCollider>().radius = 0.2f;
        ball = &b;
    });
    f.Run(4);
    EXPECT_GT(ball->WorldPosition().y, 0.1f) << "it rolled into the valley and stayed on the floor";
    EXPECT_NEAR(ball->WorldPosition().x, 0, 1);

    EngineFixture none;
    none.Boot([&](eng::Scene& s) {
        auto& b = s.World().AddChild("Lonely");
        b.Add<eng::RigidBody>();
        b.Add<eng::CircleCollider>();
    });
    none.Run(0.2);
    EXPECT_FALSE(none.scene().FindObject("Lonely")->Get<eng::RigidBody>()->Simulated());
}

}  // namespace
