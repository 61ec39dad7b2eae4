/*
 * Shows a bubble's fill and border only while its words hold text, using the colours saved at
 * Start before Update clears them.
 */
#include "town/BubbleFade.h"

void BubbleFade::Start()
{
    if (auto* back = Object().Get<eng::RoundRect>()) {
        fill_ = back->fill;
        border_ = back->border;
    }
    Update();
}

void BubbleFade::Update()
{
    auto* back = Object().Get<eng::RoundRect>();
    if (!back) return;
    const bool speaking = words && !words->text.empty();
    back->fill = speaking ? fill_ : eng::kClear;
    back->border = speaking ? border_ : eng::kClear;
}
