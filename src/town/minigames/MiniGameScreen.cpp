// The guild with its mini-game menu open, top to bottom: the receptionist's words
// stay above the menu; the menu's heading with the tickets left; the roulette, its
// wheel on the left under the pointer and on the right what each colour pays, the
// prize won and the wheel's button; the two pinball modes, each saying what its
// bumpers pay and in which currency; and the way back to the guild's buttons.
#include "town/minigames/MiniGameScreen.h"

#include <string>

#include "engine/Ui.h"
#include "town/MainController.h"
#include "town/TownSceneParts.h"
#include "town/minigames/MiniGamePart.h"
#include "town/minigames/PinballBoard.h"
#include "town/minigames/Roulette.h"
#include "ui/PictureNames.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

namespace {

using town_screen::Tapped;

// The guild's mini-game button, in the guild's row of buttons.
constexpr eng::Rect kMiniGameButton{550, 1506, 490, 132};  // beside the guild's report button
// The menu, between the receptionist's words and the bottom bar.
constexpr eng::Rect kMenu{20, 560, 1040, 1130};

struct PrizeRow {
    eng::Color colour;  // the sectors' colour on the wheel
    const char* caption;
    const char* icon;
};

void BuildMiniGameButton(eng::SceneObject& guildButtons, MainController& town, MiniGamePart& part)
{
    auto& b = ui::MakeButton(guildButtons, "", eng::Op("CallMinigameButton", true), "ミニゲーム",
                             Tapped(guildButtons.GetScene(), [&part] { part.CallMinigameButton(true); }));
    ui::At(b, {kMiniGameButton.x, kMiniGameButton.y}, {kMiniGameButton.w, kMiniGameButton.h});
    const float side = kMiniGameButton.h - 36;
    ui::Picture(ui::At(b.AddChild("Picture"), {24, 18}, {side, side}), pic::kPinballBall);
    if (auto* caption = b.FindChild("Caption")) caption->Stretch(side + 30, 0, 10, 0);
    // The guild's windows (the report, the video's question and its loading cover)
    // open over its row of buttons; the button joins the row beneath them, so that
    // an open window hides it and takes the taps meant for the window's own buttons.
    const auto& row = guildButtons.Children();
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i]->Name() == "ReportPanel") {
            b.SetSiblingIndex(i);
            break;
        }
    (void)town;
}

void BuildRoulette(eng::SceneObject& menu, MiniGamePart& part)
{
    eng::Scene& scene = menu.GetScene();
    auto& section = ui::At(menu.AddChild("RouletteSection"), {20, 110}, {1000, 560});
    ui::Frame(section, ui::kPanelDeep, 26, ui::kEdge, 2).blocksPointer = false;
    // Seen once the wheel has been put away.
    ui::TextChild(section, "RouletteDone", "ルーレットは町に来るたびに\n1回まわせます。\nまた来てくださいね!", 40, ui::kMuted);

    auto& roulette = section.AddChild("Roulette").Stretch();
    ui::Frame(roulette, eng::Color::Rgb255(26, 19, 15), 26, ui::kEdge, 2).blocksPointer = false;
    part.Roulette = &roulette;

    auto& frame = ui::At(roulette.AddChild("WheelFrame"), {20, 44}, {500, 500});
    auto& wheelObject = ui::Centre(frame.AddChild("Wheel"), {488, 488});
    auto& picture = wheelObject.Add<eng::Image>();
    picture.picture = pic::kRouletteWheel;
    picture.blocksPointer = false;
    auto& wheel = wheelObject.Add<Roulette>();
    wheel.part = &part;
    ui::Picture(ui::At(roulette.AddChild("Pointer"), {234, 0}, {72, 96}), pic::kRoulettePointer);

    ui::Text(ui::At(roulette.AddChild("Heading"), {540, 24}, {440, 64}), "ルーレット", 48, ui::kGold, eng::Align::Left,
             true);
    ui::Text(ui::At(roulette.AddChild("Caption"), {540, 88}, {440, 44}), "無料!! 止まった色の賞品をどうぞ", 28,
             ui::kMuted);
    const PrizeRow rows[4] = {
        {eng::Color::Rgb255(208, 68, 58), "ランタン 100", pic::kIconLantern.c_str()},
        {eng::Color::Rgb255(58, 122, 208), "ランタン 50", pic::kIconLantern.c_str()},
        {eng::Color::Rgb255(240, 180, 41), "金貨 2000", pic::kIconGold.c_str()},
        {eng::Color::Rgb255(58, 160, 90), "金貨 1000", pic::kIconGold.c_str()},
    };
    for (int i = 0; i < 4; ++i) {
        auto& row = ui::At(roulette.AddChild("Prize[" + std::to_string(i) + "]"), {540, 144 + 56.f * i}, {440, 50});
        ui::Frame(ui::At(row.AddChild("Colour"), {0, 8}, {34, 34}), rows[i].colour, 17, ui::kInk, 2).blocksPointer =
            false;
        ui::Picture(ui::At(row.AddChild("Icon"), {50, 3}, {44, 44}), rows[i].icon);
        ui::Text(ui::At(row.AddChild("Text"), {104, 0}, {336, 50}), rows[i].caption, 36, ui::kInk, eng::Align::Left,
                 true);
    }
    auto& prize = ui::At(roulette.AddChild("RoulettePrizeText"), {540, 372}, {440, 56});
    part.RoulettePrizeText = &ui::Text(prize, "", 40, ui::kGold, eng::Align::Center, true);

    const eng::Vec2 buttonAt{560, 436}, buttonSize{400, 100};
    auto& start = ui::MakeButton(roulette, "StartButton", eng::Op("StartRoulette"), "まわす!",
                                 [&wheel] { wheel.StartRoulette(); }, ui::ButtonStyle::Main, 48);
    ui::At(start, buttonAt, buttonSize);
    auto& stop = ui::MakeButton(roulette, "StopButton", eng::Op("StopRoulette"), "ストップ!",
                                [&wheel] { wheel.StopRoulette(); }, ui::ButtonStyle::Main, 48);
    ui::At(stop, buttonAt, buttonSize);
    stop.SetActive(false);
    auto& finish = ui::MakeButton(roulette, "FinishButton", eng::Op("FinishRoulette"), "閉じる",
                                  Tapped(scene, [&wheel] { wheel.FinishRoulette(); }), ui::ButtonStyle::Quiet, 44);
    ui::At(finish, buttonAt, buttonSize);
    finish.SetActive(false);
    wheel.StartButton = &start;
    wheel.StopButton = &stop;
    wheel.FinishButton = &finish;
}

// One pinball mode's button: the currency, the mode's name and what its bumpers pay.
void PinballButton(eng::SceneObject& section, MiniGamePart& part, int mode, eng::Vec2 at)
{
    const bool gold = mode == 1;
    auto& b = ui::MakeButton(section, "", eng::Op("PinBallStart", mode), "",
                             Tapped(section.GetScene(), [&part, mode] { part.PinBallStart(mode); }));
    ui::At(b, at, {470, 200});
    ui::Picture(ui::At(b.AddChild("Picture"), {22, 40}, {120, 120}), gold ? pic::kIconGold : pic::kIconLantern);
    ui::Text(ui::At(b.AddChild("Name"), {146, 24}, {318, 76}), gold ? "金貨ピンボール" : "ランタンピンボール",
             gold ? 40 : 34, eng::Color::Rgb255(48, 26, 8), eng::Align::Left, true);
    ui::Text(ui::At(b.AddChild("Pays"), {146, 102}, {318, 80}),
             gold ? "バンパー +9 +6 +3\n点数が金貨に!" : "バンパー +3 +2 +1\n点数がランタンに!", 29,
             eng::Color::Rgb255(70, 40, 14), eng::Align::Left);
}

void BuildPinballButtons(eng::SceneObject& menu, MiniGamePart& part)
{
    auto& section = ui::At(menu.AddChild("PinballSection"), {20, 690}, {1000, 300});
    ui::Frame(section, ui::kPanelDeep, 26, ui::kEdge, 2).blocksPointer = false;
    ui::Text(ui::At(section.AddChild("Heading"), {24, 8}, {952, 60}),
             "ピンボール  チケット1枚 ・ ゴールで ×1 ×2 ×3", 36, ui::kGold, eng::Align::Left, true);
    PinballButton(section, part, 1, {20, 80});
    PinballButton(section, part, 2, {510, 80});
}

}  // namespace

MiniGamePart& BuildMiniGamePart(eng::Scene& scene, MainController& town, const FacilityView& desk)
{
    eng::SceneObject& home = town.Object().Parent() ? *town.Object().Parent() : scene.Canvas();
    auto& part = home.AddChild("MiniGamePart").Add<MiniGamePart>();
    part.town = &town;
    part.desk = desk;
    if (Prefabs* templates = town.prefabs.Get()) AddPinballTemplates(*templates);

    eng::SceneObject& facility = *desk.panel;
    BuildMiniGameButton(*desk.buttons, town, part);

    auto& menu = ui::At(facility.AddChild("MiniGameButtons"), {kMenu.x, kMenu.y}, {kMenu.w, kMenu.h});
    ui::Frame(menu, ui::kPanel, 32, ui::kGold, 3);
    ui::Text(ui::At(menu.AddChild("Heading"), {40, 22}, {400, 70}), "ミニゲーム", 52, ui::kGold, eng::Align::Left,
             true);
    auto& tickets = ui::At(menu.AddChild("MiniGameTicketText"), {440, 26}, {560, 64});
    part.MiniGameTicketText = &ui::Text(tickets, "", 36, ui::kInk, eng::Align::Right, true);
    BuildRoulette(menu, part);
    BuildPinballButtons(menu, part);
    auto& back = ui::MakeButton(menu, "", eng::Op("CallMinigameButton", false), "戻る",
                                Tapped(scene, [&part] { part.CallMinigameButton(false); }), ui::ButtonStyle::Quiet);
    ui::At(back, {320, 1010}, {400, 100});
    menu.SetActive(false);
    part.MiniGameButtons = &menu;

    BuildPinballBoard(scene, part);
    return part;
}
