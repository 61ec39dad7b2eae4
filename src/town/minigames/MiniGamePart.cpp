#include "player/Amount.h"
#include "town/minigames/MiniGamePart.h"

#include <string>

#include "data/LineNumbers.h"
#include "data/RouletteTable.h"
#include "data/MessageNumbers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "town/TownFacility.h"
#include "town/TownServices.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

namespace {

// The camera slides to the board as it slides between facilities.
constexpr double kCameraMoveSeconds = 0.6;
// How long the paid score stays on the board before the guild comes back.
constexpr double kGoalSeconds = 2.0;

using ui::SetText;

// The wheel's eight sectors and what each pays.
constexpr const auto& kPrizes = kRouletteSectors;

bool IsSector(int num) { return num >= 0 && num < static_cast<int>(kPrizes.size()); }

}  // namespace

void MiniGamePart::CallMinigameButton(bool flag)
{
    const TownServices& main = town;
    ShowMiniGameTickets();
    if (flag) {
        ui::Show(MiniGameButtons, true);
        desk.ShowButtons(false);
        main.Run(desk.Say(line::guild::kTicketReminder), "MiniGamePart.CallMinigameButton");
    } else {
        ui::Show(MiniGameButtons, false);
        desk.ShowButtons(true);
    }
}

void MiniGamePart::ShowMiniGameTickets()
{
    const TownServices& main = town;
    if (!main) return;
    const std::string count = "ミニゲームチケット残り: " + std::to_string(main.User().u_minigame_ticket) + "枚";
    SetText(MiniGameTicketText, count);
    // The guild shows the same count under its mini-game button: one count, written together.
    SetText(DeskTicketText, count);
}

// --- Pinball -----------------------------------------------------------------------

void MiniGamePart::PinBallStart(int Mode)
{
    if (Mode != 1 && Mode != 2) {
        eng::log::Error("PinBallStart: no pinball mode " + std::to_string(Mode));
        return;
    }
    const TownServices& main = town;
    UserData& user = main.User();
    // A save can only hold a negative count if it was damaged; it buys no game either.
    if (user.u_minigame_ticket <= 0) {
        main.InstantMassage(msg::kNoMiniGameTicket);
        return;
    }

    PinBallPoint = kStartPoint;
    ShowPoint();
    // Spent now, stored with the winnings when the ball reaches a goal.
    user.u_minigame_ticket -= 1;
    ShowMiniGameTickets();

    if (eng::SceneObject* camera = main.Camera())
        eng::MoveTo(*camera, {kBoardCameraX, camera->LocalPosition().y}, kCameraMoveSeconds);
    main.HideTitles();
    ui::Show(desk.panel, false);
    main.ShowNavigation(false);
    ui::Show(PinBallUI, true);

    PinBallGameStatus = Mode;
    if (Prefabs* templates = main.Templates(); templates && PinBallPrefabParent)
        SpawnFrom(templates->PinBallPrefab, Mode - 1, *PinBallPrefabParent, "PinBallPrefab");
    else
        eng::log::Error("PinBallStart: the board has no ball templates or no place for the ball");

    static const char* const kGoldBumps[3] = {"+9", "+6", "+3"};
    static const char* const kLanternBumps[3] = {"+3", "+2", "+1"};
    for (std::size_t i = 0; i < PinBallBumpPointText.size() && i < 3; ++i)
        SetText(PinBallBumpPointText[i], Mode == 1 ? kGoldBumps[i] : kLanternBumps[i]);

    SetText(PinBallModeText, Mode == 1 ? "金貨ピンボール" : "ランタンピンボール");
    ui::Show(PinBallGoldIcon, Mode == 1);
    ui::Show(PinBallLanternIcon, Mode == 2);
    ui::Show(PinBallHint, true);
    ui::Show(PinBallResult, false);

    AddTo(user.a_RouletteCount, 1);
    user.AchievementSave();
    main.AchievementCheck();
}

void MiniGamePart::PinBallPointAdd(int point)
{
    // A bump worth 2 adds 6 in gold mode and 2 in lantern mode.
    PinBallPoint += PinBallGameStatus == 1 ? point * 3 : point;
    ShowPoint();
}

void MiniGamePart::PinBallGoal(int x)
{
    const TownServices& main = town;
    UserData& user = main.User();
    PinBallPoint = PinBallPoint * x;
    ShowPoint();
    main.InstantSPMassage(msg::kGained, PinBallPoint);
    if (PinBallGameStatus == 1) AddTo(user.u_item.At(0), PinBallPoint);
    else AddTo(user.u_ticket, PinBallPoint);
    SetText(PinBallResultText, "×" + std::to_string(x) + " ゴール!!\n" +
                                   (PinBallGameStatus == 1 ? "金貨 +" : "ランタン +") + std::to_string(PinBallPoint));
    ui::Show(PinBallResult, true);
    user.ItemSave();
    main.TopUI();
    StartRoutine(FinishPinBall(), "MiniGamePart.FinishPinBall");
}

eng::Routine MiniGamePart::FinishPinBall()
{
    co_await eng::Wait(kGoalSeconds);
    const TownServices& main = town;
    if (!main) co_return;
    main.ChoiceUI(facility::kGuild);
    main.ShowNavigation(true);
    ui::Show(PinBallUI, false);
}

void MiniGamePart::PinBallLaunched() { ui::Show(PinBallHint, false); }

void MiniGamePart::ShowPoint() { SetText(PinBallPointText, "獲得 : " + std::to_string(PinBallPoint)); }

// --- Roulette -----------------------------------------------------------------------

void MiniGamePart::RouletteReward(int num)
{
    const TownServices& main = town;
    UserData& user = main.User();
    if (IsSector(num)) {
        AddTo(user.u_ticket, kPrizes[num].tickets);
        AddTo(user.u_item.At(0), kPrizes[num].gold);
    } else {
        eng::log::Error("RouletteReward: no sector " + std::to_string(num));
    }
    SetText(RoulettePrizeText, IsSector(num) ? RoulettePrizeName(num) + " を獲得!!" : "");
    main.InstantMassageWhite(msg::kItemsReceived);
    user.ItemSave();
    main.TopUI();
    // The prize counts as the guild's gift: the advertisement's wait starts again.
    main.Clock().AdSupportSave();
}

void MiniGamePart::FinishRoulette()
{
    if (eng::SceneObject* wheel = Roulette.Get()) wheel->Destroy();
}

std::string MiniGamePart::RoulettePrizeName(int num)
{
    if (!IsSector(num)) return "";
    const RouletteSector& prize = kPrizes[static_cast<std::size_t>(num)];
    return prize.tickets > 0 ? "ランタン " + std::to_string(prize.tickets) : "金貨 " + std::to_string(prize.gold);
}
