#include "title/TitleScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/SE.h"
#include "audio/Setting.h"
#include "audio/SettingsPanel.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "engine/pictures/Pictures.h"
#include "ui/BrakeObj.h"
#include "ui/DigDirection.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "title/AwakeController.h"
#include "art/TitleBackdrop.h"
#include "title/SaveImport.h"
#include "title/TitlePanels.h"
#include "title/TitleWidgets.h"
#include "ui/DebugPanelSlot.h"
#include "ui/DeviceSettings.h"
#include "ui/PictureNames.h"
#include "ui/UiKit.h"

namespace {

// The wall in the mine's mouth: six blocks across, five down, of stone with ore in it.
constexpr int kWallColumns = 6;
constexpr int kWallRows = 5;
// In canvas units; six columns and five rows make a wall 816 wide and 680 high.
constexpr float kBlock = 136;
// Indexed by row, then column. Each number is a block kind that pic::Block turns into a picture
// name.
constexpr int kWallKinds[kWallRows][kWallColumns] = {
    {5, 8, 12, 5, 9, 7},
    {8, 15, 5, 24, 8, 5},
    {9, 5, 29, 8, 13, 9},
    {5, 34, 8, 5, 7, 19},
    {8, 5, 9, 12, 5, 8},
};

// The Ref is tested at each press, so a button that outlives the controller does nothing.
std::function<void()> On(AwakeController& title, std::function<void(AwakeController&)> op)
{
    return [self = eng::Ref<AwakeController>(&title), op = std::move(op)] {
        if (self) op(*self);
    };
}

// Also false when the engine runs without a platform, which makes Logo fall back to type.
bool HasPicture(eng::Scene& scene, const std::string& name)
{
    eng::Platform* platform = scene.GetEngine().GetPlatform();
    return platform && platform->GetPictures().Has(name);
}

void Backdrop(eng::SceneObject& canvas)
{
    if (eng::Platform* platform = canvas.GetScene().GetEngine().GetPlatform())
        art::RegisterTitleBackdrop(platform->GetPictures());
    auto& backdrop = canvas.AddChild("Backdrop");
    backdrop.Stretch();
    auto& image = backdrop.Add<eng::Image>();
    image.picture = art::kTitleBackdrop;
    image.blocksPointer = false;
}

// Shared by the logo and the menu's invisible logo button, so that the tap area stays exactly over
// the title.
constexpr eng::Rect kLogo{40, 110, 1000, 520};

void Logo(eng::SceneObject& canvas)
{
    auto& logo = ui::At(canvas.AddChild("TitleLogo"), {kLogo.x, kLogo.y}, {kLogo.w, kLogo.h});
    if (HasPicture(canvas.GetScene(), pic::kTitleLogo)) {
        ui::Picture(logo, pic::kTitleLogo);
        return;
    }
    // Without the painted logo the title is set in type.
    auto& name = ui::At(logo.AddChild("Name"), {0, 120}, {1000, 180});
    auto& text = ui::Text(name, "-DELVERDOM-", 120, ui::kGold, eng::Align::Center, true);
    text.outlineWidth = 6;
    text.outlineColor = eng::Color::Rgb255(60, 30, 10);
    auto& sub = ui::At(logo.AddChild("Subtitle"), {0, 320}, {1000, 100});
    ui::Text(sub, "地底探訪", 72, ui::kInk, eng::Align::Center, true).shadow = true;
}

// The menu stands in the mine's mouth, hidden (and behind the wall) until the tap.
void Menu(eng::SceneObject& canvas, AwakeController& title)
{
    auto& menu = canvas.AddChild("Menu");
    menu.Stretch();
    // Two half-width buttons share a row: the right one starts at 220 + 640 - 310 = 550, leaving a
    // gap of 20 and ending at 860 like the wide buttons.
    const float left = 220, wide = 640, half = 310;

    ui::At(ui::MakeButton(menu, "", eng::Op("StartGame"), "はじめる", On(title, [](AwakeController& t) { t.StartGame(); }),
                          ui::ButtonStyle::Main, 68),
           {left, 960}, {wide, 150});
    ui::At(ui::MakeButton(menu, "", eng::Op("OpnePlayData"), "プレイ記録",
                          On(title, [](AwakeController& t) { t.OpnePlayData(); }), ui::ButtonStyle::Main, 48),
           {left, 1134}, {wide, 112});

    // The pointer to member lets one loop build all four guide buttons. It is copied into each
    // action, since the table is gone once Menu returns.
    struct Guide {
        const char* op;
        const char* caption;
        void (AwakeController::*open)();
        eng::Vec2 at;
    };
    const Guide guides[] = {
        {"OpneMapData", "鉱山案内", &AwakeController::OpneMapData, {left, 1270}},
        {"OpneBlackSmithData", "道具案内", &AwakeController::OpneBlackSmithData, {left + wide - half, 1270}},
        {"OpneBlockData", "ブロック図鑑", &AwakeController::OpneBlockData, {left, 1390}},
        {"OpnePP", "プライバシー", &AwakeController::OpnePP, {left + wide - half, 1390}},
    };
    for (const Guide& g : guides) {
        auto& button = ui::MakeButton(menu, "", eng::Op(g.op), g.caption,
                                      On(title, [open = g.open](AwakeController& t) { (t.*open)(); }),
                                      ui::ButtonStyle::Quiet, 40);
        ui::At(button, g.at, {half, 100});
    }

    // Shown once the game has been cleared.
    auto& data = ui::MakeButton(menu, "DataButton", eng::Op("OpenRecords"), "📜 記録の書庫",
                                On(title, [](AwakeController& t) { t.OpenRecords(); }), ui::ButtonStyle::Main, 44);
    ui::At(data, {left, 1514}, {wide, 104});
    data.SetActive(false);
    title.DataButton = data;

    ui::At(ui::MakeButton(menu, "", eng::Op("CallCredit", true), "クレジット",
                          On(title, [](AwakeController& t) { t.CallCredit(true); }), ui::ButtonStyle::Quiet, 40),
           {60, 1736}, {300, 100});
    AddSettingButton(menu, {720, 1736}, {300, 100});

    // Once the wall is down, a tap on the title sets the rubble flying again.
    auto& logo = ui::At(menu.AddChild("TitleLogoButton"), {kLogo.x, kLogo.y}, {kLogo.w, kLogo.h});
    // As a child of the menu it stays inactive until the menu is shown, so it does not compete
    // with the first tap.
    logo.Add<eng::Button>().Bind(eng::Op("Effect"), On(title, [](AwakeController& t) { t.Effect(); }));

    title.Menu = menu;
    menu.SetActive(false);
}

// The wall: blocks in breaking order (from the middle outwards, as a pick digs a
// hole), with an anchor over each where its effects burst.
void Wall(eng::SceneObject& canvas, AwakeController& title)
{
    const eng::Rect mouth = art::kTitleMineMouth;
    const eng::Vec2 origin{mouth.x + (mouth.w - kWallColumns * kBlock) / 2, mouth.y + 38};
    struct Cell {
        int column, row;
        float order;
    };
    std::vector<Cell> cells;
    const float cx = (kWallColumns - 1) / 2.f, cy = (kWallRows - 1) / 2.f;
    for (int r = 0; r < kWallRows; ++r)
        for (int c = 0; c < kWallColumns; ++c) {
            const float dx = c - cx, dy = (r - cy) * 1.15f;
            cells.push_back({c, r, std::sqrt(dx * dx + dy * dy) * 10 + std::atan2(dy, dx)});
        }
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.order < b.order; });

    auto& wall = canvas.AddChild("Wall");
    wall.Stretch();
    auto& anchors = canvas.AddChild("BrakeObjParents");
    anchors.Stretch();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const eng::Vec2 at{origin.x + cell.column * kBlock, origin.y + cell.row * kBlock};
        auto& block = ui::At(wall.AddChild("EffectObj[" + std::to_string(i) + "]"), at, {kBlock, kBlock});
        auto& face = block.Add<eng::Image>();
        face.picture = pic::Block(kWallKinds[cell.row][cell.column]);
        face.blocksPointer = true;
        title.EffectObj.push_back(block);

        auto& anchor = ui::At(anchors.AddChild("BrakeObjParent[" + std::to_string(i) + "]"), at, {kBlock, kBlock});
        title.BrakeObjParent.push_back(anchor);
    }
}

// The effects a breaking block spawns: the pick's strike, and one of three bursts
// of rubble with chips flying from it.
void Templates(AwakeController& title)
{
    // These are factories, not hidden objects: each call builds a fresh effect under the given
    // parent and returns it.
    title.BrakeDirection = [](eng::SceneObject& parent) -> eng::SceneObject& {
        auto& o = parent.AddChild("BrakeDirection");
        o.Place({18, -18}, {150, 150});
        ui::Picture(o, pic::StrikeEffect(0));
        o.Add<DigDirection>();
        return o;
    };
    for (int n = 0; n < 3; ++n)
        title.BrakeObj[static_cast<std::size_t>(n)] = [n](eng::SceneObject& parent) -> eng::SceneObject& {
            auto& o = parent.AddChild("BrakeObj[" + std::to_string(n) + "]");
            o.Place({0, 0}, {230, 230});
            ui::Picture(o, pic::BreakEffect(n));
            o.Add<BrakeObj>();
            // Shards throws its chips from its own Start, so the burst needs no further call.
            o.Add<title::Shards>();
            return o;
        };
}

void TapButton(eng::SceneObject& canvas, AwakeController& title)
{
    // The button covers the whole canvas, so a tap anywhere counts, and hiding it takes the prompt
    // away too.
    auto& tap = canvas.AddChild("TapButton");
    tap.Stretch();
    tap.Add<eng::Button>().Bind(eng::Op("TapDig"), On(title, [](AwakeController& t) { t.TapDig(); }));
    auto& prompt = ui::At(tap.AddChild("TapText"), {0, 1730}, {1080, 110});
    auto& text = ui::Text(prompt, "画面をタップしてはじめる", 52, ui::kInk, eng::Align::Center, true);
    text.outlineWidth = 4;
    text.outlineColor = eng::Color::Rgb255(40, 22, 10);
    prompt.Add<title::Pulse>();
    title.TapButton = tap;
}

void Version(eng::SceneObject& canvas)
{
    auto& version = ui::At(canvas.AddChild("Version"), {0, 1860}, {1060, 50});
    // The leading std::string makes this a string concatenation, as two plain character pointers
    // cannot be added.
    ui::Text(version, std::string("ver ") + DELVERDOM_VERSION, 28, ui::kMuted, eng::Align::Right);
}

}  // namespace

void BuildTitleScene(eng::Scene& scene, const DebugPanelSlot& debugPanel)
{
    if (!scene.Find<Setting>()) AddSoundAndSettings(scene);
    AddSaveTransferRow(scene);
    AddDeviceSettingRows(scene);
    eng::SceneObject& canvas = scene.Canvas();

    auto& userData = canvas.AddChild("UserData").Add<UserData>();
    auto& timeData = canvas.AddChild("TimeData").Add<TimeData>();
    auto& title = canvas.AddChild("AwakeController").Add<AwakeController>();
    title.userData = &userData;
    title.timeData = &timeData;
    title.SE = scene.Find<SE>();

    Backdrop(canvas);
    Logo(canvas);
    Menu(canvas, title);
    Wall(canvas, title);
    Templates(title);
    TapButton(canvas, title);
    Version(canvas);
    if (debugPanel) debugPanel(canvas, userData, {24, 640});

    title::BuildPlayDataPanel(canvas, title);
    title::BuildGuidePanels(canvas, title);
    title::BuildRecordPanels(canvas, title);
    title::BuildSaveImportPanels(scene);
}
