// The mine's screen, top to bottom: the mine's name with the tutorial and finish
// buttons; the status panel (striking tool, dig points, power, need, quality,
// durability, level and bonuses); the field of 7 x 8 blocks filling the width;
// the equipment tabs that slide up over the field; the bottom bar with the tool
// and scroll buttons. The overlays (cards, scroll list, tutorial, result, banner)
// are in MineOverlays.cpp.
#include "mine/MineScene.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/Engine.h"
#include "audio/SettingsPanel.h"
#include "engine/Log.h"
#include "mine/DigController.h"
#include "mine/MineSceneParts.h"
#include "mine/MineTemplates.h"
#include "player/UserData.h"
#include "ui/RatioFit.h"
#include "ui/FitWidth.h"
#include "ui/Panel.h"
#include "ui/PictureNames.h"
#include "ui/Prefabs.h"
#include "ui/SafeArea.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

namespace mine_screen {

namespace {

// The field takes what the top bar, the status panel and the bottom bar leave:
// on a full screen 7 x 8 slots of 150, filling the width.
constexpr float kFieldTop = 555;
constexpr float kBottomBarHeight = 150;
constexpr float kFieldBottom = kBottomBarHeight + 15;  // measured from the bottom
constexpr eng::Vec2 kTabSize{240, 300};
constexpr float kTabsHiddenDrop = 720;  // how far below the tabs wait while closed

// The rock each mine is cut into: the tint over the cave wall behind the field.
constexpr std::array<eng::Color, 13> kRock{{
    eng::Color::Rgb255(200, 190, 180),  // unknown
    eng::Color::Rgb255(255, 240, 220),  // 1 plains
    eng::Color::Rgb255(200, 205, 215),  // 2 mountain
    eng::Color::Rgb255(255, 226, 170),  // 3 desert
    eng::Color::Rgb255(120, 160, 230),  // 4 deep sea
    eng::Color::Rgb255(160, 215, 150),  // 5 sea of trees
    eng::Color::Rgb255(170, 160, 185),  // 6 cave
    eng::Color::Rgb255(190, 160, 230),  // 7 ancient tower
    eng::Color::Rgb255(130, 200, 160),  // 8 ancient forest
    eng::Color::Rgb255(130, 190, 200),  // 9 ancient cave
    eng::Color::Rgb255(150, 205, 240),  // 10 great falls
    eng::Color::Rgb255(200, 225, 255),  // 11 sky hill
    eng::Color::Rgb255(240, 130, 120),  // 12 dungeon
}};

// A caption over a value, the way the status panel shows its numbers.
eng::Label& Stat(eng::SceneObject& parent, const std::string& name, const std::string& caption, eng::Vec2 at,
                 eng::Vec2 size, float valueSize)
{
    auto& cell = ui::At(parent.AddChild(name + "Cell"), at, size);
    ui::Frame(cell, ui::kPanelDeep, 18, eng::kClear, 0).blocksPointer = false;
    auto& cap = ui::At(cell.AddChild(name + "Caption"), {0, 6}, {size.x, 40});
    ui::Text(cap, caption, 30, ui::kMuted, eng::Align::Center);
    auto& value = ui::At(cell.AddChild(name), {0, 44}, {size.x, size.y - 50});
    return ui::Text(value, "", valueSize, ui::kInk, eng::Align::Center, true);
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

void BuildTopBar(eng::SceneObject& ui, DigController& dig, int stage)
{
    eng::Scene& scene = ui.GetScene();
    auto& bar = ui::At(ui.AddChild("TopBar"), {0, 0}, {1080, 130});
    bar.Add<FitWidth>();  // narrower safe areas squeeze the bar, not cut it
    auto& number = ui::At(bar.AddChild("MineNumber"), {36, 10}, {500, 44});
    ui::Text(number, stage >= 1 && stage <= 12 ? "第" + std::to_string(stage) + "鉱山" : "鉱山", 34, ui::kMuted);
    auto& name = ui::At(bar.AddChild("MineName"), {36, 52}, {560, 70});
    auto& nameText = ui::Text(name, MineName(stage), 54, ui::kInk, eng::Align::Left, true);
    nameText.shadow = true;

    AddSettingButton(bar, {430, 22}, {190, 96});
    auto& help = ui::MakeButton(bar, "", eng::Op("TutorialButton"), "?", [&dig, &scene] {
        dig.TutorialButton();
        SoundsOf(scene).CallMessageSound();
    }, ui::ButtonStyle::Quiet, 52);
    ui::At(help, {640, 22}, {96, 96});
    auto& finish = ui::MakeButton(bar, "FinishButton", eng::Op("Finish"), "採掘終了", [&dig] { dig.Finish(); });
    ui::At(finish, {760, 22}, {290, 96});
    dig.FinishButton = &finish;
}

void BuildStatus(eng::SceneObject& ui, DigController& dig)
{
    auto& status = ui::At(ui.AddChild("Status"), {20, 140}, {1040, 402});
    status.Add<FitWidth>();
    ui::Frame(status, ui::kPanel, 28, ui::kEdge, 3);
    dig.Status = &status;

    // The striking tool.
    auto& tool = ui::At(status.AddChild("EquipmentPikaxe"), {24, 24}, {190, 190});
    ui::Frame(tool, ui::kPanelDeep, 22, ui::kGold, 3).blocksPointer = false;
    dig.EquipmentPikaxe = &tool;
    auto& toolCaption = ui::At(status.AddChild("ToolCaption"), {24, 218}, {190, 40});
    ui::Text(toolCaption, "使用中の道具", 28, ui::kMuted, eng::Align::Center);

    // Dig points, large: they decide how long the dig lasts.
    auto& pointCaption = ui::At(status.AddChild("PointCaption"), {240, 18}, {380, 44});
    ui::Text(pointCaption, "掘ポイント", 32, ui::kMuted);
    auto& point = ui::At(status.AddChild("Point"), {240, 58}, {380, 110});
    auto& pointText = ui::Text(point, "", 92, ui::kGold, eng::Align::Left, true);
    pointText.outlineWidth = 4;
    pointText.outlineColor = eng::Color::Rgb255(40, 24, 8);
    dig.Point = &pointText;

    // The level, with the experience bar towards the next one.
    auto& level = ui::At(status.AddChild("Level"), {640, 18}, {376, 150});
    ui::Frame(level, ui::kPanelDeep, 20, eng::kClear, 0).blocksPointer = false;
    auto& lv = ui::At(level.AddChild("LevelCaption"), {20, 14}, {80, 70});
    ui::Text(lv, "Lv", 40, ui::kMuted, eng::Align::Left, true);
    auto& levelText = ui::At(level.AddChild("LevelText"), {96, 4}, {260, 86});
    dig.LevelText = &ui::Text(levelText, "", 72, ui::kInk, eng::Align::Left, true);
    auto& exp = ui::At(level.AddChild("EXPSlider"), {20, 100}, {336, 30});
    auto& slider = exp.Add<eng::Slider>();
    slider.interactable = false;
    slider.track = eng::Color::Rgb255(30, 22, 18);
    slider.fillColor = eng::Color::Rgb255(110, 200, 255);
    slider.knob = eng::kClear;
    dig.EXPSlider = &slider;

    // What a strike does with the striking tool, bonuses included.
    const float statTop = 180, statW = 186, statGap = 8;
    dig.Power = &Stat(status, "Power", "掘力", {240 + 0 * (statW + statGap), statTop}, {statW, 112}, 52);
    dig.Need = &Stat(status, "Need", "消費", {240 + 1 * (statW + statGap), statTop}, {statW, 112}, 52);
    dig.Quality = &Stat(status, "Quality", "品質", {240 + 2 * (statW + statGap), statTop}, {statW, 112}, 52);
    dig.Durable = &Stat(status, "Durable", "耐久", {240 + 3 * (statW + statGap), statTop}, {statW, 112}, 52);

    // The level's bonuses, taken when the dig began.
    auto& bonus = ui::At(status.AddChild("LevelBonus"), {24, 310}, {992, 72});
    ui::Frame(bonus, ui::kPanelDeep, 18, eng::kClear, 0).blocksPointer = false;
    auto& bonusCaption = ui::At(bonus.AddChild("BonusCaption"), {20, 0}, {260, 72});
    ui::Text(bonusCaption, "レベルボーナス", 30, ui::kMuted);
    struct Bonus {
        const char* name;
        const char* caption;
        eng::Ref<eng::Label> DigController::*field;
    };
    const std::array<Bonus, 3> bonuses{{{"LvPointText", "掘P", &DigController::LvPointText},
                                        {"LvPowerText", "掘力", &DigController::LvPowerText},
                                        {"LvQualityText", "品質", &DigController::LvQualityText}}};
    float x = 290;
    for (const Bonus& b : bonuses) {
        auto& cap = ui::At(bonus.AddChild(std::string(b.name) + "Caption"), {x, 0}, {90, 72});
        ui::Text(cap, b.caption, 30, ui::kMuted, eng::Align::Right);
        auto& value = ui::At(bonus.AddChild(b.name), {x + 100, 0}, {110, 72});
        dig.*b.field = &ui::Text(value, "", 38, ui::kGold, eng::Align::Left, true);
        x += 232;
    }
}

void BuildField(eng::SceneObject& ui, DigController& dig)
{
    auto& area = ui.AddChild("FieldArea").Stretch(15, kFieldTop, 15, kFieldBottom);
    auto& field = area.AddChild("Blocks");
    field.Add<RatioFit>().aspect = static_cast<float>(DigController::kColumns) / DigController::kRows;
    auto& wall = field.Add<eng::RoundRect>();
    wall.fill = eng::Color::Rgb255(16, 12, 10, 235);
    wall.radius = 18;
    wall.border = eng::Color::Rgb255(90, 66, 44);
    wall.borderWidth = 3;
    wall.blocksPointer = false;
    dig.Blocks = &field;
    for (int p = 0; p < DigController::kCells; ++p) {
        const float column = static_cast<float>(p % DigController::kColumns);
        const float row = static_cast<float>(p / DigController::kColumns);
        auto& slot = field.AddChild("BlockParent[" + std::to_string(p) + "]");
        // Each slot is its share of the field, so the blocks grow and shrink with it.
        slot.GetLayout() = {.anchorMin = {column / DigController::kColumns, row / DigController::kRows},
                            .anchorMax = {(column + 1) / DigController::kColumns, (row + 1) / DigController::kRows}};
        // An open cell shows the dug-out hollow behind its block.
        auto& hollow = slot.Add<eng::RoundRect>();
        hollow.fill = eng::Color::Rgb255(8, 6, 5, 200);
        hollow.radius = 14;
        hollow.blocksPointer = false;
        dig.BlockParent[static_cast<std::size_t>(p)] = &slot;
    }
    dig.BlockPrefab = MakeBlockTemplates();
    dig.DirectionDig = MakeStrikeEffects();
}

void BuildTabs(eng::SceneObject& ui, DigController& dig)
{
    eng::Scene& scene = ui.GetScene();
    for (int s = 0; s < DigController::kEquipSlots; ++s) {
        // The tabs stand in a row on the bottom bar and wait below the screen.
        auto& tab = ui::AtBottom(ui.AddChild("EqipmentTub[" + std::to_string(s) + "]"),
                                 {20 + static_cast<float>(s) * 262, kFieldBottom - 10}, kTabSize);
        const eng::Vec2 in = tab.LocalPosition();
        const eng::Vec2 out{in.x, in.y + kTabsHiddenDrop};
        tab.SetLocalPosition(out);
        ui::Frame(tab, ui::kCard, 26, ui::kGold, 3);
        tab.Add<eng::Button>().Bind(eng::Op("EquipmentPickaxe", s), Tapped(scene, [&dig, s] { dig.EquipmentPickaxe(s); }));
        auto& slide = tab.Add<Panel>();
        slide.inPosition = in;
        slide.outPosition = out;
        slide.duration = 0.35;
        slide.animCurve = [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); };  // quick, settling softly
        tab.Add<FitWidth>();  // after the Panel, whose places it scales too

        auto& iconBack = ui::At(tab.AddChild("IconBack"), {45, 36}, {150, 150});
        ui::Frame(iconBack, ui::kPanelDeep, 20, eng::kClear, 0).blocksPointer = false;
        ui::At(tab.AddChild("Icon"), {50, 41}, {140, 140});
        auto& caption = ui::At(tab.AddChild("SlotCaption"), {0, 190}, {240, 40});
        ui::Text(caption, "スロット" + std::to_string(s + 1), 33, ui::kMuted, eng::Align::Center);
        auto& info = ui::MakeButton(tab, "", eng::Op("EquipmentInfo", s), "詳細",
                                    Tapped(scene, [&dig, s] { dig.EquipmentInfo(s); }), ui::ButtonStyle::Quiet, 32);
        ui::At(info, {40, 234}, {160, 54});
        dig.EqipmentTub[static_cast<std::size_t>(s)] = &tab;
    }
}

void BuildBottomBar(eng::SceneObject& ui, DigController& dig)
{
    eng::Scene& scene = ui.GetScene();
    auto& bar = ui::AtBottom(ui.AddChild("BottomBar"), {0, 5}, {1080, kBottomBarHeight});
    bar.Add<FitWidth>();
    ui::Frame(bar, eng::Color::Rgb255(30, 22, 17, 245), 0, ui::kEdge, 0);

    auto& open = ui::MakeButton(bar, "EquipmentOpenButton", eng::Op("OpneEquipment", true), "道具を持ち替える",
                                Tapped(scene, [&dig] { dig.OpneEquipment(true); }), ui::ButtonStyle::Quiet, 40);
    ui::At(open, {30, 22}, {500, 110});
    dig.EquipmentOpenButton = &open;
    auto& close = ui::MakeButton(bar, "EquipmentCloseButton", eng::Op("OpneEquipment", false), "道具を閉じる",
                                 Tapped(scene, [&dig] { dig.OpneEquipment(false); }), ui::ButtonStyle::Quiet, 40);
    ui::At(close, {30, 22}, {500, 110});
    close.SetActive(false);
    dig.EquipmentCloseButton = &close;

    auto& scroll = ui::MakeButton(bar, "ScrollButton", eng::Op("OpneScroll"), "スクロールを読む",
                                  [&dig] { dig.OpneScroll(); }, ui::ButtonStyle::Main, 40);
    ui::At(scroll, {550, 22}, {500, 110});
    dig.ScrollButton = &scroll;
}

}  // namespace mine_screen

// The stage comes from the town's departure; a test run may name it instead.
static void TakeStageFromTestHook(eng::Engine& engine)
{
    const std::string hook = engine.TestHook("stage");
    if (hook.empty()) return;
    int stage = 0;
    auto [end, error] = std::from_chars(hook.data(), hook.data() + hook.size(), stage);
    if (error == std::errc{} && end == hook.data() + hook.size()) DigController::Stage = stage;
    else eng::log::Error("test hook stage=" + hook + " is not a stage number");
}

void BuildMineScene(eng::Scene& scene)
{
    using namespace mine_screen;
    TakeStageFromTestHook(scene.GetEngine());
    const int stage = DigController::Stage;

    // The record first: its first frame comes before the controller's, so a save
    // that has never been started gets its first pickaxe before the dig begins.
    auto& system = scene.Canvas().AddChild("DigSystem");
    auto& user = system.AddChild("UserData").Add<UserData>();
    auto& prefabs = system.AddChild("Prefabs").Add<Prefabs>();
    AddSharedTemplates(prefabs);
    prefabs.BrakeObj = MakeBreakEffects();
    auto& dig = system.AddChild("DigController").Add<DigController>();
    dig.userData = &user;
    dig.prefabs = &prefabs;

    auto& backdrop = scene.Canvas().AddChild("Backdrop").Stretch();
    auto& wall = backdrop.Add<eng::Image>();
    wall.picture = pic::kMineBackdrop;
    wall.color = kRock[static_cast<std::size_t>(stage >= 1 && stage <= 12 ? stage : 0)];
    wall.blocksPointer = false;

    auto& ui = scene.Canvas().AddChild("MainUI").Stretch();
    ui.Add<SafeArea>();
    BuildTopBar(ui, dig, stage);
    BuildStatus(ui, dig);
    BuildField(ui, dig);
    BuildTabs(ui, dig);
    BuildBottomBar(ui, dig);
    BuildPickaxeCard(ui, dig);
    BuildScrollList(ui, dig);
    BuildTutorial(ui, dig);
    BuildResult(ui, dig);
    BuildBanner(ui, dig);
    // The scene's volume panel, when it has one, opens over the mine.
    if (eng::SceneObject* volume = scene.Canvas().FindChild("Setting")) volume->SetAsLastSibling();
}
