// The guild's supply desk: a free shovel with lanterns and gold, and free
// lanterns, each once every 12 hours, and the payouts of the rewarded video. The
// stamp of a supply is written after its payout, so a payout cut short by closing
// the app can be taken again.
#include <string>

#include "data/MessageNumbers.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "player/Amount.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "town/guild/GuildPart.h"
#include "town/minigames/MiniGamePart.h"
#include "ui/UiKit.h"

namespace {

// Message numbers of the banner.

// The receptionist's lines.
constexpr int kLineToolSupply = 1;
constexpr int kLineLanternSupply = 2;
constexpr int kLineTickets = 8;

// The supplied shovel.
constexpr int kShovelPower = 2, kShovelQuality = 2, kShovelNeed = 20, kShovelDurability = 30, kShovelKind = 2;
constexpr int kToolSupplyLanterns = 30, kToolSupplyGold = 300;
constexpr int kLanternSupply = 100;

constexpr int kTicketsForAWatchedVideo = 3;
constexpr int kTicketsForAFailedVideo = 1;

using ui::SetText;

}  // namespace

MainController& GuildPart::Town() const { return *town; }

void GuildPart::Say(int line)
{
    MainController& t = Town();
    t.StartRoutine(t.Plant1Novel(line), "GuildPart.Plant1Novel");
}

std::string GuildPart::HoursToWait(int hours) { return std::to_string(hours) + "時間後に支援可能"; }
std::string GuildPart::MinutesToWait(int minutes) { return std::to_string(minutes) + "分後に視聴可能"; }

void GuildPart::PermitSupport()
{
    TimeData& clock = *Town().timeData;

    // The pickaxe supply's cover stays as it is while closed: it was put up when the
    // supply was taken, or is still up from the start of the scene.
    const int pickaxe = clock.PickaxeSupport();
    if (pickaxe < kSupplyHours) {
        SetText(PickaxeTimeText, HoursToWait(kSupplyHours - pickaxe));
    } else {
        ui::Show(PickaxeGuard, false);
        SetText(PickaxeTimeText, "");
    }

    // The ticket supply has no cover; its button refuses while it is closed.
    const int ticket = clock.TicketSupport();
    SetText(TicketTimeText, ticket < kSupplyHours ? HoursToWait(kSupplyHours - ticket) : "");

    const int ad = clock.AdSupport();
    if (ad < kAdMinutes) {
        ui::Show(AdGuard, true);
        SetText(AdTimeText, MinutesToWait(kAdMinutes - ad));
    } else {
        ui::Show(AdGuard, false);
        SetText(AdTimeText, "");
    }
}

void GuildPart::StartPickaxeSupport()
{
    MainController& t = Town();
    if (t.timeData->PickaxeSupport() < kSupplyHours) {
        t.InstantMassage(msg::kSupplyNotYet);
        return;
    }
    UserData& user = *t.userData;
    // Nothing is given or stamped, so the supply waits until a tool is discarded.
    if (!user.HasRoomForPickaxe()) {
        t.InstantMassage(msg::kNoRoomForTools);
        return;
    }
    user.upc = user.upc + 1;
    const int shovel = user.upc - 1;
    user.upp.Set(shovel, kShovelPower);
    user.upq.Set(shovel, kShovelQuality);
    user.upn.Set(shovel, kShovelNeed);
    user.upd.Set(shovel, kShovelDurability);
    user.upmd.Set(shovel, kShovelDurability);
    user.upk.Set(shovel, kShovelKind);
    AddTo(user.u_ticket, kToolSupplyLanterns);
    AddTo(user.u_item.At(0), kToolSupplyGold);
    user.PickaxeSave();
    user.ItemSave();
    user.ItemLoad();
    user.PickaxeLoad();
    // The storehouse's lists are sized by the holdings.
    t.Setup();
    t.TopUI();

    ui::Show(PickaxeGuard, true);
    t.InstantMassageWhite(msg::kToolAndLanternsSupplied);
    t.timeData->PickaxeSupportSave();
    Say(kLineToolSupply);
}

void GuildPart::StartTicketSupport()
{
    MainController& t = Town();
    if (t.timeData->TicketSupport() < kSupplyHours) {
        t.InstantMassage(msg::kSupplyNotYet);
        return;
    }
    UserData& user = *t.userData;
    AddTo(user.u_ticket, kLanternSupply);
    user.ItemSave();
    user.ItemLoad();
    t.TopUI();

    t.timeData->TicketSupportSave();
    t.InstantMassageWhite(msg::kLanternsSupplied);
    Say(kLineLanternSupply);
}

void GuildPart::MiniGameTicketGet() { PayMiniGameTickets(kTicketsForAWatchedVideo); }
void GuildPart::MiniGameTicketGetFailure() { PayMiniGameTickets(kTicketsForAFailedVideo); }

void GuildPart::PayMiniGameTickets(int count)
{
    MainController& t = Town();
    ui::Show(AdGuard, true);
    t.TopUI();
    UserData& user = *t.userData;
    AddTo(user.u_minigame_ticket, count);
    user.ItemSave();
    // The next video waits 30 minutes from now, also after a failed playback.
    t.timeData->AdSupportSave();
    Say(kLineTickets);
    // The mini-game menu writes the count here and in its own label at once.
    if (auto* games = GetScene().Find<MiniGamePart>()) games->ShowMiniGameTickets();
    else SetText(MiniGameTicketText, "ミニゲームチケット残り: " + std::to_string(user.u_minigame_ticket) + "枚");
}
