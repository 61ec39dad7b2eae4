// Scrolls in the mine: the list of scrolls held, the scroll's card with its use
// button, and what reading each scroll does. A scroll either adds dig points at
// once or gives a bonus for a number of strikes; only one bonus runs at a time.
#include <array>
#include <string>

#include "data/MessageNumbers.h"
#include "data/ScrollEffectKinds.h"
#include "engine/Log.h"
#include "mine/DigController.h"
#include "player/UserData.h"
#include "ui/ItemInfoPrefab.h"
#include "ui/ScrollBoxPrefab.h"
#include "ui/Sound.h"
#include "ui/UiKit.h"

namespace {

// What reading a scroll does: dig points added at once, and a lasting effect of
// `kind` (power, no wear, quality) for `strikes` strikes with its bonus.
struct ScrollEffect {
    int digPoints = 0;
    int power = 0;
    int quality = 0;
    // A row that leaves this at kNone makes ApplyScroll stop after the dig points, so the bonus
    // fields stay untouched.
    int kind = scroll_effect::kNone;
    int strikes = 0;
};

// Indexed by scroll number, so rows must keep their order. A row missing at the end would still
// compile: it would take the defaults above and do nothing when read. Row 18 uses both parts: 75
// dig points at once and one strike without wear.
constexpr std::array<ScrollEffect, DigController::kScrolls> kScrollEffects{{
    /*  0 回復    */ {.digPoints = 150},
    /*  1 破壊    */ {.power = 30, .kind = scroll_effect::kPower, .strikes = 1},
    /*  2 耐久    */ {.kind = scroll_effect::kNoWear, .strikes = 1},
    /*  3 発見    */ {.quality = 60, .kind = scroll_effect::kQuality, .strikes = 1},
    /*  4 回復+   */ {.digPoints = 300},
    /*  5 破壊+   */ {.power = 60, .kind = scroll_effect::kPower, .strikes = 1},
    /*  6 耐久+   */ {.kind = scroll_effect::kNoWear, .strikes = 4},
    /*  7 発見+   */ {.quality = 120, .kind = scroll_effect::kQuality, .strikes = 1},
    /*  8 回復++  */ {.digPoints = 600},
    /*  9 破壊++  */ {.power = 120, .kind = scroll_effect::kPower, .strikes = 1},
    /* 10 耐久++  */ {.kind = scroll_effect::kNoWear, .strikes = 6},
    /* 11 発見++  */ {.quality = 240, .kind = scroll_effect::kQuality, .strikes = 1},
    /* 12 堀人    */ {.power = 15, .kind = scroll_effect::kPower, .strikes = 3},
    /* 13 堀人+   */ {.power = 30, .kind = scroll_effect::kPower, .strikes = 4},
    /* 14 堀人++  */ {.power = 60, .kind = scroll_effect::kPower, .strikes = 5},
    /* 15 探検    */ {.quality = 30, .kind = scroll_effect::kQuality, .strikes = 1},
    /* 16 探検+   */ {.quality = 60, .kind = scroll_effect::kQuality, .strikes = 4},
    /* 17 探検++  */ {.quality = 120, .kind = scroll_effect::kQuality, .strikes = 5},
    /* 18 銀      */ {.digPoints = 75, .kind = scroll_effect::kNoWear, .strikes = 1},
    /* 19 銀+     */ {.digPoints = 150, .kind = scroll_effect::kNoWear, .strikes = 2},
    /* 20 銀++    */ {.digPoints = 300, .kind = scroll_effect::kNoWear, .strikes = 3},
}};

}  // namespace

void DigController::OpneScroll()
{
    ui::Show(ScrollBox, true);
    ui::Show(Guard, true);
    BoxScrollInstant();
    SE().CallMessageSound();
}

void DigController::BoxScrollInstant()
{
    BoxScrollDestroy();
    BoxScroll.assign(kScrolls, eng::ObjectRef{});
    const UserData& u = *userData;
    eng::SceneObject* parent = BoxScrollParent.Get();
    int shown = 0;
    for (int k = 0; k < kScrolls; ++k) {
        if (u.u_scroll[k] < 1 || !parent || !prefabs) continue;
        eng::SceneObject* box = SpawnNamed(prefabs->BoxScroll, k, *parent, "BoxScroll", Indexed("BoxScroll", k));
        if (!box) continue;
        BoxScroll[static_cast<std::size_t>(k)] = box;
        if (auto* c = box->Get<ScrollBoxPrefab>()) c->Status = ScrollBoxPrefab::kMine;
        ++shown;
    }
    ui::Show(ScrollEmptyNote, shown == 0);
}

void DigController::BoxScrollDestroy()
{
    for (eng::ObjectRef& box : BoxScroll)
        if (eng::SceneObject* o = box.Get()) o->Destroy();
    BoxScroll.clear();
}

// The number is kept in ChoiceScroll, where UseScroll, which takes no argument, finds it.
void DigController::OpneScrollInfo(int Number)
{
    ChoiceScroll = Number;
    ui::Show(UseScrollButton, true);
    ScrollInfoInstant(Number);
}

void DigController::ScrollInfoInstant(int Number)
{
    eng::SceneObject* parent = ScrollInfoParent ? ScrollInfoParent.Get() : ScrollBox.Get();
    // NewCard removes the card before it, so one card at most is open. It returns null when
    // prefabs is null, which is why prefabs needs no test below.
    ItemInfoPrefab* card = parent ? NewCard(*parent) : nullptr;
    if (!card) return;
    const int n = Number;
    auto set = [](const eng::Ref<eng::Label>& label, const std::string& text) {
        if (eng::Label* l = label.Get()) l->text = text;
    };
    set(card->Name, ScrollName[n]);
    set(card->Rare, "");
    std::string amount = "x";
    amount.append(std::to_string(userData->u_scroll[n]));
    set(card->Amount, amount);
    set(card->Info, ScrollInfo[n]);
    set(card->Kind, "スクロール");
    if (eng::SceneObject* anchor = card->Icon.Get())
        ItemInfoIcon = SpawnFrom(prefabs->ScrollIcon, n, *anchor, "ScrollIcon");
}

void DigController::CloseScroll()
{
    // The card may hang under ScrollInfoParent and not under the box, so hiding the box would not
    // be enough to remove it.
    if (eng::SceneObject* card = ItemInfo.Get()) card->Destroy();
    ItemInfo.Reset();
    ItemInfoIcon.Reset();
    ui::Show(ScrollBox, false);
    ui::Show(Guard, false);
    ui::Show(UseScrollButton, false);
    BoxScrollDestroy();
}

// Expects ChoiceScroll to name a held scroll: the count is lowered without a test, and
// BoxScrollInstant builds boxes only for counts of 1 or more.
void DigController::UseScroll()
{
    const int s = ChoiceScroll;
    // While strikes remain, every scroll is refused, also one that would only add dig points. The
    // refusal comes before any change, so the scroll is kept and the list stays open.
    if (ScrollEffectCount > 0) {
        InstantMassage(msg::kScrollAlreadyWorking);
        return;
    }
    CloseScroll();
    ApplyScroll(s);
    UserData& u = *userData;
    u.u_scroll.Set(s, u.u_scroll[s] - 1);
    u.ScrollSave();
    StatusText();
    SE().CallScrollSound();
}

// No effect is active when this runs, so the bonuses start from 0.
void DigController::ApplyScroll(int number)
{
    if (number < 0 || number >= kScrolls) {
        eng::log::Error("UseScroll: there is no scroll " + std::to_string(number));
        return;
    }
    const ScrollEffect& e = kScrollEffects[static_cast<std::size_t>(number)];
    // Done before the test for kNone, so rows 0, 4 and 8 give their points and rows 18 to 20 give
    // both points and effect.
    userData->DigPoint = userData->DigPoint + e.digPoints;
    if (e.kind == scroll_effect::kNone) return;
    // StrikePower and StrikeQuality add these to the pickaxe's own values. Scroll 12 gives +15 for
    // 3 strikes: a pickaxe of power 3 with no level bonus strikes at 18 three times, then at 3
    // again.
    Add_Power = Add_Power + e.power;
    Add_Quality = Add_Quality + e.quality;
    ScrollEffectCount = ScrollEffectCount + e.strikes;
    ScrollEffectKind = e.kind;
}

// These only apply the effect of their row. Testing for a running effect, taking the scroll from
// the record and redrawing the panel are done in UseScroll.
void DigController::UseScroll_0() { ApplyScroll(0); }
void DigController::UseScroll_1() { ApplyScroll(1); }
void DigController::UseScroll_2() { ApplyScroll(2); }
void DigController::UseScroll_3() { ApplyScroll(3); }
void DigController::UseScroll_4() { ApplyScroll(4); }
void DigController::UseScroll_5() { ApplyScroll(5); }
void DigController::UseScroll_6() { ApplyScroll(6); }
void DigController::UseScroll_7() { ApplyScroll(7); }
void DigController::UseScroll_8() { ApplyScroll(8); }
void DigController::UseScroll_9() { ApplyScroll(9); }
void DigController::UseScroll_10() { ApplyScroll(10); }
void DigController::UseScroll_11() { ApplyScroll(11); }
void DigController::UseScroll_12() { ApplyScroll(12); }
void DigController::UseScroll_13() { ApplyScroll(13); }
void DigController::UseScroll_14() { ApplyScroll(14); }
void DigController::UseScroll_15() { ApplyScroll(15); }
void DigController::UseScroll_16() { ApplyScroll(16); }
void DigController::UseScroll_17() { ApplyScroll(17); }
void DigController::UseScroll_18() { ApplyScroll(18); }
void DigController::UseScroll_19() { ApplyScroll(19); }
void DigController::UseScroll_20() { ApplyScroll(20); }

// The bonus applies to every strike of the effect, the last included; it ends
// once the last one is struck.
void DigController::ScrollEffectCheck()
{
    // BlockButton calls this after wear and damage are settled; a refused strike returns before
    // the call and uses up nothing.
    if (ScrollEffectCount <= 0) return;
    ScrollEffectCount = ScrollEffectCount - 1;
    if (ScrollEffectCount != 0) return;
    if (ScrollEffectKind == scroll_effect::kPower) Add_Power = 0;
    if (ScrollEffectKind == scroll_effect::kQuality) Add_Quality = 0;
    // StatusText and BlockButton look at the kind and not at the count, so a kind left standing
    // would outlast its effect.
    ScrollEffectKind = scroll_effect::kNone;
}
