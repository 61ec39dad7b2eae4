/*
 * Builds a demonstration screen in one pass from BuildSampleScene. Pictures are registered first,
 * then the world gem and five stacked panels are added, whose images refer to those pictures by
 * name. Panel makes the shared frame and Text the labels; both return references so the caller can
 * go on setting fields. The button and the slider work through callbacks that hold references to
 * components of their own panel.
 */
#include "game/SampleScene.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Ui.h"
#include "engine/pictures/Pictures.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vec2;

constexpr Color kPanel = Color::Rgb255(58, 44, 34, 235);
constexpr Color kPanelBottom = Color::Rgb255(34, 25, 20, 235);
constexpr Color kGold = Color::Rgb255(240, 196, 96);
constexpr Color kCream = Color::Rgb255(250, 240, 220);

// The raw string needs its own delimiter, svg: the text contains url(#glow) followed by a quote,
// and that bracket and quote would end a plain raw string early.
constexpr const char* kLanternSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <defs>
    <radialGradient id="glow" cx="64" cy="74" r="40" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#fff6c0"/><stop offset="0.6" stop-color="#ffb040"/><stop offset="1" stop-color="#c05a10"/>
    </radialGradient>
  </defs>
  <path d="M44 22 Q64 6 84 22" fill="none" stroke="#3a2a20" stroke-width="6" stroke-linecap="round"/>
  <rect x="40" y="22" width="48" height="12" rx="4" fill="#5a4030" stroke="#2a1912" stroke-width="3"/>
  <rect x="36" y="34" width="56" height="70" rx="14" fill="url(#glow)" stroke="#2a1912" stroke-width="4"/>
  <path d="M50 36 V102 M64 36 V102 M78 36 V102" stroke="#7a4a20" stroke-width="3" opacity="0.6"/>
  <rect x="40" y="104" width="48" height="12" rx="4" fill="#5a4030" stroke="#2a1912" stroke-width="3"/>
</svg>)svg";

void PaintGem(eng::PixelCanvas& c)
{
    // Coordinates are shares of the width, so at 256 pixels the top point is at (128, 25.6). The
    // height is never read: the glow reaches down to 0.99 of the width, and a flatter picture
    // would cut it off.
    const float s = static_cast<float>(c.Width());
    const Vec2 top{s * 0.5f, s * 0.1f}, bottom{s * 0.5f, s * 0.92f};
    const Vec2 l{s * 0.08f, s * 0.38f}, r{s * 0.92f, s * 0.38f};
    c.FillEllipse({s * 0.5f, s * 0.55f}, {s * 0.46f, s * 0.44f},
                  eng::RadialGradient({s * 0.5f, s * 0.55f}, s * 0.46f, Color{0.4f, 0.9f, 0.7f, 0.35f}, eng::kClear));
    // The body goes over the glow and the half-clear facets over the body; drawn earlier, they
    // would be hidden under it.
    c.FillPolygon({top, r, bottom, l}, eng::LinearGradient(top, bottom, Color::Rgb255(150, 255, 200), Color::Rgb255(20, 130, 90)));
    c.FillPolygon({top, {s * 0.66f, s * 0.38f}, {s * 0.34f, s * 0.38f}}, Color{1, 1, 1, 0.5f});
    c.FillPolygon({l, {s * 0.34f, s * 0.38f}, bottom}, Color{1, 1, 1, 0.18f});
    c.FillPolygon({r, {s * 0.66f, s * 0.38f}, bottom}, Color{0, 0, 0, 0.2f});
    c.StrokeLine(l, r, s * 0.02f, Color{1, 1, 1, 0.6f});
    c.FillCircle({s * 0.38f, s * 0.26f}, s * 0.04f, Color{1, 1, 1, 0.9f});
}

eng::Label& Text(SceneObject& o, std::string text, float size, Color color = kCream, eng::Align align = eng::Align::Left)
{
    auto& l = o.Add<eng::Label>();
    l.text = std::move(text);
    l.fontSize = size;
    l.color = color;
    l.align = align;
    return l;
}

// A panel across the canvas at a height (canvas units from the top).
SceneObject& Panel(SceneObject& canvas, const char* name, float top, float height)
{
    auto& p = canvas.AddChild(name);
    // With anchor and pivot at the top centre, top counts down from the canvas's upper edge to the
    // panel's own. The anchors are written again after Place, so these values hold whatever Place
    // does to them.
    p.GetLayout().anchorMin = p.GetLayout().anchorMax = {0.5f, 0};
    p.GetLayout().pivot = {0.5f, 0};
    p.Place({0, top}, {1000, height});
    p.GetLayout().anchorMin = p.GetLayout().anchorMax = {0.5f, 0};
    auto& rr = p.Add<eng::RoundRect>();
    rr.fill = kPanel;
    rr.fillBottom = kPanelBottom;
    rr.border = Color::Rgb255(150, 110, 70);
    rr.borderWidth = 4;
    rr.radius = 32;
    return p;
}

void TitlePanel(SceneObject& canvas)
{
    auto& p = Panel(canvas, "Title", 40, 220);
    // Insets run left, top, right, bottom: in this 220-unit panel the name fills 20 to 140 and the
    // subtitle 150 to 204, so the two do not overlap.
    auto& title = p.AddChild("Name").Stretch(0, 20, 0, 80);
    auto& tl = Text(title, "地底探訪", 104, kGold, eng::Align::Center);
    tl.bold = true;
    tl.outlineWidth = 5;
    tl.outlineColor = Color::Rgb255(60, 30, 10);
    auto& sub = p.AddChild("Sub").Stretch(0, 150, 0, 16);
    Text(sub, "DELVERDOM ― 表示の見本", 36, kCream, eng::Align::Center).shadow = true;
}

void TextPanel(SceneObject& canvas)
{
    auto& p = Panel(canvas, "Story", 290, 470);
    auto& body = p.AddChild("Body").Stretch(40, 30, 40, 120);
    auto& l = Text(body,
                   "ようこそ、地底の町へ。「つるはし」を鍛えて、十二の鉱山を掘り進もう！掘り出した鉱石や遺物は、"
                   "鍛冶屋で新しい道具に変わる。句読点や小さな「ゃ」「っ」が行の頭に来ないように折り返します。"
                   "💎と⛏も文字に混ざる。",
                   40);
    l.valign = eng::VAlign::Top;
    l.lineSpacing = 1.4f;
    auto& small = p.AddChild("Small").Stretch(40, 360, 40, 70);
    Text(small, "小さな文字（28）は右寄せ。Lv.12 HP+30", 28, Color::Rgb255(210, 190, 160), eng::Align::Right);
    auto& mid = p.AddChild("Mid").Stretch(40, 400, 40, 20);
    Text(mid, "中くらいの文字（48）は中央", 48, kGold, eng::Align::Center).bold = true;
}

void PicturePanel(SceneObject& canvas)
{
    auto& p = Panel(canvas, "Pictures", 790, 300);
    const char* names[] = {"sample/gem", "sample/lantern", "sample/pickaxe", "sample/gem"};
    const char* captions[] = {"描画", "SVG", "絵文字", "回転"};
    for (int i = 0; i < 4; ++i) {
        auto& cell = p.AddChild(std::string("Cell") + std::to_string(i));
        // The anchors are the middles of four equal columns: i = 2 gives 0.625, or 625 units
        // across the 1000-unit panel. A 190-unit cell in a 250-unit column leaves 30 units free on
        // each side.
        cell.GetLayout().anchorMin = cell.GetLayout().anchorMax = {0.125f + 0.25f * i, 0.45f};
        cell.Place({0, 0}, {190, 190});
        cell.GetLayout().anchorMin = cell.GetLayout().anchorMax = {0.125f + 0.25f * i, 0.45f};
        auto& img = cell.Add<eng::Image>();
        img.picture = names[i];
        img.preserveAspect = true;
        if (i == 3) {
            cell.SetLocalRotation(25);
            img.color = Color::Rgb255(255, 200, 120);
        }
        auto& cap = p.AddChild(std::string("Caption") + std::to_string(i));
        cap.GetLayout().anchorMin = cap.GetLayout().anchorMax = {0.125f + 0.25f * i, 0.9f};
        cap.Place({0, 0}, {220, 50});
        cap.GetLayout().anchorMin = cap.GetLayout().anchorMax = {0.125f + 0.25f * i, 0.9f};
        Text(cap, captions[i], 32, kCream, eng::Align::Center);
    }
}

void ControlPanel(SceneObject& canvas)
{
    auto& p = Panel(canvas, "Controls", 1120, 480);

    auto& count = p.AddChild("Count").Stretch(40, 40, 520, 360);
    auto& countLabel = Text(count, "押した回数：0", 40);

    auto& button = p.AddChild("Depart");
    button.GetLayout().anchorMin = button.GetLayout().anchorMax = {0.75f, 0};
    button.Place({0, 90}, {380, 120});
    button.GetLayout().anchorMin = button.GetLayout().anchorMax = {0.75f, 0};
    auto& face = button.Add<eng::RoundRect>();
    face.fill = Color::Rgb255(250, 200, 90);
    face.fillBottom = Color::Rgb255(200, 120, 40);
    face.border = Color::Rgb255(90, 50, 20);
    face.borderWidth = 5;
    face.radius = 60;
    auto& anim = button.Add<eng::Animator>();
    anim.AddState("Bump", eng::anim::Bump(1.12f, 0.22));
    // The handler outlives this function, so the count lives on the heap and the handler's copy of
    // the pointer keeps it alive. The animator and label are held by plain reference: they must
    // not be removed while the button can still be pressed.
    auto presses = std::make_shared<int>(0);
    button.Add<eng::Button>().Bind("SampleTap()", [&anim, &countLabel, presses] {
        ++*presses;
        countLabel.text = "押した回数：" + std::to_string(*presses);
        anim.Play("Bump");
    });
    auto& caption = button.AddChild("Text").Stretch();
    auto& cl = Text(caption, "出発する", 50, Color::Rgb255(70, 36, 12), eng::Align::Center);
    cl.bold = true;

    auto& volName = p.AddChild("VolumeName").Stretch(40, 200, 760, 200);
    Text(volName, "音量", 40);
    auto& volValue = p.AddChild("VolumeValue").Stretch(800, 200, 40, 200);
    auto& volLabel = Text(volValue, "70%", 40, kGold, eng::Align::Right);
    auto& slider = p.AddChild("Volume").Stretch(180, 240, 240, 180);
    auto& s = slider.Add<eng::Slider>();
    s.op = "SampleVolume";
    // The slider, the bar and the 70% label are each given the same start by hand, because
    // onChange is set further down and has not run yet.
    s.value = 0.7f;

    auto& expName = p.AddChild("ExpName").Stretch(40, 330, 760, 80);
    Text(expName, "経験値", 40);
    auto& bar = p.AddChild("Exp").Stretch(180, 350, 40, 100);
    auto& b = bar.Add<eng::Bar>();
    b.fraction = 0.7f;
    b.radius = 15;
    // Adding 0.5 before the cut to int rounds to the nearest percent: 0.456 gives 46.1 and so 46%,
    // where plain truncation would show 45%.
    s.onChange = [&b, &volLabel](float v) {
        b.fraction = v;
        volLabel.text = std::to_string(static_cast<int>(v * 100 + 0.5f)) + "%";
    };

    auto& hint = p.AddChild("Hint").Stretch(40, 400, 40, 20);
    Text(hint, "つまみを動かすと棒も動きます", 28, Color::Rgb255(200, 180, 150), eng::Align::Center);
}

void ListPanel(SceneObject& canvas)
{
    auto& p = Panel(canvas, "List", 1630, 260);
    auto& view = p.AddChild("View").Stretch(20, 20, 20, 20);
    view.Add<eng::ScrollView>();
    view.Add<eng::Image>().color = Color{0, 0, 0, 0.25f};
    auto& content = view.AddChild("Content");
    content.GetLayout().anchorMin = {0, 0};
    content.GetLayout().anchorMax = {1, 0};
    content.GetLayout().pivot = {0.5f, 0};
    // Six rows at 90 units each make 540, against a view of 220 units, so there is something to
    // scroll. This 6, the loop's bound and the length of items must change together.
    content.GetLayout().size = {0, 6 * 90.f};
    const char* items[] = {"銅鉱石 ×12", "鉄鉱石 ×5", "銀鉱石 ×2", "古代の歯車 ×1", "水晶 ×8", "星のかけら ×1"};
    for (int i = 0; i < 6; ++i) {
        auto& row = content.AddChild("Row" + std::to_string(i));
        row.GetLayout().anchorMin = {0, 0};
        row.GetLayout().anchorMax = {1, 0};
        row.GetLayout().pivot = {0.5f, 0};
        // The anchors span the content's width, so a width of -20 means 20 units narrower than it.
        // Rows start every 90 units and are 80 high: the last runs from 460 to 540, exactly the
        // content's end.
        row.GetLayout().size = {-20, 80};
        row.SetLocalPosition({0, 10.f + i * 90});
        auto& rr = row.Add<eng::RoundRect>();
        rr.fill = i % 2 ? Color::Rgb255(80, 62, 48) : Color::Rgb255(96, 74, 56);
        rr.radius = 16;
        auto& t = row.AddChild("Text").Stretch(30, 0, 30, 0);
        Text(t, items[i], 38);
    }
}

void World(eng::Scene& scene)
{
    SceneObject* cam = scene.FindObject("MainCamera");
    if (!cam) cam = &scene.World().AddChild("MainCamera");
    if (!cam->Get<eng::Camera>()) cam->Add<eng::Camera>();
    cam->Get<eng::Camera>()->background = Color::Rgb255(26, 20, 18);
    // A big gem turning slowly in the world, behind the panels' gaps.
    auto& gem = scene.World().AddChild("Gem");
    gem.SetLocalPosition({2.2f, -0.5f});
    gem.GetLayout().size = {1.6f, 1.6f};
    gem.Add<eng::Image>().picture = "sample/gem";
    gem.Get<eng::Image>()->color = Color{1, 1, 1, 0.35f};
    gem.Add<eng::Animator>().AddState("Spin", eng::anim::Spin(20)).Play("Spin");
}

}  // namespace

void RegisterSamplePictures(eng::Pictures& pictures)
{
    pictures.AddDrawn("sample/gem", 256, 256, PaintGem);
    pictures.AddSvg("sample/lantern", kLanternSvg, 256, 256);
    pictures.AddEmoji("sample/pickaxe", "⛏", 160);
}

void BuildSampleScene(eng::Scene& scene)
{
    // The gem stands for all three pictures here: once it is registered, none is added again when
    // the scene is rebuilt. Without a platform there is nowhere to register them, and the panels
    // are built all the same.
    if (eng::Platform* platform = scene.GetEngine().GetPlatform())
        if (!platform->GetPictures().Has("sample/gem")) RegisterSamplePictures(platform->GetPictures());
    World(scene);
    SceneObject& canvas = scene.Canvas();
    // The heights are set by hand, leaving 30 units between panels: the title ends at 40 + 220 =
    // 260 and the story starts at 290. Making one taller means moving those below it.
    TitlePanel(canvas);
    TextPanel(canvas);
    PicturePanel(canvas);
    ControlPanel(canvas);
    ListPanel(canvas);
}
