/*
 * Each frame this mirrors the service's showing state onto the notice. The frame a viewing begins
 * fixes the start time, from which the countdown is worked out.
 */
#include "town/guild/StandInAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"

void StandInAdScreen::Update()
{
    const bool showing = service && service->Showing();
    eng::SceneObject* screen = notice.Get();
    if (!screen) return;
    if (showing && !showing_) {
        startedAt_ = GetEngine().Time();
        // Over everything else on the screen, as a video would be.
        Object().SetAsLastSibling();
    }
    showing_ = showing;
    screen->SetActive(showing);
    if (!showing) return;
    const double left = service->Configure().viewSeconds -
                        (GetEngine().Time() - startedAt_);
    // Rounds up and stops at 1: 1.8 s left reads 2. The tiny subtraction keeps a rounding error
    // just above 3 from reading 4.
    const int seconds = std::max(1, static_cast<int>(std::ceil(left - 1e-9)));
    if (eng::Label* l = countdown.Get()) l->text = "あと" + std::to_string(seconds) + "秒で報酬を受け取れます";
}
