// The town with its scroll workshop, over a save a test fills first, entered and
// left through the town's switch.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "../TownFixture.h"
#include "engine/Ui.h"
#include "town/workshop/ScrollWorkshopPart.h"
#include "town/workshop/ScrollWorkshopScene.h"
#include "ui/ItemBoxPrefab.h"

// A settled player who holds recipe book 13 (recipes 0 to 3) and has seen the
// workshop's opening, with two green stones and a paper: enough for scroll 0.
inline std::map<std::string, int> WorkshopSave(std::map<std::string, int> changes = {})
{
    auto save = SettledSave();
    save["ScrollNeedGold"] = 1000;
    save["FirstScrollMake"] = 1;
    save["u_artifact_13"] = 1;
    save["u_item_13"] = 2;  // 緑魔石
    save["u_item_15"] = 1;  // 紙のスクロール
    for (const auto& [k, v] : changes) save[k] = v;
    return save;
}

struct WorkshopFixture : TownFixture {
    // The camera's slide to the workshop, which a player waits out.
    static constexpr double kArrive = 0.7;
    // A keeper's line is typed in 0.4 s; lines started closer than that mix in her bubble.
    static constexpr double kLineTyped = 0.5;

    ScrollWorkshopPart* part = nullptr;

    explicit WorkshopFixture(const std::map<std::string, int>& save = WorkshopSave()) : TownFixture(save) { Attach(); }

    void Attach()
    {
        part = engine.ActiveScene().Find<ScrollWorkshopPart>();
        if (!part) throw std::logic_error("the town has no scroll workshop");
    }
    void ReloadTown()
    {
        Reload();
        Attach();
    }

    // The player taps the workshop's button in the bottom bar and arrives.
    void Enter()
    {
        town->ChoiceUI(4);
        Run(kArrive);
    }
    // The player goes to another facility.
    void Leave(int to = 3)
    {
        town->ChoiceUI(to);
        Frame();
    }

    // Taps the one shown control named id (by object name or operation), as a finger would.
    void Tap(const std::string& id)
    {
        std::vector<eng::SceneObject*> shown;
        engine.ActiveScene().ForEach([&](eng::SceneObject& o) {
            auto* b = o.Get<eng::Button>();
            if (b && !o.IsDestroyed() && o.ActiveInHierarchy() && (o.Name() == id || b->op == id)) shown.push_back(&o);
        });
        ASSERT_EQ(shown.size(), 1u) << "shown controls named " << id;
        engine.QueueClick(*shown.front());
        Frame();
    }
    // Taps the chooser's box for item id: the route it takes once the town forwards it.
    void TapChooserBox(int item)
    {
        eng::SceneObject* box = town->BoxItem.size() > static_cast<std::size_t>(item) ? town->BoxItem[item].Get() : nullptr;
        ASSERT_NE(box, nullptr) << "no chooser box for item " << item;
        ASSERT_TRUE(box->ActiveInHierarchy());
        auto* c = box->Get<ItemBoxPrefab>();
        c->CallInfo();
        Frame();
    }
    // Opens the workshop on recipe s and places each slot's material from its chooser.
    void PlaceAll(int s)
    {
        Tap("OpneScrollRecipe()");
        Run(kLineTyped);
        Tap(eng::Op("ChoiceMakeScroll", s));
        Run(kLineTyped);
        const int items[3] = {town->ScrollMaterial_0[s], town->ScrollMaterial_1[s], town->ScrollMaterial_2[s]};
        for (int m = 0; m < 3; ++m) {
            Tap(eng::Op("OpneScrollMaterialBox", m));
            TapChooserBox(items[m]);
        }
    }

    int Held(int item) const { return user->u_item[item]; }
    int StoredInt(const std::string& key) { return prefs.GetInt(key); }
    // Item pictures standing in slot m.
    int SlotIcons(int m)
    {
        int n = 0;
        for (const auto& child : part->S_MainSlotIconParent[static_cast<std::size_t>(m)]->Children())
            if (!child->IsDestroyed()) ++n;
        return n;
    }
    // Which of the keeper's pictures show, as a string of 0/1 for pictures 0, 1, 2.
    std::string Poses()
    {
        std::string s;
        for (const auto& p : part->view.pictures) s += p && p->ActiveSelf() ? '1' : '0';
        return s;
    }
    std::string Said() { return Text(part->view.speech); }
};
