// Entering the blacksmith's: his greeting, his first meeting with the player, and
// the scene in which he reads the special smithing book the player brings from
// the mines, which opens the sub material slots. Each scene starts all its steps
// at once, each waiting its own delay from the start, so the lines keep two
// seconds apart however long each takes to type. Also the share post of the
// newest pickaxe.
#include <string>

#include "data/MessageNumbers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Url.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "town/blacksmith/BlacksmithPart.h"
#include "ui/UiKit.h"

namespace {

struct SceneLine {
    float at;  // seconds from the start of the scene
    int line;  // Plant2MassageList line, or the scene's end number
};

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

void BlacksmithPart::Pose(int pose)
{
    MainController& t = Town();
    t.Plant2CharactorFalse();
    if (pose >= 0 && pose < static_cast<int>(t.Plant2Charactor.size()))
        ui::Show(t.Plant2Charactor[static_cast<std::size_t>(pose)], true);
}

void BlacksmithPart::Enter()
{
    MainController& t = Town();
    Plant2Permission();
    if (!t.Plant2Charactor.empty()) ui::Show(t.Plant2Charactor[0], true);
    ui::Show(t.BlackSmithCharactor, true);
}

void BlacksmithPart::Leave()
{
    CloseBlackSmith();
    CloseRepairBox();
}

void BlacksmithPart::Plant2Permission()
{
    MainController& t = Town();
    UserData& user = User();
    if (user.FirstPlant2 == 0) {
        ui::Show(Plant2Atention, true);
        Pose(2);
        ui::Show(t.PlantButton[1], false);
        Speak(17);
        ui::Show(t.UnderUI, false);
        for (const SceneLine& s : kFirstVisit)
            StartRoutine(FirstBlackSmithIvent(s.at, s.line), "BlacksmithPart.FirstBlackSmithIvent");
    } else if (!HoldsASmithingBook(user)) {
        Speak(0);
    } else if (user.FirstSubSlot == 0) {
        // He spots the book the player carries and asks for it.
        ui::Show(Plant2Atention, true);
        Pose(2);
        ui::Show(t.PlantButton[1], false);
        ui::Show(SlotGiveButton, true);
        Speak(8);
    } else if (user.FirstSubSlot == 1) {
        ui::Show(t.PlantButton[1], true);
        Speak(0);
    }
}

void BlacksmithPart::SubSlotBookGive()
{
    ui::Show(Plant2Atention, false);
    ui::Show(SlotGiveButton, false);
    Speak(9);
    ui::Show(Town().UnderUI, false);
    for (const SceneLine& s : kBook) StartRoutine(SubSlotIvent(s.at, s.line), "BlacksmithPart.SubSlotIvent");
}

eng::Routine BlacksmithPart::FirstBlackSmithIvent(float WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    if (!town) co_return;
    ui::Show(Plant2Atention, false);
    Pose(Novel % 2 == 1 ? 1 : 0);
    if (Novel != kFirstVisitEnd) {
        Speak(Novel);
        co_return;
    }
    MainController& t = Town();
    t.InstantMassageWhite(msg::kBlacksmithOpen);
    User().FirstPlant2 = 1;
    User().BlackSmithSave();
    ui::Show(t.UnderUI, true);
    ui::Show(t.PlantButton[1], true);
    Pose(0);
}

eng::Routine BlacksmithPart::SubSlotIvent(float WaitTime, int Novel)
{
    if (WaitTime > 0) co_await eng::Wait(WaitTime);
    if (!town) co_return;
    Pose(Novel % 2 == 1 ? 1 : 0);
    if (Novel != kBookEnd) {
        Speak(Novel);
        co_return;
    }
    MainController& t = Town();
    t.InstantMassageWhite(msg::kSubMaterialsOpen);
    User().FirstSubSlot = 1;
    User().BlackSmithSave();
    ui::Show(t.UnderUI, true);
    ui::Show(t.PlantButton[1], true);
    Pose(0);
}

// --- The share post ----------------------------------------------------------------------

std::string BlacksmithPart::ShareUrl() const
{
    UserData& user = User();
    const int n = user.upc - 1;
    if (n < 0 || !user.upp.ContainsKey(n)) return {};
    const std::string headline = "DELVERDOMで道具製作完了!!\n";
    const std::string body = "堀力 : " + std::to_string(user.upp[n]) + "\n消費 : " + std::to_string(user.upn[n]) +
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
