#include "ui/DeviceSettings.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Ui.h"
#include "ui/UiKit.h"

namespace {

bool VibrationOn(eng::Engine& engine) { return engine.Prefs().GetInt(kVibrationKey, 1) != 0; }

const char* SwitchCaption(bool on) { return on ? "振動：オン" : "振動：オフ"; }

}  // namespace

void Buzz(eng::Engine& engine, int milliseconds)
{
    eng::Platform* platform = engine.GetPlatform();
    if (platform && platform->CanVibrate() && VibrationOn(engine)) platform->Vibrate(milliseconds);
}

void AddDeviceSettingRows(eng::Scene& scene)
{
    eng::Engine& engine = scene.GetEngine();
    eng::Platform* platform = engine.GetPlatform();
    if (!platform) return;
    const bool vibrates = platform->CanVibrate();
    const std::string storage = platform->StorageNote();
    if (!vibrates && storage.empty()) return;
    eng::SceneObject* card = scene.Canvas().FindChild("Setting");
    card = card ? card->FindChild("Settings") : nullptr;
    card = card ? card->FindChild("SettingsCard") : nullptr;
    if (!card || card->FindChild("DeviceRows")) return;
    // Below what the card holds (the volumes, and on the title the save's rows): it
    // grows by the rows' height, its close button moves down.
    constexpr float kWidth = 880, kRows = 200;
    const float height = card->GetLayout().size.y;
    const float top = height - 150;
    ui::Centre(*card, {kWidth, height + kRows});
    if (eng::SceneObject* close = card->FindChild(eng::Op("CallSetting", 0)))
        ui::At(*close, {290, top + kRows}, {300, 110});
    auto& rows = ui::At(card->AddChild("DeviceRows"), {0, top}, {kWidth, kRows});
    if (vibrates) {
        auto& button = ui::MakeButton(rows, "", eng::Op("SwitchVibration"), SwitchCaption(VibrationOn(engine)), {},
                                      ui::ButtonStyle::Quiet, 40);
        eng::ObjectRef self(&button);
        button.Get<eng::Button>()->onClick = [&engine, self] {
            const bool on = !VibrationOn(engine);
            engine.Prefs().SetInt(kVibrationKey, on ? 1 : 0);
            engine.Prefs().Flush();
            if (eng::SceneObject* b = self.Get())
                if (eng::SceneObject* t = b->FindChild("Caption"))
                    if (auto* l = t->Get<eng::Label>()) l->text = SwitchCaption(on);
            if (on) Buzz(engine, 30);
        };
        ui::At(button, {250, 10}, {380, 90});
    }
    if (!storage.empty()) {
        auto& line = ui::At(rows.AddChild("StorageNote"), {40, 110}, {kWidth - 80, 80});
        ui::Text(line, storage, 28, ui::kMuted, eng::Align::Center);
    }
}
