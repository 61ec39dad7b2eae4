/*
 * Start writes the count once, so a box already on screen does not follow later changes in the
 * holdings. Status chooses between the two scroll cards, both in the operation's name and in the
 * tap.
 */
#include "ui/ScrollBoxPrefab.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "player/UserData.h"
#include "ui/BoxRoutes.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

void ScrollBoxPrefab::Start()
{
    if (auto* button = Object().Get<eng::Button>()) button->op = Route();
    // A scroll with no entry in u_scroll leaves the label's text as the template set it. The font
    // size follows the length of the number.
    if (eng::Label* count = ItemCountText.Get())
        if (UserData* user = Find<UserData>(); user && user->u_scroll.ContainsKey(ScrollNumber))
        {
            count->text = std::to_string(user->u_scroll[ScrollNumber]);
            count->fontSize = ui::CountFontSize(count->text.size());
        }
}

std::string ScrollBoxPrefab::Route() const
{
    return eng::Op(Status == kMine ? "OpneScrollInfo" : "ScrollInfoInstant", ScrollNumber);
}

void ScrollBoxPrefab::OpneIndex()
{
    BoxRoutes* routes = Find<BoxRoutes>();
    if (!routes) {
        eng::log::Error("ScrollBoxPrefab: no controller in scene " + GetScene().Name() + " takes box taps");
        return;
    }
    // An unknown status opens no card, yet the tap sound still plays; without a controller the
    // function has already returned, so that tap is silent.
    if (Status == kTown) routes->ScrollInfoInstant(ScrollNumber);
    else if (Status == kMine) routes->OpneScrollInfo(ScrollNumber);
    else eng::log::Debug("ScrollBoxPrefab: no route for status " + std::to_string(Status));
    SoundsOf(*this).CallTapSound();
}
