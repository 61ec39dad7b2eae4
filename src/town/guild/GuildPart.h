// GuildPart: the guild's counters, a part of the town controller (facility 1).
//
// The supply desk hands out two free supplies, each once every 12 hours: a shovel
// with 30 lanterns and 300 gold, and 100 lanterns. Next to it the rewarded video
// (RewordAd) pays mini-game tickets at most once every 30 minutes. The waiting
// texts and covers are refreshed on each entry into the guild, and when a supply
// or an advertisement pays out; they do not count down while the guild stays open.
//
// The report window pays for the size of the artifact collection in seven tiers:
// a tier opens once enough artifacts are owned and every earlier tier is claimed,
// pays 3 pieces of its item, 1000 gold and 100 lanterns, and afterwards shows the
// guild's research report of that tier. Claiming the seventh tier makes the clear
// event play on the next entry into the guild.
//
// The waits are the clock stamps of TimeData; the payouts go into the player
// record and are saved at once. Code: GuildSupport.cpp (the supplies and the
// advertisement's payouts), GuildReports.cpp (the report window); the screen is
// laid out by BuildGuildPart (GuildScreen.cpp).
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "town/TownServices.h"
#include "engine/Ui.h"
#include "town/TownFacility.h"


class MiniGamePart;

class GuildPart : public eng::Component, public TownFacility {
public:
    // Hours between two free supplies, minutes between two advertisement payouts.
    static constexpr int kSupplyHours = 12;
    static constexpr int kAdMinutes = 30;
    // Report tiers; all claimed starts the clear event.
    static constexpr int kTiers = 7;

    TownServices town;  // the town this counter belongs to, set by the builder
    eng::Ref<MiniGamePart> games;   // the receptionist's mini-games, built with the guild

    int Number() const override { return facility::kGuild; }
    // Entering: fresh waiting texts, the mini-game menu closed, then the
    // receptionist's greeting or one of the guild's scenes (GuildStory.cpp).
    void Enter() override;
    // Leaving: a roulette on screen goes.
    void Leave() override;

    // --- Supply desk and advertisement ------------------------------------------
    eng::Ref<eng::Label> PickaxeTimeText;  // waiting text of the pickaxe supply
    eng::Ref<eng::Label> TicketTimeText;   // waiting text of the ticket supply
    eng::Ref<eng::Label> AdTimeText;       // waiting text of the advertisement
    eng::ObjectRef PickaxeGuard;           // over the pickaxe supply while it is closed
    eng::ObjectRef AdGuard;                // over the advertisement button while it is closed
    eng::Ref<eng::Label> MiniGameTicketText;  // "ミニゲームチケット残り: n枚", written by the mini-games

    // --- Report window --------------------------------------------------------------
    eng::ObjectRef ReportPanel;  // opened and closed by its own buttons
    // Index = tier - 1: the tier's button, its cover while locked, its reward while
    // unclaimed and its stamp once claimed.
    std::vector<eng::ObjectRef> ReportBlock, ReportBlockGuard, ReportReowrdImage, ReportReowrdStamp;
    eng::Ref<eng::Label> ReportCountText;  // progress towards the next tier
    // The research reports' sheet; the report texts are the table DB::StoryText.
    eng::Ref<eng::Label> StoryText;

    // --- The receptionist and the guild's scenes (GuildStory.cpp) --------------------
    // Her greeting, her first-visit scene, or the clear event once every tier is claimed.
    void Plant1Permission();
    // One step of the first-visit scene and of the clear event, WaitTime seconds after it started.
    eng::Routine FirstGuildIvent(double WaitTime, int Novel);
    void ClearIvent();
    eng::Routine ClearIventNovels(double WaitTime, int Novel);

    // --- Supply desk (GuildSupport.cpp) --------------------------------------------
    // Refreshes the three waiting texts and the two covers; run on every entry into the guild.
    void PermitSupport();
    void StartPickaxeSupport();
    void StartTicketSupport();
    // The advertisement's payouts: 3 tickets for a watched video, 1 when it could not play.
    void MiniGameTicketGet();
    void MiniGameTicketGetFailure();

    // --- Report window (GuildReports.cpp) ------------------------------------------
    // The report button: arranges the window and greets the player.
    void OpneReport();
    // Lays the tiers out: claimed ones stamped, the next one open if the collection reaches it.
    void ReportSet();
    // A tier's button (1-7): claims the tier, or types its research report if already claimed.
    void Report(int num);
    // Claims the next tier without the window and writes the progress towards the one after.
    void StartArtifactReport();
    // How many of the 63 artifacts the player owns.
    int OwnedArtifacts() const;
    // The progress line for `claimed` tiers and `owned` artifacts.
    std::string ReportCountLine(int claimed, int owned) const;

    // "n時間後に支援可能", "n分後に視聴可能": the waiting texts.
    static std::string HoursToWait(int hours);
    static std::string MinutesToWait(int minutes);

private:
    const TownServices& Town() const;
    // Pays `count` mini-game tickets and starts the advertisement's wait.
    void PayMiniGameTickets(int count);
    // Starts the receptionist's line `line` of Plant1MassageList.
    void Say(int line);
    // Pays tier `tier`: 3 of its item, 1000 gold, 100 lanterns, stored.
    void PayTier(int tier);
};
