#include "player/SaveKeys.h"

#include <string>

namespace {

void Numbered(std::vector<std::string>& keys, const std::string& prefix, int last)
{
    for (int n = 0; n <= last; ++n) keys.push_back(prefix + std::to_string(n));
}

eng::transfer::KeyOrder Build()
{
    eng::transfer::KeyOrder order;
    order.edition = 1;
    auto& k = order.named;
    // The player record, group by group as its save operations write them.
    k.push_back("FirstAwakeFlag");
    Numbered(k, "u_item_", 35);
    k.insert(k.end(), {"u_ticket", "u_minigame_ticket", "ScrollNeedGold", "FirstScrollMake"});
    Numbered(k, "u_scroll_", 20);
    Numbered(k, "u_artifact_", 62);
    k.insert(k.end(), {"u_artifact_reward", "u_EXP", "RepairNeedGold", "BlackSmithNeedGold", "FirstSubSlot", "FirstPlant2",
                       "FirstPlant1", "FirstPlant5", "FirstAwakeMain"});
    k.insert(k.end(), {"a_DigCount", "a_BrackSmithCount", "a_Power700", "a_Qualiryt700", "a_Durable700", "a_RipairCount",
                       "a_ScrollCount", "a_RouletteCount"});
    for (int m = 0; m < 12; ++m) k.push_back("a_Map" + std::to_string(m) + "Count");
    k.insert(k.end(), {"a_PlantCount", "a_Hammer", "a_Pendant", "a_Ring", "a_Bracelet", "a_Fossil", "a_Map", "a_Book",
                       "a_Full", "a_Gold"});
    Numbered(k, "u_achievement_", 71);
    k.push_back("u_update_time");
    // The pickaxes' count and the equip slots (at most four).
    k.push_back("upc_");
    Numbered(k, "upe_", 3);
    // The clock stamps, six fields each.
    for (const char* stamp : {"Pickaxe_", "Ticket_", "Ad_", "StartTime_", "ClearTime_"})
        for (const char* field : {"year", "month", "day", "hour", "minute", "second"})
            k.push_back(std::string(stamp) + field);
    // The settings.
    k.insert(k.end(), {"SE", "BGM", "Vibration"});
    order.columns = {"upp_", "upq_", "upn_", "upd_", "upmd_", "upk_"};

    // What the first start writes (the start time aside, which is the moment itself).
    auto& b = order.base;
    b["FirstAwakeFlag"] = 1LL;
    for (int n = 0; n <= 35; ++n) b["u_item_" + std::to_string(n)] = 0LL;
    b["u_item_0"] = 9000LL;
    b["u_ticket"] = 300LL;
    b["u_minigame_ticket"] = 3LL;
    b["ScrollNeedGold"] = 1000LL;
    b["FirstScrollMake"] = 0LL;
    for (int n = 0; n <= 20; ++n) b["u_scroll_" + std::to_string(n)] = 0LL;
    b["RepairNeedGold"] = 50LL;
    b["BlackSmithNeedGold"] = 300LL;
    b["FirstSubSlot"] = 0LL;
    b["FirstPlant2"] = 0LL;
    b["upc_"] = 1LL;
    b["upe_0"] = 0LL;
    const std::pair<const char*, long long> first[] = {{"upp_0", 3},  {"upq_0", 150}, {"upn_0", 30},
                                                       {"upd_0", 30}, {"upmd_0", 30}, {"upk_0", 0}};
    for (const auto& [key, value] : first) b[key] = value;
    for (const char* stamp : {"Pickaxe_", "Ticket_", "Ad_"}) {
        b[std::string(stamp) + "year"] = 2000LL;
        for (const char* field : {"month", "day", "hour", "minute", "second"}) b[std::string(stamp) + field] = 12LL;
    }
    b["SE"] = 1.0;
    b["BGM"] = 0.5;
    return order;
}

}  // namespace

const eng::transfer::KeyOrder& SaveKeyOrder()
{
    static const eng::transfer::KeyOrder order = Build();
    return order;
}
