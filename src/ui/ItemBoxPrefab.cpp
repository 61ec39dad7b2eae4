/*
 * Runs an item box, which either opens the item's card or hands the item to a counter as material.
 * Owner decides which: Route uses it to name the button's operation and CallInfo to make the call,
 * so the two agree while the box's fields stay the same. Update keeps the count label in step with
 * the player's holdings.
 */
#include "ui/ItemBoxPrefab.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "player/UserData.h"
#include "ui/BoxRoutes.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

namespace {

// Each material status: the operation's name and the owner's route.
struct MaterialUse {
    int status;
    const char* op;
    void (MaterialRoutes::*place)(int ItemNumber, int MaterialNumber);
};
// A new material status needs a row here; without one its boxes fall back to the item card.
constexpr MaterialUse kMaterialUses[] = {
    {ItemBoxPrefab::kMainMaterial, "AddMaterial", &MaterialRoutes::AddMaterial},
    {ItemBoxPrefab::kSubMaterial, "AddSubMaterial", &MaterialRoutes::AddSubMaterial},
    {ItemBoxPrefab::kScrollMaterial, "AddScrollMaterial", &MaterialRoutes::AddScrollMaterial},
};

const MaterialUse* UseOf(int status)
{
    for (const MaterialUse& use : kMaterialUses)
        if (use.status == status) return &use;
    return nullptr;
}

}  // namespace

void ItemBoxPrefab::Start()
{
    user_ = Find<UserData>();
    BindRoute();
    Update();
}

// The button keeps the route as it was at this moment, so call this again after changing the
// numbers, status or owner.
void ItemBoxPrefab::BindRoute()
{
    if (auto* button = Object().Get<eng::Button>()) button->op = Route();
}

void ItemBoxPrefab::Update()
{
    eng::Label* count = ItemCountText.Get();
    if (!count) return;
    UserData* user = user_.Get();
    if (!CountsHoldings) count->text.clear();
    else count->text = user && user->u_item.ContainsKey(ItemNumber) ? std::to_string(user->u_item[ItemNumber]) : "";
    count->fontSize = ui::CountFontSize(count->text.size());
}

// A non-null result also means UseOf(Status) found a row, which is why callers dereference it
// unchecked.
MaterialRoutes* ItemBoxPrefab::Owner() const { return ownerObject_ && UseOf(Status) ? owner_ : nullptr; }

std::string ItemBoxPrefab::Route() const
{
    if (Owner()) return eng::Op(UseOf(Status)->op, ItemNumber, MaterialNumber);
    return eng::Op("ItemInfoInstant", ItemNumber);
}

void ItemBoxPrefab::CallInfo()
{
    if (MaterialRoutes* owner = Owner()) {
        (owner->*UseOf(Status)->place)(ItemNumber, MaterialNumber);
    } else if (BoxRoutes* routes = Find<BoxRoutes>()) {
        routes->ItemInfoInstant(ItemNumber);
    } else {
        eng::log::Error("ItemBoxPrefab: no controller in scene " + GetScene().Name() + " takes box taps");
        // Nothing took the tap, so it leaves before the sound.
        return;
    }
    SoundsOf(*this).CallTapSound();
}
