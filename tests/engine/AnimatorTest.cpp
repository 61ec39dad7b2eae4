/*
 * Plays named animation states on one box and checks its scale, position, rotation and tint as
 * time is run forward by hand. The fixture builds the box and its four states inside the Boot
 * callback, which also fills the pointers the tests use. The rule behind the cases is that
 * animation is laid over a rest pose: finishing, stopping or being interrupted brings that pose
 * back.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Ui.h"

namespace {

struct Fixture : EngineFixture {
    eng::SceneObject* box = nullptr;
    eng::Animator* anim = nullptr;
    Fixture()
    {
        Boot([this](eng::Scene& s) {
            box = &s.Canvas().AddChild("Box");
            box->Place({10, 20}, {100, 100});
            // Green starts at a half so that multiplying can be told from replacing: halfway
            // through the fade alpha is 0.5 while green is still 0.5.
            box->Add<eng::Image>().color = eng::Color{1, 0.5f, 0.5f, 1};
            anim = &box->Add<eng::Animator>();
            anim->AddState("Bump", eng::anim::Bump(1.5f, 0.2));
            anim->AddState("Drop", eng::anim::Drop(100, 0.4));
            anim->AddState("Fade", eng::anim::Fade(1, 0, 0.5));
            anim->AddState("Spin", eng::anim::Spin(90));
        });
    }
};

TEST(Animator, ABumpSwellsAndComesBackToRest)
{
    Fixture f;
    std::vector<std::string> finished;
    f.anim->onFinished = [&](const std::string& s) { finished.push_back(s); };
    f.anim->Play("Bump");
    EXPECT_TRUE(f.anim->IsPlaying());
    f.Run(0.1);
    EXPECT_NEAR(f.box->LocalScale().x, 1.5f, 0.02f) << "at the middle of the bump";
    // 0.25 s in total, past the bump's 0.2 s, so the state has ended and onFinished has fired
    // once.
    f.Run(0.15);
    EXPECT_FALSE(f.anim->IsPlaying());
    EXPECT_EQ(f.box->LocalScale(), (eng::Vec2{1, 1}));
    EXPECT_EQ(finished, (std::vector<std::string>{"Bump"}));
}

TEST(Animator, AStateThatInterruptsAnotherStartsFromTheRestPose)
{
    Fixture f;
    f.anim->Play("Drop");
    f.Run(0.1);
    EXPECT_LT(f.box->LocalPosition().y, 20) << "still above its place";
    f.anim->Play("Bump");  // mid-fall
    f.Run(0.3);
    EXPECT_EQ(f.box->LocalPosition(), (eng::Vec2{10, 20})) << "back where it rests, not where the fall was";
}

TEST(Animator, TintsLoopsStopsAndUnknownStates)
{
    Fixture f;
    f.anim->Play("Fade");
    f.Run(0.25);
    EXPECT_NEAR(f.box->Get<eng::Image>()->color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(f.box->Get<eng::Image>()->color.g, 0.5f) << "the tint multiplies the colour it had";
    f.anim->Stop();
    EXPECT_FLOAT_EQ(f.box->Get<eng::Image>()->color.a, 1);

    f.anim->Play("Spin");
    f.Run(5);  // loops on: 4 turns and a bit
    EXPECT_TRUE(f.anim->IsPlaying());
    // At 90 degrees a second, 5 s makes 450 degrees, which reads as 90 after a full turn.
    EXPECT_NEAR(f.box->LocalRotation(), 90, 2);

    f.anim->Play("NoSuchState");  // logged, ignored
    EXPECT_EQ(f.anim->Current(), "Spin");
}

}  // namespace
