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

    // What the first start writes (the start time aside, which is the moment itself),
    // as the saved game's table lists it: every item and scroll held 0 but the gold,
    // the starting pickaxe in slot 0, the supplies' stamps long past, the volumes.
    auto& b = order.base;
    for (int n = 0; n <= 35; ++n) b["u_item_" + std::to_string(n)] = 0LL;
    for (int n = 0; n <= 20; ++n) b["u_scroll_" + std::to_string(n)] = 0LL;
    const std::pair<const char*, eng::SaveCell> first[] = {
        {"FirstAwakeFlag", 1LL}, {"u_item_0", 9000LL},     {"u_ticket", 300LL},        {"u_minigame_ticket", 3LL},
        {"ScrollNeedGold", 1000LL}, {"FirstScrollMake", 0LL}, {"RepairNeedGold", 50LL}, {"BlackSmithNeedGold", 300LL},
        {"FirstSubSlot", 0LL},   {"FirstPlant2", 0LL},      {"upc_", 1LL},              {"upe_0", 0LL},
        {"upp_0", 3LL},          {"upq_0", 150LL},          {"upn_0", 30LL},            {"upd_0", 30LL},
        {"upmd_0", 30LL},        {"upk_0", 0LL},            {"SE", 1.0},                {"BGM", 0.5},
    };
    for (const auto& [key, value] : first) b[key] = value;
    for (const char* stamp : {"Pickaxe_", "Ticket_", "Ad_"}) {
        b[std::string(stamp) + "year"] = 2000LL;
        for (const char* field : {"month", "day", "hour", "minute", "second"}) b[std::string(stamp) + field] = 12LL;
    }
    return order;
}

}  // namespace

const eng::transfer::KeyOrder& SaveKeyOrder()
{
    static const eng::transfer::KeyOrder order = Build();
    return order;
}
