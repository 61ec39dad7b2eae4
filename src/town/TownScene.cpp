// The town's screen, back to front: the strip of facilities in the world; over
// it the facilities' titles and panels; the top bar (gold, lanterns, dig points,
// level with its experience bar and bonuses); the bottom bar with the five
// facility buttons; the shared pickaxe card and the achievement list; and the
// overlays: the narration box, the update notice, the achievement bar, the
// message banner and, over everything, the ending's cover.
#include "town/TownScene.h"

#include <array>
#include <string>

#include "data/DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "town/TownSceneParts.h"
#include "town/blacksmith/BlacksmithScreen.h"
#include "town/guide/GuideScreen.h"
#include "town/guild/GuildScreen.h"
#include "town/storehouse/StorehouseScreen.h"
#include "town/workshop/ScrollWorkshopScene.h"
#include "ui/Panel.h"
#include "ui/PictureNames.h"
#include "ui/Prefabs.h"
#include "ui/FitWidth.h"
#include "ui/SafeArea.h"
#include "ui/Sound.h"
#include "ui/SystemMassage.h"
#include "ui/UiKit.h"

namespace town_screen {

namespace {

// A value beside its icon, the way the top bar shows the holdings.
eng::Label& Holding(eng::SceneObject& bar, const std::string& name, const std::string& icon, eng::Vec2 at, float width)
{
    auto& chip = ui::At(bar.AddChild(name + "Chip"), at, {width, 96});
    ui::Frame(chip, ui::kPanelDeep, 48, ui::kEdge, 2).blocksPointer = false;
    ui::Picture(ui::At(chip.AddChild(name + "Icon"), {14, 12}, {72, 72}), icon);
    auto& value = ui::At(chip.AddChild(name), {96, 0}, {width - 120, 96});
    auto& text = ui::Text(value, "0", 50, ui::kInk, eng::Align::Right, true);
    text.shadow = true;
    return text;
}

// A level bonus: a caption over "+n".
eng::Label& Bonus(eng::SceneObject& bar, const std::string& name, const std::string& caption, eng::Vec2 at)
{
    auto& chip = ui::At(bar.AddChild(name + "Chip"), at, {166, 108});
    ui::Frame(chip, ui::kPanelDeep, 20, eng::kClear, 0).blocksPointer = false;
    ui::Text(ui::At(chip.AddChild(name + "Caption"), {0, 6}, {166, 38}), caption, 28, ui::kMuted, eng::Align::Center);
    auto& value = ui::At(chip.AddChild(name), {0, 42}, {166, 60});
    return ui::Text(value, "+0", 44, ui::kGold, eng::Align::Center, true);
}

}  // namespace

std::function<void()> Tapped(eng::Scene& scene, std::function<void()> op)
{
    return [&scene, op = std::move(op)] {
        op();
        SoundsOf(scene).CallTapSound();
    };
}

std::string MineName(int stage)
{
    static const std::array<const char*, 12> names{"平原", "山", "砂漠", "深海", "樹海", "洞窟",
                                                   "古代の塔", "古代の森", "古代の洞窟", "偉大な滝", "空の丘", "ダンジョン"};
    if (stage < 1 || stage > 12) return "名もなき坑道";
    return names[static_cast<std::size_t>(stage - 1)];
}

void BuildTopBar(eng::SceneObject& ui, MainController& town)
{
    auto& bar = ui::At(ui.AddChild("TopUI"), {0, 0}, {1080, kTop - 8});
    bar.Add<FitWidth>();  // narrower safe areas squeeze the bar, not cut it
    auto& back = ui::Frame(bar, eng::Color::Rgb255(40, 29, 22, 238), 0, eng::kClear, 0);
    back.fillBottom = eng::Color::Rgb255(24, 17, 13, 238);
    town.TopBar = &bar;

    town.GoldText = &Holding(bar, "GoldText", pic::kIconGold, {16, 14}, 380);
    town.TicketText = &Holding(bar, "TicketText", pic::kIconLantern, {408, 14}, 320);
    town.DigPointText = &Holding(bar, "DigPointText", pic::kIconDigPoint, {740, 14}, 324);

    // The level with the experience towards the next one.
    auto& level = ui::At(bar.AddChild("Level"), {16, 122}, {500, 108});
    ui::Frame(level, ui::kPanelDeep, 20, eng::kClear, 0).blocksPointer = false;
    ui::Picture(ui::At(level.AddChild("LevelIcon"), {12, 12}, {56, 56}), pic::kIconLevel);
    ui::Text(ui::At(level.AddChild("LevelCaption"), {76, 6}, {70, 66}), "Lv", 38, ui::kMuted, eng::Align::Left, true);
    town.LevelText = &ui::Text(ui::At(level.AddChild("LevelText"), {146, 0}, {200, 76}), "0", 60, ui::kInk,
                               eng::Align::Left, true);
    ui::Text(ui::At(level.AddChild("EXPCaption"), {350, 10}, {130, 56}), "EXP", 30, ui::kMuted, eng::Align::Right);
    auto& exp = ui::At(level.AddChild("EXPSlider"), {16, 78}, {468, 20});
    auto& slider = exp.Add<eng::Slider>();
    slider.op = "EXPSlider";
    slider.interactable = false;
    slider.track = eng::Color::Rgb255(20, 14, 10);
    slider.fillColor = eng::Color::Rgb255(110, 200, 255);
    slider.knob = eng::kClear;
    town.EXPSlider = &slider;

    // What the level adds to every dig.
    town.LvPointText = &Bonus(bar, "LvPointText", "掘ポイント", {530, 122});
    town.LvPowerText = &Bonus(bar, "LvPowerText", "掘力", {706, 122});
    town.LvQualityText = &Bonus(bar, "LvQualityText", "品質", {882, 122});
}

void BuildUnderBar(eng::SceneObject& ui, MainController& town)
{
    auto& bar = ui::At(ui.AddChild("UnderUI"), {0, kBottom}, {1080, 1920 - kBottom});
    bar.Add<FitWidth>();
    auto& back = ui::Frame(bar, eng::Color::Rgb255(30, 22, 17, 245), 0, ui::kEdge, 0);
    back.fillBottom = eng::Color::Rgb255(18, 13, 10, 250);
    for (int n = 1; n <= MainController::kFacilityCount; ++n) {
        const Facility& f = FacilityOf(n);
        auto& button = ui::At(bar.AddChild(eng::Op("ChoiceUI", n)), {10 + static_cast<float>(n - 1) * 214, 14},
                              {202, 192});
        auto& face = ui::Frame(button, ui::kCard, 26, ui::kEdge, 3);
        face.fillBottom = eng::Color::Rgb255(52, 40, 31, 245);
        // The facility's own button plays the tap, so it is not wrapped here.
        button.Add<eng::Button>().Bind(eng::Op("ChoiceUI", n), [&town, n] { town.ChoiceUI(n); });
        ui::Picture(ui::At(button.AddChild("Picture"), {31, 12}, {140, 120}), pic::FacilityButton(n));
        auto& caption = ui::At(button.AddChild("Caption"), {0, 134}, {202, 52});
        ui::Text(caption, f.caption, 34, ui::kInk, eng::Align::Center, true);
    }
    town.UnderUI = &bar;
}

void BuildOverlays(eng::SceneObject& ui, eng::SceneObject& screen, MainController& town)
{
    eng::Scene& scene = ui.GetScene();

    // The narration of the opening and the ending, high up and clear of the top bar, so that the
    // relics of the cavern at the bottom of the camera's path stay in sight under it.
    auto& box = ui::At(ui.AddChild("OpningTextBox"), {40, kTop + 8}, {1000, 420});
    box.Add<FitWidth>();
    // The box's dark ground, put away while a painted card stands in its place.
    auto& boxBack = ui::Frame(box.AddChild("Back").Stretch(), eng::Color::Rgb255(8, 6, 5, 190), 32,
                              eng::Color::Rgb255(120, 96, 70, 200), 2);
    boxBack.blocksPointer = false;
    auto& narration = ui::TextChild(box, "OpningText", "", 46, ui::kInk, eng::Align::Center, false);
    narration.lineSpacing = 1.45f;
    narration.shadow = true;
    // The titles among the lines are shown as painted cards, in the logo's manner.
    auto& titleCard = box.AddChild("NarrationCard").Stretch();
    ui::Picture(titleCard, pic::kTitleLogo).preserveAspect = true;
    titleCard.SetActive(false);
    town.NarrationCard = &titleCard;
    box.SetActive(false);
    town.OpningTextBox = &box;

    // What is new in this build.
    auto& notice = ui.AddChild("UpdateNoticeObj").Stretch();
    ui::Frame(notice, ui::kDim, 0, eng::kClear, 0);
    auto& card = ui::At(notice.AddChild("Card"), {70, 520}, {940, 860});
    card.Add<FitWidth>();
    ui::Frame(card, ui::kPanel, 32, ui::kGold, 3);
    ui::Text(ui::At(card.AddChild("Heading"), {40, 36}, {860, 80}), "お知らせ", 56, ui::kGold, eng::Align::Center, true);
    auto& body = ui::At(card.AddChild("Body"), {60, 140}, {820, 560});
    auto& bodyText = ui::Text(body,
                              "地底探訪へようこそ!!\n\n"
                              "鉱山で鉱石や遺物を掘り当て、\n"
                              "村の施設で道具を作り、\n"
                              "遺物をギルドへ届けましょう。\n\n"
                              "採掘へは案内所から出発できます。",
                              40, ui::kInk, eng::Align::Center);
    bodyText.valign = eng::VAlign::Top;
    bodyText.lineSpacing = 1.4f;
    auto& close = ui::MakeButton(card, "", eng::Op("UpdateNoticeClose"), "閉じる",
                                 Tapped(scene, [&town] { town.UpdateNoticeClose(); }));
    ui::At(close, {270, 720}, {400, 104});
    notice.SetActive(false);
    town.UpdateNoticeObj = &notice;

    // The announcement of a new achievement, waiting above the screen: far enough
    // up that a safe area's top inset does not bring its lower edge into sight.
    const eng::Vec2 barIn{40, kTop + 4}, barOut{40, -kTop - 200};
    auto& bar = ui::At(ui.AddChild("AchievementBar"), barOut, {1000, 156});
    auto& plate = bar.Add<eng::Image>();
    plate.picture = pic::kAchievementBar;
    plate.blocksPointer = false;
    auto& barText = ui::At(bar.AddChild("AchievementBarText"), {168, 12}, {800, 120});
    auto& barLabel = ui::Text(barText, "", 40, ui::kInk, eng::Align::Left, true);
    barLabel.shadow = true;
    town.AchievementBarText = &barLabel;
    auto& slide = bar.Add<Panel>();
    slide.inPosition = barIn;
    slide.outPosition = barOut;
    slide.duration = 0.4;
    slide.animCurve = [](float t) { return 1 - (1 - t) * (1 - t); };
    bar.Add<FitWidth>();  // after the Panel, whose places it scales too
    town.AchievementBar = &bar;

    // The banner of the numbered messages.
    auto& banner = ui::At(ui.AddChild("Massage"), {40, 820}, {1000, 176});
    banner.Add<FitWidth>();
    auto& bannerPlate = banner.Add<eng::Image>();
    bannerPlate.picture = pic::kBanner;
    bannerPlate.blocksPointer = false;
    auto& writer = banner.Add<SystemMassage>();
    auto& text = ui::At(banner.AddChild("Text"), {80, 14}, {840, 140});
    auto& textLabel = ui::Text(text, "", 44, eng::kWhite, eng::Align::Center, true);
    textLabel.outlineWidth = 3;
    writer.Text = &textLabel;
    banner.SetActive(false);
    town.Massage = &banner;

    // The ending's cover over the whole screen, with the way back above it.
    auto& cover = screen.AddChild("ClearPanel").Stretch();
    auto& coverImage = cover.Add<eng::Image>();
    coverImage.color = eng::Color{0, 0, 0, 0};
    coverImage.blocksPointer = true;
    cover.SetActive(false);
    town.ClearPanel = &cover;
    auto& backMenu = ui::MakeButton(screen, "BackMenuButton", eng::Op("BackAwake"), "タイトルへ戻る",
                                    Tapped(scene, [&town] { town.BackAwake(); }), ui::ButtonStyle::Main, 48);
    ui::At(backMenu, {290, 1500}, {500, 120});
    backMenu.SetActive(false);
    town.BackMenuButton = &backMenu;
}

}  // namespace town_screen

void BuildTownScene(eng::Scene& scene, const DebugPanelSlot& debugPanel)
{
    using namespace town_screen;

    // The record first: its first frame comes before the controller's, so a save
    // that has never been started gets its holdings before the top bar reads them.
    auto& system = scene.Canvas().AddChild("TownSystem");
    auto& user = system.AddChild("UserData").Add<UserData>();
    user.m_update_time = MainController::kUpdateTime;
    auto& time = system.AddChild("TimeData").Add<TimeData>();
    auto& prefabs = system.AddChild("Prefabs").Add<Prefabs>();
    AddSharedTemplates(prefabs);
    AddMapTemplates(prefabs);
    auto& town = system.AddChild("MainController").Add<MainController>();
    town.userData = &user;
    town.timeData = &time;
    town.prefabs = &prefabs;

    // The camera sinks below the village in the opening and drifts away in the ending.
    if (eng::SceneObject* camera = scene.FindObject("MainCamera")) {
        auto& drift = camera->Add<Panel>();
        drift.inPosition = {55, 0};
        drift.outPosition = {55, -6};
        drift.animCurve = [](float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); };
        town.MainCamera = camera;
    } else {
        eng::log::Error("the town has no MainCamera");
    }

    FacilityFrames frames;
    BuildStrip(scene, frames);

    auto& screen = scene.Canvas().AddChild("Screen").Stretch();
    auto& ui = screen.AddChild("MainUI").Stretch();
    ui.Add<SafeArea>();
    LayFacilities(ui, town, frames);
    BuildTopBar(ui, town);
    BuildUnderBar(ui, town);
    BuildPickaxeCard(ui, town);
    DB tables;  // the captions of the achievement list
    tables.DicSetUp();
    BuildAchievementList(ui, town, tables);
    BuildOverlays(ui, screen, town);

    // The five facilities, each built whole by its own screen into its frame (after
    // the shared card, whose buttons the storehouse and the blacksmith bind).
    BuildGuildPart(scene, town, frames.Of(facility::kGuild));  // with its mini-games
    BuildBlacksmithPart(scene, town, frames.Of(facility::kBlacksmith), frames.smithCorner);
    BuildStorehousePart(town, frames.Of(facility::kStorehouse), debugPanel);
    BuildScrollWorkshopPart(scene, town, frames.Of(facility::kWorkshop));
    BuildGuidePart(town, frames.Of(facility::kGuide));
    // The town is laid out from the top bar down to the bottom bar over the whole
    // canvas height: a safe area shorter than the screen squeezes it along y too, so
    // that the bottom bar stays on screen. (The fitting waits for the build's end.)
    for (const auto& part : ui.Children())
        if (auto* fit = part->Get<FitWidth>()) fit->designHeight = eng::kCanvasHeight;
    // The volume panel opens over everything.
    if (eng::SceneObject* volume = scene.Canvas().FindChild("Setting")) volume->SetAsLastSibling();
}
