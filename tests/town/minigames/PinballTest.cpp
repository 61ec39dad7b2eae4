// A pinball game step by step: starting it for a ticket, the ball on the lane and
// its launch, what each part of the board does to the ball and the score, the
// goals' payouts in both modes, the return to the guild, and the board's obstacles.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "town/minigames/PinnBallObj.h"

namespace {

// Length of one physics step in seconds. PushOf advances the world by this much, and the checks
// divide by it to turn a velocity change back into a force.
constexpr double kStep = 1.0 / 60.0;

TEST(PinballStart, WithoutATicketNothingStarts)
{
    auto save = SettledSave();
    // An explicit zero survives the fixture, whose Tickets() fills in three only when the key is
    // absent.
    save["u_minigame_ticket"] = 0;
    MiniGameFixture f(save);
    f.town->ChoiceUI(1);
    const int plays = f.user->a_RouletteCount;
    f.part->PinBallStart(1);
    f.Frame();
    EXPECT_EQ(f.Banner(), "ミニゲームチケットが足りません!!");
    EXPECT_EQ(f.user->a_RouletteCount, plays);
    EXPECT_EQ(f.prefs.GetInt("a_RouletteCount"), plays);
    EXPECT_EQ(f.part->PinBallGameStatus, 0);
    EXPECT_EQ(f.Ball(), nullptr);
    EXPECT_FALSE(f.Shown(f.part->PinBallUI));
    EXPECT_TRUE(f.Shown(f.guild->view.panel));
}

TEST(PinballStart, ATicketOpensTheBoardWithTheModesBumperPoints)
{
    struct Case {
        int mode;
        const char* bumps[3];
    };
    for (const Case& c : {Case{1, {"+9", "+6", "+3"}}, Case{2, {"+3", "+2", "+1"}}}) {
        MiniGameFixture f;
        f.town->ChoiceUI(1);
        f.part->PinBallStart(c.mode);
        EXPECT_EQ(f.part->PinBallGameStatus, c.mode);
        EXPECT_EQ(f.Text(f.part->PinBallPointText), "獲得 : 10");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(f.Text(f.part->PinBallBumpPointText[i]), c.bumps[i]) << c.mode;
        // The ticket is spent at once but stored only with the winnings.
        EXPECT_EQ(f.user->u_minigame_ticket, 2);
        EXPECT_EQ(f.prefs.GetInt("u_minigame_ticket"), 3);
        // The game counts towards the mini-game achievements and is stored at once.
        EXPECT_EQ(f.user->a_RouletteCount, 1);
        EXPECT_EQ(f.prefs.GetInt("a_RouletteCount"), 1);
        f.Run(1.0);
        EXPECT_FLOAT_EQ(f.town->MainCamera->LocalPosition().x, MiniGamePart::kBoardCameraX);
        EXPECT_TRUE(f.Shown(f.part->PinBallUI));
        EXPECT_FALSE(f.Shown(f.guild->view.panel));
        EXPECT_FALSE(f.Shown(f.town->UnderUI));
        for (int n = 1; n <= kFacilityCount; ++n) EXPECT_FALSE(f.Shown(f.town->Facility(n)->view.title));
        ASSERT_NE(f.Ball(), nullptr);
        EXPECT_EQ(f.Ball()->SwitchFlag, Pinball::kRight);  // still hovering
    }
}

TEST(PinballStart, TheTenthGameUnlocksTheMiniGamer)
{
    auto save = SettledSave();
    // Nine games are stored, so this start makes the tenth; the achievement comes with the start,
    // before any goal is reached.
    save["a_RouletteCount"] = 9;
    MiniGameFixture f(save);
    f.part->PinBallStart(2);
    EXPECT_EQ(f.user->u_achievement[18], 1);
    EXPECT_EQ(f.Text(f.town->AchievementBarText), "実績を解除しました :  ミニゲーマー");
}

TEST(PinballLane, TheHoveringBallTurnsAtTheGuardsWithoutScoringAndFallsOnATap)
{
    MiniGameFixture f;
    f.part->PinBallStart(1);
    f.Frame();
    Pinball* ball = f.Ball();
    ASSERT_NE(ball, nullptr);
    const float laneY = ball->Object().LocalPosition().y;
    bool turnedLeft = false, turnedRight = false;
    // Ends once both turns are seen; the 240 frames are only a bound, so a ball that never turns
    // fails the checks below instead of looping forever.
    for (int i = 0; i < 240 && !(turnedLeft && turnedRight); ++i) {
        const int before = ball->SwitchFlag;
        f.Frame();
        if (before == Pinball::kRight && ball->SwitchFlag == Pinball::kLeft) turnedLeft = true;
        // The ball sets out to the right, so a turn back to the right counts only after a turn to
        // the left has been seen.
        if (before == Pinball::kLeft && ball->SwitchFlag == Pinball::kRight) turnedRight = turnedLeft;
        EXPECT_FLOAT_EQ(ball->Object().LocalPosition().y, laneY);
    }
    EXPECT_TRUE(turnedLeft);
    EXPECT_TRUE(turnedRight);
    EXPECT_EQ(f.part->PinBallPoint, 10);
    EXPECT_TRUE(f.Shown(f.part->PinBallHint));

    f.Press();
    EXPECT_EQ(ball->SwitchFlag, Pinball::kLaunched);
    EXPECT_FALSE(f.Shown(f.part->PinBallHint));
    f.Run(0.3);
    EXPECT_LT(ball->Object().LocalPosition().y, laneY - 0.2f);  // falling under gravity
}

TEST(PinballLane, TheTapThatStartsTheGameDoesNotLaunch)
{
    MiniGameFixture f;
    // The press and release are queued before the button's click, so the frame that starts the
    // game also sees the tap. The second frame would show a launch that came late.
    f.engine.GetInput().Push({eng::PointerEvent::Kind::Press, {540, 1000}});
    f.engine.GetInput().Push({eng::PointerEvent::Kind::Release, {540, 1000}});
    f.engine.QueueClick(*f.engine.ActiveScene().FindObject("PinBallStart(1)"));
    f.Frame();
    f.Frame();
    ASSERT_NE(f.Ball(), nullptr);
    EXPECT_EQ(f.Ball()->SwitchFlag, Pinball::kRight);
}

// The ball's velocity change over one step after touching `tag`, gravity left out.
eng::Vec2 PushOf(MiniGameFixture& f, const std::string& tag)
{
    // Needs a ball in play. The velocity is read before the touch, so the difference covers
    // whatever the touch and the following step add; taking gravity times the step off the
    // vertical change leaves the touch's own push.
    auto* body = f.Ball()->Object().Get<eng::RigidBody>();
    auto* world = f.engine.ActiveScene().Find<eng::PhysicsWorld>();
    const eng::Vec2 before = body->Velocity();
    f.Touch(tag);
    world->Advance(kStep);
    const eng::Vec2 after = body->Velocity();
    return {after.x - before.x, after.y - before.y - world->gravity.y * static_cast<float>(kStep)};
}

TEST(PinballBoard, EachPartOfTheBoardScoresAndPushesAsItShould)
{
    struct Case {
        const char* tag;
        int gold;  // points in the gold mode
        // Expected force, recovered as mass times velocity change over the step. For Guard1 an
        // upward change of 200 * kStep / mass gives 200 again.
        eng::Vec2 force;
    };
    const Case cases[] = {
        {"Guard1", 9, {0, 200}}, {"Guard2", 6, {0, 200}},     {"Guard3", 3, {0, 300}}, {"Guard5", 0, {0, 200}},
        {"RightGuard", 0, {-50, 0}}, {"LeftGuard", 0, {50, 0}}, {"Spinner", 0, {0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh game for each part keeps the score at its starting 10 and the touch count low,
        // so no random sideways push joins the measured force.
        MiniGameFixture f;
        f.part->PinBallStart(1);
        f.Frame();
        f.Press();
        f.Frame();
        const float mass = f.Ball()->Object().Get<eng::RigidBody>()->Mass();
        // With a mass of zero the products below would be zero, and the parts expected to push
        // nothing would pass unnoticed.
        ASSERT_GT(mass, 0);
        const eng::Vec2 dv = PushOf(f, c.tag);
        EXPECT_EQ(f.part->PinBallPoint, 10 + c.gold) << c.tag;
        EXPECT_EQ(f.Text(f.part->PinBallPointText), "獲得 : " + std::to_string(10 + c.gold)) << c.tag;
        EXPECT_NEAR(dv.x * mass / kStep, c.force.x, 1.0) << c.tag;
        EXPECT_NEAR(dv.y * mass / kStep, c.force.y, 1.0) << c.tag;
    }
}

TEST(PinballBoard, TheLanternModeScoresTheBumpersPlainPoints)
{
    MiniGameFixture f;
    f.part->PinBallStart(2);
    f.Frame();
    f.Press();
    for (const char* tag : {"Guard1", "Guard2", "Guard3"}) f.Touch(tag);
    // 10 to start with plus 3, 2 and 1; the gold mode would give 28 for the same touches.
    EXPECT_EQ(f.part->PinBallPoint, 16);
}

TEST(PinballBoard, EveryTenthTouchDrawsANewSidewaysPush)
{
    MiniGameFixture f;
    f.part->PinBallStart(1);
    f.Frame();
    f.Press();
    f.Frame();
    Pinball& ball = *f.Ball();
    // The spinner neither scores nor pushes, which makes it a plain way to raise the count, and no
    // frame runs between touches, so the physics adds none of its own. Nine touches are one short
    // of a draw.
    for (int i = 0; i < 9; ++i) f.Touch("Spinner");
    EXPECT_EQ(ball.JamAvoid, 9);
    EXPECT_EQ(ball.ForceX, 0.f);
    bool drawnSideways = false;
    // Each pass begins at a count of nine, so its first touch is the tenth: it resets the count
    // and draws a whole number from -100 to 99. The nine touches at the end restore the count. A
    // draw may be zero, so one sideways result in five is enough.
    for (int draw = 0; draw < 5; ++draw) {
        f.Touch("Spinner");
        EXPECT_EQ(ball.JamAvoid, 0);
        EXPECT_GE(ball.ForceX, -100.f);
        EXPECT_LT(ball.ForceX, 100.f);
        EXPECT_EQ(ball.ForceX, static_cast<float>(static_cast<int>(ball.ForceX)));  // a whole number
        drawnSideways = drawnSideways || ball.ForceX != 0;
        for (int i = 0; i < 9; ++i) f.Touch("Spinner");
    }
    EXPECT_TRUE(drawnSideways);
    // The bumpers push with it from then on.
    const float mass = ball.Object().Get<eng::RigidBody>()->Mass();
    // This tenth touch draws once more, so ForceX is read after it. The touch inside PushOf is
    // then the first of a new ten and cannot change the value. Guard2 otherwise pushes straight
    // up, so the sideways part is ForceX alone.
    f.Touch("Spinner");
    const float forceX = ball.ForceX;
    EXPECT_NEAR(PushOf(f, "Guard2").x * mass / kStep, forceX, 1.0);
}

TEST(PinballGoal, TheGoalMultipliesThePaysInTheModesCurrencyAndStores)
{
    struct Case {
        int mode;
        std::vector<std::string> touches;
        const char* goal;
        int gold, lanterns;
        const char* banner;
    };
    // Worked out: (10 + 9 + 9 + 3) * 3 = 93, 10 * 2 = 20, (10 + 2) * 2 = 24 and 10 * 1 = 10, so
    // Goal4 triples, Goal2 and Goal3 double and Goal1 pays the plain score.
    const Case cases[] = {
        {1, {"Guard1", "Guard1", "Guard3"}, "Goal4", 93, 0, "93獲得した!!"},
        {2, {}, "Goal2", 0, 20, "20獲得した!!"},
        {2, {"Guard2"}, "Goal3", 0, 24, "24獲得した!!"},
        {1, {"Guard5", "RightGuard"}, "Goal1", 10, 0, "10獲得した!!"},
    };
    for (const Case& c : cases) {
        MiniGameFixture f;
        f.town->ChoiceUI(1);
        f.part->PinBallStart(c.mode);
        f.Frame();
        f.Press();
        for (const std::string& t : c.touches) f.Touch(t);
        f.Enter(c.goal);
        EXPECT_EQ(f.part->PinBallPoint, c.gold + c.lanterns) << c.goal;
        EXPECT_EQ(f.Banner(), c.banner);
        EXPECT_EQ(f.user->u_item[0], 9000 + c.gold);
        EXPECT_EQ(f.user->u_ticket, 300 + c.lanterns);
        EXPECT_EQ(f.prefs.GetInt("u_item_0"), 9000 + c.gold);
        EXPECT_EQ(f.prefs.GetInt("u_ticket"), 300 + c.lanterns);
        EXPECT_EQ(f.prefs.GetInt("u_minigame_ticket"), 2);
        EXPECT_EQ(f.Text(f.town->GoldText), std::to_string(9000 + c.gold));
        EXPECT_TRUE(f.Shown(f.part->PinBallResult));
        f.Frame();
        EXPECT_EQ(f.Ball(), nullptr);  // the ball is gone
    }
}

TEST(PinballGoal, TwoSecondsLaterThePlayerIsBackAtTheGuild)
{
    MiniGameFixture f;
    f.town->ChoiceUI(1);
    const int switches = f.user->a_PlantCount;
    f.part->PinBallStart(2);
    f.Frame();
    f.Press();
    f.Enter("Goal1");
    // 1.9 and then 0.2 seconds bracket the two-second wait: the board still shows before it ends
    // and is gone just after.
    f.Run(1.9);
    EXPECT_TRUE(f.Shown(f.part->PinBallUI));
    f.Run(0.2);
    EXPECT_FALSE(f.Shown(f.part->PinBallUI));
    EXPECT_TRUE(f.Shown(f.town->UnderUI));
    EXPECT_TRUE(f.Shown(f.guild->view.panel));
    EXPECT_EQ(f.town->NowPlant, 1);
    EXPECT_EQ(f.user->a_PlantCount, switches + 1);
    EXPECT_EQ(f.part->PinBallGameStatus, 2);  // kept after the game
    f.Run(1.0);
    EXPECT_FLOAT_EQ(f.town->MainCamera->LocalPosition().x, MainController::CameraX(1));
}

TEST(PinballObstacles, SpinnersTurnByTheModeAndBumpersRingOnlyForTheBall)
{
    MiniGameFixture f;
    std::vector<PinnBallObj*> spinners, bumpers;
    f.engine.ActiveScene().ForEach([&](eng::SceneObject& o) {
        if (auto* p = o.Get<PinnBallObj>()) (p->ObjType == PinnBallObj::kSpinner ? spinners : bumpers).push_back(p);
    });
    ASSERT_EQ(spinners.size(), 2u);
    ASSERT_EQ(bumpers.size(), 3u);
    // The second start spends another of the three tickets in the same scene, and the same spinner
    // must now turn the other way, by -3 a frame instead of 3.
    for (int mode : {1, 2}) {
        f.part->PinBallStart(mode);
        f.Frame();
        const float before = spinners[0]->Object().LocalRotation();
        f.Frame();
        EXPECT_NEAR(spinners[0]->Object().LocalRotation() - before, mode == 1 ? 3.f : -3.f, 1e-3) << mode;
    }
    eng::Collision byBall, byOther;
    byBall.other = f.Ball()->Object().Get<eng::Collider>();
    byOther.other = f.Tagged("Guard5");
    auto* animator = bumpers[0]->Object().Get<eng::Animator>();
    // The other collider comes first: once the ball has set the animation playing, a ring wrongly
    // caused by Guard5 could no longer be told apart.
    bumpers[0]->OnCollisionEnter(byOther);
    EXPECT_FALSE(animator->IsPlaying());
    bumpers[0]->OnCollisionEnter(byBall);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(animator->Current(), "bump");
}

}  // namespace
