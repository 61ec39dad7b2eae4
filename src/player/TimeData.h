// TimeData: five moments of the player's history, kept in the save store as six
// calendar fields of local wall-clock time each: the last free pickaxe supply
// ("Pickaxe_"), the last free ticket supply ("Ticket_"), the last advertisement or
// roulette payout ("Ad_"), the first start ("StartTime_") and the clear
// ("ClearTime_"). It keeps nothing in memory; every operation works on the store.
//
// A stamp whose fields do not name a real moment (a save edited by hand) counts as
// never taken: its supply is open, as on a fresh install.
#pragma once

#include <string>

#include "engine/Clock.h"
#include "engine/Component.h"

class TimeData : public eng::Component {
public:
    // Each stamps the current moment under its prefix and flushes the store.
    void PickaxeSupportSave();
    void TicketSupportSave();
    void AdSupportSave();
    void StartTimeSave();
    void ClearTimeSave();

    // Whole hours since the last pickaxe supply, rounded halves to even; negative
    // when the clock was set back before it.
    int PickaxeSupport() const;
    // Whole hours since the last ticket supply.
    int TicketSupport() const;
    // Whole minutes since the last advertisement payout.
    int AdSupport() const;

    // The first start and the clear as "year:month:day:hour:minute"; 0:0:0:0:0 when never written.
    std::string StartTimeLoad() const;
    std::string ClearTimeLoad() const;

    // Fresh install: the three supplies stamped far in the past, so they are open at
    // once, and the start stamped now.
    void FirstSetUp();

    // The moment a stamp reads as when it was never taken.
    static constexpr eng::DateTime kNeverTaken{2000, 12, 12, 12, 12, 12};

private:
    void Stamp(const std::string& prefix);
    void WriteStamp(const std::string& prefix, const eng::DateTime& at);
    eng::DateTime ReadStamp(const std::string& prefix) const;
    // The stamp, or kNeverTaken when its fields are no real moment.
    eng::DateTime TakenAt(const std::string& prefix) const;
    std::string StampText(const std::string& prefix) const;
};
