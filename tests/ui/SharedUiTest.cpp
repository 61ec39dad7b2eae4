// The banner, the sliding panel and the safe area, on a headless engine.
#include <gtest/gtest.h>

#include <cmath>

#include "../engine/EngineFixture.h"
#include "engine/Ui.h"
#include "ui/Panel.h"
#include "ui/SafeArea.h"
#include "ui/SystemMassage.h"

namespace {

// The label is a child of the writer's object, so deactivating that object hides the text too.
// Shown reads the object's own active flag.
struct Banner : EngineFixture {
    SystemMassage* writer = nullptr;
    eng::Label* text = nullptr;
    Banner()
    {
        Boot([this](eng::Scene& s) {
            auto& o = s.Canvas().AddChild("Massage");
            writer = &o.Add<SystemMassage>();
            text = &o.AddChild("Text").Add<eng::Label>();
            writer->Text = text;
        });
    }
    bool Shown() const { return writer->Object().ActiveSelf(); }
};

TEST(SystemMassage, WritesInRedOrWhiteAndHidesAfterOneAndAHalfSeconds)
{
    Banner b;
    b.writer->MassageWriting("掘ポイントが足りません");
    EXPECT_EQ(b.text->text, "掘ポイントが足りません");
    EXPECT_EQ(b.text->color, (eng::Color{1, 0, 0, 1}));
    b.Run(1.4);
    EXPECT_TRUE(b.Shown());
    b.Run(0.2);
    EXPECT_FALSE(b.Shown());

    b.writer->Object().SetActive(true);
    b.writer->SPMassageWriting("獲得した!!", 93);
    EXPECT_EQ(b.text->text, "93獲得した!!");
    EXPECT_EQ(b.text->color, eng::kWhite);
}

TEST(SystemMassage, AMessageShownSoonAfterAnotherGetsItsFullTime)
{
    Banner b;
    b.writer->MassageWriting("first");
    b.Run(1.0);
    b.writer->MassageWritingWhite("second");
    b.Run(0.6);
    EXPECT_TRUE(b.Shown()) << "the first message's hide must not take the second one down";
    EXPECT_EQ(b.text->text, "second");
    b.Run(0.8);
    EXPECT_TRUE(b.Shown()) << "1.4 s after the second message";
    b.Run(0.2);
    EXPECT_FALSE(b.Shown()) << "1.6 s after the second message";
}

struct Slide : EngineFixture {
    Panel* panel = nullptr;
    Slide()
    {
        Boot([this](eng::Scene& s) { panel = &s.Canvas().AddChild("Tab").Add<Panel>(); });
        panel->inPosition = {10, 0};
        panel->outPosition = {0, 0};
    }
    float X() const { return panel->Object().LocalPosition().x; }
};

TEST(Panel, SlidesAlongItsCurveAndEndsExactlyOnTarget)
{
    Slide s;
    s.panel->SlideIn();
    s.Run(0.5);
    // Halfway in time is about halfway in distance, 5 of 10, with some room for frame steps.
    EXPECT_NEAR(s.X(), 5, 0.2);
    s.Run(0.6);
    // Compared exactly, so the slide must finish on the target itself and not on a nearby point of
    // the curve.
    EXPECT_EQ(s.X(), 10);

    s.panel->duration = 0;
    s.panel->SlideOut();
    // No frame runs after SlideOut, so the first step has to happen inside the call.
    EXPECT_EQ(s.X(), 0) << "a slide of no length is at its target on its first step";
}

TEST(SafeArea, TurnsThePhonesSafeAreaIntoAnchors)
{
    eng::Vec2 lo, hi;
    // The area is measured from the bottom and the anchors from the top. The gap above is 2340 -
    // 102 - 2136 = 102, and 102 / 2340 gives 0.0436. The gap below is equal, so this case alone
    // would not reveal a missing flip.
    SafeArea::Anchors({0, 102, 1080, 2136}, 1080, 2340, lo, hi);
    EXPECT_NEAR(lo.x, 0, 1e-4);
    EXPECT_NEAR(lo.y, 0.0436, 1e-4);
    EXPECT_NEAR(hi.x, 1, 1e-4);
    EXPECT_NEAR(hi.y, 0.9564, 1e-4);
    // A notch at the top only: the canvas runs top down, so the top anchor moves.
    SafeArea::Anchors({0, 0, 1000, 1800}, 1000, 2000, lo, hi);
    // The 200 missing at the top of 2000 give 0.1. Without the flip the anchors would be 0 and
    // 0.9.
    EXPECT_NEAR(lo.y, 0.1, 1e-6);
    EXPECT_NEAR(hi.y, 1.0, 1e-6);
}

}  // namespace
