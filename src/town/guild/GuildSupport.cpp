// The guild's supply desk: a free shovel with lanterns and gold, and free
// lanterns, each once every 12 hours, and the payouts of the rewarded video. The
// stamp of a supply is written after its payout, so a payout cut short by closing
// the app can be taken again.
#include <string>

#include "data/LineNumbers.h"
#include "data/MessageNumbers.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "player/Amount.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "town/TownServices.h"
#include "town/guild/GuildPart.h"
#include "town/minigames/MiniGamePart.h"
#include "ui/UiKit.h"

namespace {

// The supplied shovel.
constexpr int kShovelPower = 2, kShovelQuality = 2, kShovelNeed = 20, kShovelDurability = 30, kShovelKind = 2;
constexpr int kToolSupplyLanterns = 30, kToolSupplyGold = 300;
constexpr int kLanternSupply = 100;

constexpr int kTicketsForAWatchedVideo = 3;
constexpr int kTicketsForAFailedVideo = 1;

using ui::SetText;

}  // namespace

const TownServices& GuildPart::Town() const { return town; }

void GuildPart::Say(int line)
{
    Town().Run(view.Say(line), "GuildPart.Say");
}

std::string GuildPart::HoursToWait(int hours) { return std::to_string(hours) + "時間後に支援可能"; }
std::string GuildPart::MinutesToWait(int minutes) { return std::to_string(minutes) + "分後に視聴可能"; }

void GuildPart::PermitSupport()
{
    TimeData& clock = Town().Clock();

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
    const TownServices& t = Town();
    if (t.Clock().PickaxeSupport() < kSupplyHours) {
        t.InstantMassage(msg::kSupplyNotYet);
        return;
    }
    UserData& user = t.User();
    // Nothing is given or stamped, so the supply waits until a tool is discarded.
    if (!user.HasRoomForPickaxe()) {
        t.InstantMassage(msg::kNoRoomForTools);
        return;
    }
    user.AddPickaxe(kShovelPower, kShovelQuality, kShovelNeed, kShovelDurability, kShovelKind);
    AddTo(user.u_ticket, kToolSupplyLanterns);
    AddTo(user.u_item.At(0), kToolSupplyGold);
    user.PickaxeSave();
    user.ItemSave();
    user.ItemLoad();
    user.PickaxeLoad();
    // The box lists are sized by the holdings.
    t.HoldingsChanged();
    t.TopUI();

    ui::Show(PickaxeGuard, true);
    t.InstantMassageWhite(msg::kToolAndLanternsSupplied);
    t.Clock().PickaxeSupportSave();
    Say(line::guild::kToolSupply);
}

void GuildPart::StartTicketSupport()
{
    const TownServices& t = Town();
    if (t.Clock().TicketSupport() < kSupplyHours) {
        t.InstantMassage(msg::kSupplyNotYet);
        return;
    }
    UserData& user = t.User();
    AddTo(user.u_ticket, kLanternSupply);
    user.ItemSave();
    user.ItemLoad();
    t.TopUI();

    t.Clock().TicketSupportSave();
    t.InstantMassageWhite(msg::kLanternsSupplied);
    Say(line::guild::kLanternSupply);
}

void GuildPart::MiniGameTicketGet() { PayMiniGameTickets(kTicketsForAWatchedVideo); }
void GuildPart::MiniGameTicketGetFailure() { PayMiniGameTickets(kTicketsForAFailedVideo); }

void GuildPart::PayMiniGameTickets(int count)
{
    const TownServices& t = Town();
    ui::Show(AdGuard, true);
    t.TopUI();
    UserData& user = t.User();
    AddTo(user.u_minigame_ticket, count);
    user.ItemSave();
    // The next video waits 30 minutes from now, also after a failed playback.
    t.Clock().AdSupportSave();
    Say(line::guild::kTickets);
    // The mini-games write the count under their button here and in their menu.
    if (MiniGamePart* g = games.Get()) g->ShowMiniGameTickets();
}
