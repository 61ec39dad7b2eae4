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
// call back into this part; the guild it belongs to is given when it is built, the
// rest of the town is reached through `town` (TownServices).
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "town/TownServices.h"
#include "engine/Ui.h"

class GuildPart;


class MiniGamePart : public eng::Component {
public:
    // The pinball board's place in the strip, where the camera goes to play.
    static constexpr float kBoardCameraX = -35.f;
    // The score every game starts from.
    static constexpr int kStartPoint = 10;

    TownServices town;
    eng::Ref<GuildPart> guild;  // whose panel, buttons and receptionist the games share

    // The mode of the current or last game: 1 gold, 2 lanterns; 0 before the first.
    int PinBallGameStatus = 0;
    int PinBallPoint = 0;  // the running score
    eng::Ref<eng::Label> PinBallPointText;
    std::vector<eng::Ref<eng::Label>> PinBallBumpPointText;  // the three scoring bumpers' points
    eng::ObjectRef PinBallPrefabParent;                      // where the ball is spawned
    eng::ObjectRef PinBallUI;                                // the board with its labels
    eng::ObjectRef MiniGameButtons;                          // the guild's mini-game menu
    eng::Ref<eng::Label> MiniGameTicketText;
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
    // Writes the mini-game tickets held into MiniGameTicketText (after a payout, too).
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
