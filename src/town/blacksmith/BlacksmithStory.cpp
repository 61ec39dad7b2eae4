// Entering the blacksmith's: his greeting, his first meeting with the player, and
// the scene in which he reads the special smithing book the player brings from
// the mines, which opens the sub material slots. Each scene starts all its steps
// at once, each waiting its own delay from the start, so the lines keep two
// seconds apart however long each takes to type. Also the share post of the
// newest pickaxe.
#include <string>

#include "data/LineNumbers.h"
#include "data/MessageNumbers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Url.h"
#include "player/UserData.h"
#include "town/TownServices.h"
#include "town/SceneSteps.h"
#include "town/blacksmith/BlacksmithPart.h"
#include "ui/UiKit.h"

namespace {

// His pictures: at rest, the one he takes turns with in a scene, startled.
constexpr int kPoseRest = 0, kPoseOdd = 1, kPoseStartled = 2;

// The first meeting: line 17 at once, then these; 24 ends the scene.
constexpr int kFirstVisitEnd = 24;
constexpr SceneLine kFirstVisit[] = {{2, 18}, {4, 19}, {6, 20}, {8, 21}, {10, 22}, {12, 23}, {14, kFirstVisitEnd}};
// The smithing book: line 9 when it is handed over, then these; 16 ends the scene.
constexpr int kBookEnd = 16;
constexpr SceneLine kBook[] = {{2, 10}, {4, 11}, {6, 12}, {8, 13}, {10, 14}, {12, 15}, {14, kBookEnd}};

// The special smithing methods, the books he recognises.
constexpr int kSmithingBooks[] = {28, 29, 30};

bool HoldsASmithingBook(UserData& user)
{
    for (int book : kSmithingBooks)
        if (user.u_artifact.ContainsKey(book) && user.u_artifact[book] == 1) return true;
    return false;
}

}  // namespace

void BlacksmithPart::Enter()
{
    Plant2Permission();
    // His resting picture joins whatever the greeting or the scene shows.
    if (!view.pictures.empty()) ui::Show(view.pictures[static_cast<std::size_t>(kPoseRest)], true);
    ui::Show(BlackSmithCharactor, true);
}

void BlacksmithPart::Leave()
{
    CloseBlackSmith();
    CloseRepairBox();
}

void BlacksmithPart::Plant2Permission()
{
    const TownServices& t = Town();
    UserData& user = User();
    if (user.FirstPlant2 == 0) {
        ui::Show(Plant2Atention, true);
        view.Pose(kPoseStartled);
        view.ShowButtons(false);
        Speak(line::smith::kFirstVisit);
        t.ShowNavigation(false);
        for (const SceneLine& s : kFirstVisit)
            StartRoutine(FirstBlackSmithIvent(s.at, s.line), "BlacksmithPart.FirstBlackSmithIvent");
    } else if (!HoldsASmithingBook(user)) {
        Speak(line::smith::kGreeting);
    } else if (user.FirstSubSlot == 0) {
        // He spots the book the player carries and asks for it.
        ui::Show(Plant2Atention, true);
        view.Pose(kPoseStartled);
        view.ShowButtons(false);
        ui::Show(SlotGiveButton, true);
        Speak(line::smith::kSpotsTheBook);
    } else if (user.FirstSubSlot == 1) {
        view.ShowButtons(true);
        Speak(line::smith::kGreeting);
    }
}

void BlacksmithPart::SubSlotBookGive()
{
    ui::Show(Plant2Atention, false);
    ui::Show(SlotGiveButton, false);
    Speak(line::smith::kTakesTheBook);
    Town().ShowNavigation(false);
    for (const SceneLine& s : kBook) StartRoutine(SubSlotIvent(s.at, s.line), "BlacksmithPart.SubSlotIvent");
}

eng::Routine BlacksmithPart::FirstBlackSmithIvent(double WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    if (!town) co_return;
    ui::Show(Plant2Atention, false);
    view.Pose(Novel % 2 == 1 ? kPoseOdd : kPoseRest);
    if (Novel != kFirstVisitEnd) {
        Speak(Novel);
        co_return;
    }
    const TownServices& t = Town();
    t.InstantMassageWhite(msg::kBlacksmithOpen);
    User().FirstPlant2 = 1;
    User().BlackSmithSave();
    t.ShowNavigation(true);
    view.ShowButtons(true);
    view.Pose(kPoseRest);
}

eng::Routine BlacksmithPart::SubSlotIvent(double WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    if (!town) co_return;
    view.Pose(Novel % 2 == 1 ? kPoseOdd : kPoseRest);
    if (Novel != kBookEnd) {
        Speak(Novel);
        co_return;
    }
    const TownServices& t = Town();
    t.InstantMassageWhite(msg::kSubMaterialsOpen);
    User().FirstSubSlot = 1;
    User().BlackSmithSave();
    t.ShowNavigation(true);
    view.ShowButtons(true);
    view.Pose(kPoseRest);
}

// --- The share post ----------------------------------------------------------------------

std::string BlacksmithPart::ShareUrl() const
{
    UserData& user = User();
    const int n = user.upc - 1;
    if (n < 0 || !user.upp.ContainsKey(n)) return {};
    const std::string headline = "DELVERDOMで道具製作完了!!\n";
    const std::string body = "掘力 : " + std::to_string(user.upp[n]) + "\n消費 : " + std::to_string(user.upn[n]) +
                             "\n発見 : " + std::to_string(user.upq[n]) + "\n耐久 :" + std::to_string(user.upmd[n]) +
                             "\n";
    // Every value is escaped on its own, so nothing in it can change what the link does.
    return PostIntentHost + kPostIntentPath + "?text=" + eng::EscapeQuery(headline) + eng::EscapeQuery(body) +
           "&hashtags=" + eng::EscapeQuery("地底探訪") + "&hashtags=" + eng::EscapeQuery("DELVERDOM");
}

void BlacksmithPart::OnClickTwitterButton()
{
    const std::string url = ShareUrl();
    if (url.empty()) {
        eng::log::Error("OnClickTwitterButton: there is no pickaxe to share");
        return;
    }
    if (!GetEngine().OpenUrl(url)) eng::log::Error("OnClickTwitterButton: the browser did not open " + url);
}
