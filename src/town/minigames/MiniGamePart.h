// MiniGamePart: the guild's mini-games, one part of the town controller. The
// receptionist keeps a menu of mini-games paid with mini-game tickets: the pinball
// in two modes (1 pays the score in gold, 2 in lanterns) and a free roulette that
// can be spun once each time the player comes to town.
//
// A pinball game leaves the guild for the pinball board west of the town: the ball
// hovers and shuttles along the top lane until the player taps, falls through the
// bumpers, which score, and ends in one of four goals that multiply the score. Two
// seconds after the goal the player is back at the guild.
//
// The ball (Pinball), the board's obstacles (PinnBallObj) and the wheel (Roulette)
// call back into this part. The guild it belongs to builds it and keeps it; the
// part is given the guild's view (the receptionist, her panel and her buttons)
// and reaches the rest of the town through `town` (TownServices).
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "town/FacilityView.h"
#include "town/TownServices.h"

class MiniGamePart : public eng::Component {
public:
    // The pinball board's place in the strip, where the camera goes to play.
    static constexpr float kBoardCameraX = -35.f;
    // The score every game starts from.
    static constexpr int kStartPoint = 10;

    TownServices town;
    FacilityView desk;  // the guild's: the games share its panel, buttons and receptionist

    // The mode of the current or last game: 1 gold, 2 lanterns; 0 before the first.
    int PinBallGameStatus = 0;
    int PinBallPoint = 0;  // the running score
    eng::Ref<eng::Label> PinBallPointText;
    std::vector<eng::Ref<eng::Label>> PinBallBumpPointText;  // the three scoring bumpers' points
    eng::ObjectRef PinBallPrefabParent;                      // where the ball is spawned
    eng::ObjectRef PinBallUI;                                // the board with its labels
    eng::ObjectRef MiniGameButtons;                          // the guild's mini-game menu
    eng::Ref<eng::Label> MiniGameTicketText;  // in the menu
    eng::Ref<eng::Label> DeskTicketText;      // under the mini-game button, in the guild's row
    // What the board says besides the score: the currency of the mode, the tap to
    // launch, and the goal reached.
    eng::Ref<eng::Label> PinBallModeText;
    eng::ObjectRef PinBallGoldIcon, PinBallLanternIcon;
    eng::ObjectRef PinBallHint;
    eng::ObjectRef PinBallResult;
    eng::Ref<eng::Label> PinBallResultText;
    // What the wheel paid, under the wheel.
    eng::Ref<eng::Label> RoulettePrizeText;
    eng::ObjectRef Roulette;  // the roulette on screen, if any

    // Refreshes the ticket count; true opens the mini-game menu over the guild's
    // buttons with the receptionist's reminder, false closes it.
    void CallMinigameButton(bool flag);
    // Writes the mini-game tickets held into both counts, the menu's and the
    // guild's (after a payout, too).
    void ShowMiniGameTickets();
    // Starts a pinball game in mode 1 (gold) or 2 (lanterns) for one ticket.
    void PinBallStart(int Mode);
    // A bumper's points, tripled in the gold mode.
    void PinBallPointAdd(int point);
    // The ball reached a goal multiplying the score by x: pays it and ends the game.
    void PinBallGoal(int x);
    // Back to the guild two seconds after the goal.
    eng::Routine FinishPinBall();
    // The ball left the lane: the tap hint goes.
    void PinBallLaunched();
    // Pays the roulette prize of sector num (0-7).
    void RouletteReward(int num);
    // Removes the roulette from the screen.
    void FinishRoulette();

    // What sector num of the wheel pays, as the player reads it ("ランタン 100").
    static std::string RoulettePrizeName(int num);

private:
    void ShowPoint();
};
