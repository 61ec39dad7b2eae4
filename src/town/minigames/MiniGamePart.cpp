/*
 * Runs the pinball game from ticket to payout, and pays out the roulette. PinBallStart spends a
 * ticket, opens the board and spawns the ball; bumps then add to PinBallPoint, and a goal
 * multiplies it, pays it and saves before a delayed return to the guild. The mode kept in
 * PinBallGameStatus decides both the worth of a bump and the currency paid. The roulette keeps no
 * score: a sector number selects its prize directly.
 */
#include "player/Amount.h"
#include "town/minigames/MiniGamePart.h"

#include <string>

#include "data/MessageNumbers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "town/guild/GuildPart.h"
#include "ui/Prefabs.h"
#include "ui/UiKit.h"

namespace {

// The camera slides to the board as it slides between facilities.
constexpr double kCameraMoveSeconds = 0.6;
// How long the paid score stays on the board before the guild comes back.
constexpr double kGoalSeconds = 2.0;

constexpr int kTicketReminderLine = 7;  // ミニゲームにはチケットが必要ですよ

using ui::SetText;

// One of the two amounts is zero in each sector, so RouletteReward can add both without asking
// which kind of prize it is.
struct Prize {
    int tickets;
    int gold;
};

// The wheel's eight sectors, as painted on it.
constexpr Prize kPrizes[8] = {{100, 0}, {50, 0}, {0, 2000}, {0, 1000}, {50, 0}, {100, 0}, {0, 2000}, {0, 1000}};

}  // namespace

// Swaps the mini-game buttons with the guild's own, so the two groups take turns. The guild passes
// false on entering, which also brings the ticket labels up to date.
void MiniGamePart::CallMinigameButton(bool flag)
{
    MainController& main = *town;
    ShowMiniGameTickets();
    eng::ObjectRef guildButtons = main.PlantButton.empty() ? eng::ObjectRef{} : main.PlantButton[0];
    if (flag) {
        ui::Show(MiniGameButtons, true);
        ui::Show(guildButtons, false);
        main.StartRoutine(main.Plant1Novel(kTicketReminderLine), "MainController.Plant1Novel");
    } else {
        ui::Show(MiniGameButtons, false);
        ui::Show(guildButtons, true);
    }
}

// Call this after any change to the ticket count; the labels do not follow it by themselves.
void MiniGamePart::ShowMiniGameTickets()
{
    MainController* main = town.Get();
    if (!main) return;
    const std::string count = "ミニゲームチケット残り: " + std::to_string(main->userData->u_minigame_ticket) + "枚";
    SetText(MiniGameTicketText, count);
    // The guild shows the same count under its mini-game button: one count, written together.
    if (auto* guild = GetScene().Find<GuildPart>()) SetText(guild->MiniGameTicketText, count);
}

// --- Pinball -----------------------------------------------------------------------

void MiniGamePart::PinBallStart(int Mode)
{
    // Checked before anything is spent, so an unknown mode costs no ticket. Mode 1 plays for gold,
    // mode 2 for lanterns.
    if (Mode != 1 && Mode != 2) {
        eng::log::Error("PinBallStart: no pinball mode " + std::to_string(Mode));
        return;
    }
    MainController& main = *town;
    UserData& user = *main.userData;
    // A save can only hold a negative count if it was damaged; it buys no game either.
    if (user.u_minigame_ticket <= 0) {
        main.InstantMassage(msg::kNoMiniGameTicket);
        return;
    }

    PinBallPoint = kStartPoint;
    ShowPoint();
    // Spent now, stored with the winnings when the ball reaches a goal.
    user.u_minigame_ticket -= 1;
    // Has to come after the subtraction, or both labels would still show the spent ticket.
    ShowMiniGameTickets();

    // Only x changes; the camera keeps its current height.
    if (eng::SceneObject* camera = main.MainCamera.Get())
        eng::MoveTo(*camera, {kBoardCameraX, camera->LocalPosition().y}, kCameraMoveSeconds);
    main.TitleActiveFalse();
    if (!main.Plant.empty()) ui::Show(main.Plant[0], false);
    ui::Show(main.UnderUI, false);
    ui::Show(PinBallUI, true);

    // Set before the ball is spawned, because bumps and goals read it to score and pay.
    PinBallGameStatus = Mode;
    if (Prefabs* templates = main.prefabs.Get(); templates && PinBallPrefabParent)
        SpawnFrom(templates->PinBallPrefab, Mode - 1, *PinBallPrefabParent, "PinBallPrefab");
    else
        eng::log::Error("PinBallStart: the board has no ball templates or no place for the ball");

    // The gold labels are three times the lantern ones, matching the factor in PinBallPointAdd;
    // change the two together.
    static const char* const kGoldBumps[3] = {"+9", "+6", "+3"};
    static const char* const kLanternBumps[3] = {"+3", "+2", "+1"};
    for (std::size_t i = 0; i < PinBallBumpPointText.size() && i < 3; ++i)
        SetText(PinBallBumpPointText[i], Mode == 1 ? kGoldBumps[i] : kLanternBumps[i]);

    SetText(PinBallModeText, Mode == 1 ? "金貨ピンボール" : "ランタンピンボール");
    ui::Show(PinBallGoldIcon, Mode == 1);
    ui::Show(PinBallLanternIcon, Mode == 2);
    ui::Show(PinBallHint, true);
    ui::Show(PinBallResult, false);

    // Counted at the start, so a game counts even if its ball never reaches a goal.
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

// Expects one call per game: a second would multiply the score again and pay it again. With 40
// points and x = 3, the score becomes 120, and that same figure goes to the board, the banner and
// the holdings.
void MiniGamePart::PinBallGoal(int x)
{
    MainController& main = *town;
    UserData& user = *main.userData;
    PinBallPoint = PinBallPoint * x;
    ShowPoint();
    main.InstantSPMassage(msg::kGained, PinBallPoint);
    if (PinBallGameStatus == 1) AddTo(user.u_item.At(0), PinBallPoint);
    else AddTo(user.u_ticket, PinBallPoint);
    SetText(PinBallResultText, "×" + std::to_string(x) + " ゴール!!\n" +
                                   (PinBallGameStatus == 1 ? "金貨 +" : "ランタン +") + std::to_string(PinBallPoint));
    ui::Show(PinBallResult, true);
    // Saved before the result's delay begins, so closing the app while the score is on screen does
    // not lose the winnings.
    user.ItemSave();
    main.TopUI();
    StartRoutine(FinishPinBall(), "MiniGamePart.FinishPinBall");
}

eng::Routine MiniGamePart::FinishPinBall()
{
    co_await eng::Wait(kGoalSeconds);
    // Looked up afresh after the wait, since the town may have gone in the meantime.
    MainController* main = town.Get();
    if (!main) co_return;
    main->ChoiceUI(1);
    ui::Show(main->UnderUI, true);
    ui::Show(PinBallUI, false);
}

void MiniGamePart::PinBallLaunched() { ui::Show(PinBallHint, false); }

void MiniGamePart::ShowPoint() { SetText(PinBallPointText, "獲得 : " + std::to_string(PinBallPoint)); }

// --- Roulette -----------------------------------------------------------------------

void MiniGamePart::RouletteReward(int num)
{
    MainController& main = *town;
    UserData& user = *main.userData;
    // Guards the read of kPrizes, which has entries 0 to 7 only. Sector 2, for example, adds 0
    // lanterns and 2000 gold.
    if (num >= 0 && num < 8) {
        AddTo(user.u_ticket, kPrizes[num].tickets);
        AddTo(user.u_item.At(0), kPrizes[num].gold);
    } else {
        eng::log::Error("RouletteReward: no sector " + std::to_string(num));
    }
    SetText(RoulettePrizeText, num >= 0 && num < 8 ? std::string(RoulettePrizeName(num)) + " を獲得!!" : "");
    main.InstantMassageWhite(msg::kItemsReceived);
    user.ItemSave();
    main.TopUI();
    // The prize counts as the guild's gift: the advertisement's wait starts again.
    if (TimeData* clock = main.timeData.Get()) clock->AdSupportSave();
}

// Does nothing when no wheel is up, so the guild can call it every time the player leaves.
void MiniGamePart::FinishRoulette()
{
    if (MainController* main = town.Get())
        if (eng::SceneObject* wheel = main->Roulette.Get()) wheel->Destroy();
}

const char* MiniGamePart::RoulettePrizeName(int num)
{
    // These names repeat the amounts in kPrizes and must be changed with them: sectors 0 and 5
    // both hold 100 lanterns there, so they share a name here.
    switch (num) {
    case 0: case 5: return "ランタン 100";
    case 1: case 4: return "ランタン 50";
    case 2: case 6: return "金貨 2000";
    case 3: case 7: return "金貨 1000";
    default: return "";
    }
}
