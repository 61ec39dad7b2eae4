// The board, top to bottom as it is painted: the score plate above it, the lane
// the ball rides along the top, the rim whose two halves are the guards, the three
// scoring bumpers under the dome, two spinners and three kickers in the middle, a
// row of pins, and the four goal pockets (×1, ×2, ×2, ×3) between their posts.
#include "town/minigames/PinballBoard.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "engine/physics/Physics.h"
#include "town/minigames/MiniGamePart.h"
#include "town/minigames/Pinball.h"
#include "town/minigames/PinnBallObj.h"
#include "town/WorldSprite.h"
#include "ui/PictureNames.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

namespace {

using namespace pinball_board;

// The dome over the playfield, as painted: an ellipse over the straight sides.
constexpr eng::Vec2 kDomeCentre{270, 170};
constexpr eng::Vec2 kDomeRadii{240, 140};

struct Post {
    const char* tag;
    float x, y;
};
// The scoring bumpers, in the order of their point labels: 3, 2 and 1 points.
constexpr Post kBumpers[3] = {{"Guard1", 270, 290}, {"Guard2", 150, 420}, {"Guard3", 390, 420}};
constexpr float kBumperRadius = 40;
// Two spinners turn in the middle of the field.
constexpr eng::Vec2 kSpinners[2] = {{135, 585}, {405, 585}};
constexpr float kSpinnerReach = 48;
// Kickers push the ball back up towards the bumpers without scoring.
constexpr eng::Vec2 kKickers[3] = {{270, 610}, {62, 700}, {478, 700}};
constexpr float kKickerRadius = 20;
// Pins over the pockets scatter the last fall.
constexpr float kPinsY = 750;
constexpr float kPinRadius = 9;

// How lively each surface is.
constexpr float kRimBounce = 0.4f, kBumperBounce = 0.8f, kPinBounce = 0.5f;

constexpr eng::Color kOutline = eng::Color::Rgb255(40, 20, 8);

eng::Label& WorldText(eng::SceneObject& o, const std::string& text, float size, eng::Color color,
                      eng::Align align = eng::Align::Center)
{
    auto& label = o.Add<eng::Label>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    label.align = align;
    label.outlineWidth = 4;
    label.outlineColor = kOutline;
    return label;
}

eng::SceneObject& Sprite(eng::SceneObject& parent, const std::string& name, const std::string& picture, eng::Vec2 at,
                         eng::Vec2 size, eng::Color tint = eng::kWhite)
{
    return WorldSprite(parent, name, picture, at, size, {.tint = tint});
}

// The rim from the bottom of one side, up the side and over its half of the dome
// to the top: the guard of that side.
std::vector<eng::Vec2> RimHalf(bool right)
{
    const float side = right ? kFieldRight : kFieldLeft;
    std::vector<eng::Vec2> points{At(side, kFieldBottom)};
    constexpr int kArcSteps = 16;
    for (int i = 0; i <= kArcSteps; ++i) {
        const float t = std::numbers::pi_v<float> / 2 * static_cast<float>(i) / kArcSteps;  // 0 at the side, pi/2 at the top
        const float dx = kDomeRadii.x * std::cos(t) * (right ? 1.f : -1.f);
        points.push_back(At(kDomeCentre.x + dx, kDomeCentre.y - kDomeRadii.y * std::sin(t)));
    }
    return points;
}

void BuildRim(eng::SceneObject& board)
{
    for (bool right : {false, true}) {
        auto& guard = board.AddChild(right ? "RightGuard" : "LeftGuard");
        auto& rim = guard.Add<eng::EdgeCollider>();
        rim.points = RimHalf(right);
        rim.tag = right ? "RightGuard" : "LeftGuard";
        rim.restitution = kRimBounce;
        rim.friction = 0.05f;
    }
    auto& floor = board.AddChild("Floor").Add<eng::EdgeCollider>();
    floor.points = {At(kFieldLeft, kFieldBottom), At(kFieldRight, kFieldBottom)};
}

void BuildBumpers(eng::SceneObject& board, MiniGamePart& part)
{
    part.PinBallBumpPointText.clear();
    for (const Post& b : kBumpers) {
        // The painted bumper's ring fills 58 of its 64 pixels of radius.
        auto& bumper = Sprite(board, b.tag, pic::kPinballBumper, At(b.x, b.y),
                              {Size(kBumperRadius * 2 * 64 / 58), Size(kBumperRadius * 2 * 64 / 58)});
        auto& ring = bumper.Add<eng::CircleCollider>();
        ring.radius = Size(kBumperRadius);
        ring.tag = b.tag;
        ring.restitution = kBumperBounce;
        auto& animator = bumper.Add<eng::Animator>();
        animator.AddState("bump", eng::anim::Bump(1.25f, 0.2));
        auto& obstacle = bumper.Add<PinnBallObj>();
        obstacle.ObjType = PinnBallObj::kBumper;
        obstacle.mainController = &part;
        obstacle.animator = &animator;

        auto& points = bumper.AddChild("PinBallBumpPointText[" + std::to_string(part.PinBallBumpPointText.size()) + "]");
        points.Place({0, 0}, {Size(kBumperRadius * 2), Size(kBumperRadius)});
        part.PinBallBumpPointText.emplace_back(&WorldText(points, "", 38, eng::kWhite));
    }
}

void BuildSpinners(eng::SceneObject& board, MiniGamePart& part)
{
    int n = 0;
    for (eng::Vec2 at : kSpinners) {
        // The painted arms reach 56 of the picture's 64 pixels of radius.
        const float side = Size(kSpinnerReach * 2 * 64 / 56);
        auto& spinner = Sprite(board, "Spinner[" + std::to_string(n++) + "]", pic::kPinballSpinner, At(at.x, at.y),
                               {side, side});
        for (float angle : {0.f, 90.f}) {
            auto& arm = spinner.Add<eng::BoxCollider>();
            arm.size = {Size(kSpinnerReach * 2), Size(14)};
            arm.angle = angle;
            arm.tag = "Spinner";
            arm.restitution = kRimBounce;
        }
        auto& obstacle = spinner.Add<PinnBallObj>();
        obstacle.ObjType = PinnBallObj::kSpinner;
        obstacle.mainController = &part;
    }
}

void BuildKickersAndPins(eng::SceneObject& board)
{
    for (eng::Vec2 at : kKickers) {
        auto& kicker = board.AddChild("Guard5");
        kicker.Place(At(at.x, at.y), {Size(kKickerRadius * 2), Size(kKickerRadius * 2)});
        auto& face = kicker.Add<eng::RoundRect>();
        face.fill = eng::Color::Rgb255(120, 226, 255);
        face.fillBottom = eng::Color::Rgb255(40, 140, 200);
        face.border = ui::kGold;
        face.borderWidth = 3;
        face.radius = 40;
        face.blocksPointer = false;
        auto& c = kicker.Add<eng::CircleCollider>();
        c.radius = Size(kKickerRadius);
        c.tag = "Guard5";
        c.restitution = kBumperBounce;
    }
    for (int k = 0; k < 4; ++k) {
        const float x = kFieldLeft + kPocketWidth * (static_cast<float>(k) + 0.5f) + (k % 2 == 0 ? 14.f : -14.f);
        auto& pin = board.AddChild("Pin");
        pin.Place(At(x, kPinsY), {Size(kPinRadius * 2), Size(kPinRadius * 2)});
        auto& head = pin.Add<eng::RoundRect>();
        head.fill = eng::Color::Rgb255(255, 214, 120);
        head.border = kOutline;
        head.borderWidth = 2;
        head.radius = 20;
        head.blocksPointer = false;
        auto& c = pin.Add<eng::CircleCollider>();
        c.radius = Size(kPinRadius);
        c.restitution = kPinBounce;
    }
}

// The posts between the pockets, pointed so that nothing rests on them, and the
// four goals: Goal1 (×1) on the left to Goal4 (×3) on the right.
void BuildGoals(eng::SceneObject& board)
{
    for (int k = 1; k < 4; ++k) {
        const float x = kFieldLeft + kPocketWidth * static_cast<float>(k);
        auto& post = board.AddChild("GoalPost").Add<eng::PolygonCollider>();
        post.points = {At(x - 5, kFieldBottom), At(x + 5, kFieldBottom), At(x + 5, kPocketTop - 6), At(x, kPocketTop - 22),
                       At(x - 5, kPocketTop - 6)};
        post.restitution = kRimBounce;
    }
    for (int k = 0; k < 4; ++k) {
        const std::string tag = "Goal" + std::to_string(k + 1);
        auto& goal = board.AddChild(tag);
        const float left = kFieldLeft + kPocketWidth * static_cast<float>(k);
        const float top = kPocketTop + 30;
        goal.Place(At(left + kPocketWidth / 2, (top + kFieldBottom) / 2), {Size(kPocketWidth), Size(kFieldBottom - top)});
        auto& zone = goal.Add<eng::BoxCollider>();
        zone.size = {Size(kPocketWidth - 4), Size(kFieldBottom - top)};
        zone.isTrigger = true;
        zone.tag = tag;
    }
}

// Above the board: the mode, its currency and the score.
void BuildScorePlate(eng::SceneObject& board, MiniGamePart& part)
{
    auto& plate = board.AddChild("ScorePlate");
    plate.Place(At(kPictureWidth / 2, -56), {Size(kPictureWidth), Size(90)});
    auto& back = plate.Add<eng::RoundRect>();
    back.fill = ui::kPanelDeep;
    back.border = ui::kGold;
    back.borderWidth = 3;
    back.radius = 30;
    back.blocksPointer = false;

    auto& mode = plate.AddChild("PinBallModeText");
    mode.Place({-Size(120), 0}, {Size(260), Size(84)});
    part.PinBallModeText = &WorldText(mode, "", 34, ui::kMuted, eng::Align::Left);
    part.PinBallGoldIcon = &Sprite(plate, "GoldIcon", pic::kIconGold, {Size(40), 0}, {Size(66), Size(66)});
    part.PinBallLanternIcon = &Sprite(plate, "LanternIcon", pic::kIconLantern, {Size(40), 0}, {Size(66), Size(66)});
    auto& score = plate.AddChild("PinBallPointText");
    score.Place({Size(160), 0}, {Size(200), Size(84)});
    part.PinBallPointText = &WorldText(score, "獲得 : 10", 44, ui::kGold, eng::Align::Right);
}

void BuildMessages(eng::SceneObject& board, MiniGamePart& part)
{
    auto& hint = board.AddChild("PinBallHint");
    hint.Place(At(kPictureWidth / 2, 180), {Size(460), Size(50)});
    WorldText(hint, "画面をタップしてボールを落とそう!", 34, eng::kWhite);
    part.PinBallHint = &hint;

    // What the goal paid, over the middle of the field.
    auto& result = board.AddChild("PinBallResult");
    result.Place(At(kPictureWidth / 2, 500), {Size(420), Size(170)});
    auto& back = result.Add<eng::RoundRect>();
    back.fill = eng::Color::Rgb255(26, 19, 15);
    back.border = ui::kGold;
    back.borderWidth = 4;
    back.radius = 30;
    back.blocksPointer = false;
    auto& text = result.AddChild("PinBallResultText");
    text.Place({0, 0}, {Size(400), Size(160)});
    part.PinBallResultText = &WorldText(text, "", 48, ui::kGold);
    result.SetActive(false);
    part.PinBallResult = &result;
}

}  // namespace

eng::SceneObject& BuildPinballBoard(eng::Scene& scene, MiniGamePart& part)
{
    auto& board = scene.World().AddChild("PinBallUI");
    board.Place(kCentre, {Size(kPictureWidth), kHeight});
    // The board's own physics; it runs only while the board is shown.
    board.Add<eng::PhysicsWorld>();

    // The hall's dark wall around the cabinet.
    auto& wall = board.AddChild("Hall");
    wall.Place({0, -kCentre.y}, {6.4f, 10.4f});
    auto& paint = wall.Add<eng::RoundRect>();
    paint.fill = eng::Color::Rgb255(44, 28, 40);
    paint.fillBottom = eng::Color::Rgb255(20, 12, 22);
    paint.radius = 0;
    paint.blocksPointer = false;
    Sprite(board, "Board", pic::kPinballBoard, {0, 0}, {Size(kPictureWidth), kHeight});

    BuildRim(board);
    BuildBumpers(board, part);
    BuildSpinners(board, part);
    BuildKickersAndPins(board);
    BuildGoals(board);
    BuildScorePlate(board, part);
    BuildMessages(board, part);

    auto& balls = board.AddChild("PinBallPrefabParent");
    balls.Place({0, 0}, {0, 0});
    part.PinBallPrefabParent = &balls;
    part.PinBallUI = &board;
    board.SetActive(false);
    return board;
}

void AddPinballTemplates(Prefabs& prefabs)
{
    prefabs.PinBallPrefab.clear();
    // Mode 1 plays a gold ball, mode 2 a silver one.
    const eng::Color tints[2] = {eng::Color::Rgb255(255, 210, 100), eng::kWhite};
    for (int mode = 1; mode <= 2; ++mode) {
        const eng::Color tint = tints[mode - 1];
        prefabs.PinBallPrefab.push_back([tint](eng::SceneObject& parent) -> eng::SceneObject& {
            auto& ball = Sprite(parent, "Ball", pic::kPinballBall, At(kLaneStartX, kLaneY),
                                {Size(kBallRadius * 2), Size(kBallRadius * 2)}, tint);
            auto& body = ball.Add<eng::RigidBody>();
            body.bullet = true;
            auto& shape = ball.Add<eng::CircleCollider>();
            shape.radius = Size(kBallRadius);
            shape.tag = "Ball";
            // A ball of unit mass, so that the bumpers' pushes read as changes of speed.
            shape.density = 1.f / (std::numbers::pi_v<float> * shape.radius * shape.radius);
            shape.restitution = 0.3f;
            shape.friction = 0.05f;
            ball.Add<Pinball>();
            return ball;
        });
    }
}
