// The storehouse's inventory: opening it over the storehouse's buttons, its four
// tabs (items, pickaxes, scrolls, artifacts), and discarding the pickaxe the card
// shows, unless an equip slot holds it. The lists and cards themselves are the
// town's (Inventory.cpp), shared with the counters.
#include <string>

#include "data/MessageNumbers.h"
#include "engine/Log.h"
#include "player/UserData.h"
#include "town/TownServices.h"
#include "town/storehouse/StorehousePart.h"
#include "ui/PickaxeCard.h"
#include "ui/UiKit.h"

namespace {

// The tabs' images: the chosen one dark, the others grey, all slightly see-through.
constexpr eng::Color kTabIdle{100 / 255.f, 100 / 255.f, 100 / 255.f, 200 / 255.f};
constexpr eng::Color kTabChosen{0, 0, 0, 200 / 255.f};

}  // namespace

void StorehousePart::OpneItemBox()
{
    view.ShowButtons(false);
    Town().FillItemBox();
    SwitchItemTub(0);
}

namespace {

// A tab's face over its tinted image: the chosen tab lit and edged in gold,
// the others set back, their names muted.
void LookChosen(eng::SceneObject& tab, bool chosen)
{
    if (eng::SceneObject* face = tab.FindChild("Face"))
        if (auto* r = face->Get<eng::RoundRect>()) {
            r->fill = chosen ? eng::Color::Rgb255(96, 72, 50) : eng::Color::Rgb255(58, 45, 36);
            r->fillBottom = chosen ? ui::kPanelDeep : eng::Color::Rgb255(44, 34, 27);
            r->border = chosen ? ui::kGold : eng::Color::Rgb255(110, 86, 62);
            r->borderWidth = chosen ? 3.f : 2.f;
        }
    if (eng::SceneObject* caption = tab.FindChild("Caption"))
        if (auto* l = caption->Get<eng::Label>()) l->color = chosen ? ui::kGold : ui::kMuted;
}

}  // namespace

void StorehousePart::SwitchItemTub(int Number)
{
    const TownServices& t = Town();
    if (eng::SceneObject* card = t.ItemCard().Get()) card->Destroy();
    for (int tab = 0; tab < kTabs && tab < static_cast<int>(ItemBox_tub.size()); ++tab) {
        if (eng::SceneObject* o = ItemBox_tub[static_cast<std::size_t>(tab)].Get()) {
            if (auto* image = o->Get<eng::Image>()) image->color = kTabIdle;
            LookChosen(*o, false);
        }
        ui::Show(ItemBox_kind[static_cast<std::size_t>(tab)], false);
    }
    if (Number >= 0 && Number < static_cast<int>(ItemBox_tub.size())) {
        if (eng::SceneObject* o = ItemBox_tub[static_cast<std::size_t>(Number)].Get()) {
            if (auto* image = o->Get<eng::Image>()) image->color = kTabChosen;
            LookChosen(*o, true);
        }
        ui::Show(ItemBox_kind[static_cast<std::size_t>(Number)], true);
    }
    ui::Show(t.PickaxeCardObject(), false);
    ui::Show(t.Card()->DestroyButton, false);
}

void StorehousePart::DestroyPicaxe()
{
    const TownServices& t = Town();
    UserData& user = User();
    for (int s = 0; s < user.upce; ++s)
        if (user.upe[s] == DestroyTarget) {
            t.InstantMassage(msg::kPickaxeEquipped);
            return;
        }
    if (DestroyTarget < 0 || DestroyTarget >= user.upc) {
        eng::log::Debug("破棄の対象が正しく選択されていません");
        return;
    }
    ui::Show(t.PickaxeCardObject(), false);
    t.RemovePickaxeBoxes();
    user.DestroyPickaxe(DestroyTarget);

    // The set-up makes every box list afresh; the other tabs' boxes are removed
    // first and listed again, so that none is left behind out of reach of the
    // inventory's closing (which would show it twice on the next opening).
    t.RemoveInventoryBoxes();
    t.HoldingsChanged();
    t.ListInventoryBoxes();
}
