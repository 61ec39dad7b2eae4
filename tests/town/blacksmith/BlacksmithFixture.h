// The town fixture with the blacksmith's helpers: a save that has met him, his
// facility entered and left the way the switch does, taps on his controls.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../TownFixture.h"

// A player who has met the blacksmith, with the first start's prices and one pickaxe.
inline std::map<std::string, int> SmithSave(std::map<std::string, int> changes = {})
{
    std::map<std::string, int> keys{
        {"FirstAwakeFlag", 1}, {"FirstAwakeMain", 1}, {"FirstPlant1", 1}, {"FirstPlant5", 1}, {"FirstPlant2", 1},
        {"u_update_time", MainController::kUpdateTime}, {"u_item_0", 9000}, {"u_ticket", 300},
        {"BlackSmithNeedGold", 300}, {"RepairNeedGold", 50},
        {"upc_", 1}, {"upp_0", 3}, {"upq_0", 150}, {"upn_0", 30}, {"upd_0", 30}, {"upmd_0", 30}, {"upk_0", 0}};
    for (const auto& [k, v] : changes) keys[k] = v;
    return keys;
}

struct BlacksmithFixture : TownFixture {
    explicit BlacksmithFixture(const std::map<std::string, int>& save = SmithSave()) : TownFixture(save) {}

    // Enters facility 2 the way the town's switch does: its panel, the blacksmith's
    // entry step, his resting picture and his corner.
    void Enter()
    {
        town->InfoActiveFalse();
        smith->view.panel->SetActive(true);
        smith->Plant2Permission();
        smith->view.pictures[0]->SetActive(true);
        smith->BlackSmithCharactor->SetActive(true);
        town->NowPlant = 2;
    }
    // Leaves facility 2 the way the town's switch does.
    void Leave()
    {
        smith->CloseBlackSmith();
        smith->CloseRepairBox();
    }

    // Runs a control's operation as a tap on it does.
    void Tap(const eng::ObjectRef& control)
    {
        ASSERT_TRUE(control) << "no such control";
        ASSERT_TRUE(control->ActiveInHierarchy()) << control->Path() << " is hidden";
        engine.QueueClick(*control.Get());
        Frame();
    }

    static bool ShownSelf(const eng::ObjectRef& o) { return o && o->ActiveSelf(); }
    // The live children of a list's content, by name.
    static std::vector<std::string> Children(const eng::ObjectRef& parent)
    {
        std::vector<std::string> names;
        if (!parent) return names;
        for (const auto& c : parent->Children())
            if (!c->IsDestroyed()) names.push_back(c->Name());
        return names;
    }
    int Held(int item) const { return user->u_item[item]; }
    int Stored(const std::string& key) { return prefs.GetInt(key); }
};
