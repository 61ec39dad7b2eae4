#include "audio/SettingsPanel.h"

#include <cmath>
#include <string>

#include "audio/BGM.h"
#include "audio/SE.h"
#include "audio/Setting.h"
#include "engine/Engine.h"
#include "engine/SaveTransfer.h"
#include "engine/Scene.h"
#include "title/SaveImport.h"
#include "ui/UiKit.h"

namespace {

// Shows a slider's value as a percentage beside it.
class VolumeReadout : public eng::Component {
public:
    explicit VolumeReadout(eng::Ref<eng::Slider> slider) : slider_(slider) {}
    void Update() override
    {
        auto* label = Object().Get<eng::Label>();
        if (!label || !slider_) return;
        // Rounded, not cut: 0.756 shows as 76%, where a plain cast would give 75%.
        label->text = std::to_string(static_cast<int>(std::lround(slider_->value * 100))) + "%";
    }

private:
    eng::Ref<eng::Slider> slider_;
};

// One row of the panel: a caption, the slider and its readout.
eng::Slider& VolumeRow(eng::SceneObject& card, const char* name, const char* op, const char* caption, float top,
                       std::function<void()> onChange)
{
    auto& captionObj = ui::At(card.AddChild(std::string(name) + "Caption"), {60, top}, {700, 60});
    ui::Text(captionObj, caption, 44, ui::kInk, eng::Align::Left, true);

    auto& sliderObj = ui::At(card.AddChild(name), {60, top + 80}, {560, 72});
    auto& slider = sliderObj.Add<eng::Slider>();
    slider.op = op;
    slider.minValue = 0;
    slider.maxValue = 1;
    // The new value is dropped because Setting reads it from the slider itself.
    slider.onChange = [fn = std::move(onChange)](float) { fn(); };

    auto& readout = ui::At(card.AddChild(std::string(name) + "Value"), {650, top + 80}, {150, 72});
    ui::Text(readout, "", 42, ui::kGold, eng::Align::Right, true);
    // The readout polls the slider on every update, so it also follows values set without
    // notifying, which never reach onChange.
    readout.Add<VolumeReadout>(eng::Ref<eng::Slider>(&slider));
    return slider;
}

}  // namespace

Setting& AddSoundAndSettings(eng::Scene& scene)
{
    const eng::PrefStore& prefs = scene.GetEngine().Prefs();
    auto& seObj = scene.Canvas().AddChild("SE");
    auto& se = seObj.Add<SE>();
    // Without a stored key the players start from the first-install volumes, effects at 1.0 and
    // music at 0.5.
    se.volume = prefs.HasKey("SE") ? prefs.GetFloat("SE") : Setting::kFirstSE;
    auto& bgmObj = scene.Canvas().AddChild("BGM");
    auto& bgm = bgmObj.Add<BGM>();
    bgm.volume = prefs.HasKey("BGM") ? prefs.GetFloat("BGM") : Setting::kFirstBGM;

    auto& holder = scene.Canvas().AddChild("Setting");
    holder.Stretch();
    auto& setting = holder.Add<Setting>();
    // Setting reaches the players only through these references, and its Start pushes the stored
    // volumes through them, so they are filled in while the scene is being built.
    setting.SE = seObj;
    setting.BGM = bgmObj;
    BuildSettingsPanel(holder, setting);
    return setting;
}

eng::SceneObject& BuildSettingsPanel(eng::SceneObject& parent, Setting& setting)
{
    auto& panel = parent.AddChild("Settings");
    panel.Stretch();
    auto& dim = panel.Add<eng::Image>();
    dim.color = ui::kDim;  // taps stop here: the screen behind waits

    auto& card = ui::Centre(panel.AddChild("SettingsCard"), {880, 760});
    ui::Frame(card, ui::kPanel, 36, ui::kEdge, 4);
    ui::At(card.AddChild("SettingsTitle"), {0, 36}, {880, 80});
    ui::Text(*card.FindChild("SettingsTitle"), "設定", 60, ui::kGold, eng::Align::Center, true);

    eng::Ref<Setting> self(&setting);
    setting.SESlider = &VolumeRow(card, "SESlider", "SliderSE()", "効果音", 150, [self] {
        if (self) self->SliderSE();
    });
    setting.BGMSlider = &VolumeRow(card, "BGMSlider", "SliderBGM()", "BGM", 340, [self] {
        if (self) self->SliderBGM();
    });

    auto& note = ui::At(card.AddChild("SettingsNote"), {60, 530}, {760, 50});
    ui::Text(note, "音量は変えるとすぐに保存されます", 32, ui::kMuted, eng::Align::Center);

    auto& close = ui::MakeButton(card, "", eng::Op("CallSetting", 0), "閉じる", [self] {
        if (self) self->CallSetting(0);
    });
    ui::At(close, {290, 610}, {300, 110});

    setting.Settings = panel;
    panel.SetActive(false);
    return panel;
}

eng::SceneObject& AddSettingButton(eng::SceneObject& parent, eng::Vec2 at, eng::Vec2 size)
{
    eng::Scene& scene = parent.GetScene();
    // Setting is looked up at the tap, not here, so the button may be made before the panel
    // exists. The scene is held by plain reference and must outlive the button.
    auto& button = ui::MakeButton(parent, "", eng::Op("CallSetting", 1), "🔊 設定", [&scene] {
        if (auto* setting = scene.Find<Setting>()) setting->CallSetting(1);
    }, ui::ButtonStyle::Quiet, 40);
    ui::At(button, at, size);
    return button;
}

void AddSaveTransferRow(eng::Scene& scene)
{
    // Walks down by name from the canvas; a missing step leaves card null and the row is not
    // added.
    eng::SceneObject* card = scene.Canvas().FindChild("Setting");
    card = card ? card->FindChild("Settings") : nullptr;
    card = card ? card->FindChild("SettingsCard") : nullptr;
    // The caption doubles as the mark that the row is already there, so a second call changes
    // nothing.
    if (!card || card->FindChild("SaveTransferCaption")) return;
    // The card grows by 280, from 760 to 1040, and the close button moves down by the same 280,
    // from 610 to 890. The new row fills the gap: caption at 600, buttons from 670 to 770, message
    // from 776 to 876.
    ui::Centre(*card, {880, 1040});
    if (eng::SceneObject* close = card->FindChild(eng::Op("CallSetting", 0))) ui::At(*close, {290, 890}, {300, 110});

    auto& caption = ui::At(card->AddChild("SaveTransferCaption"), {60, 600}, {760, 56});
    ui::Text(caption, "セーブデータ（別の端末へ移す）", 40, ui::kInk, eng::Align::Left, true);
    auto& message = ui::At(card->AddChild("SaveTransferMessage"), {40, 776}, {800, 100});
    eng::Label& said = ui::Text(message, "", 28, ui::kMuted, eng::Align::Center);
    eng::Ref<eng::Label> told(&said);

    eng::Engine& engine = scene.GetEngine();
    struct Way {
        const char* op;
        const char* caption;
        bool (*move)(eng::Engine&, std::string&);
        float x;
    };
    for (const Way& w : {Way{"ExportSave", "書き出す", eng::ExportSave, 60}, Way{"ImportSave", "読み込む", title::ImportSave, 450}}) {
        // The function pointer is copied into the callback because w lives only as long as the
        // loop. The two buttons span 60 to 430 and 450 to 820, which leaves 60 at either edge of
        // the 880-wide card.
        auto& button = ui::MakeButton(*card, "", eng::Op(w.op), w.caption, [&engine, told, move = w.move] {
            std::string said;
            move(engine, said);
            // The text is shown whether the move succeeded or not, and the label is checked only
            // after the move has run.
            if (told) told->text = said;
        }, ui::ButtonStyle::Quiet, 40);
        ui::At(button, {w.x, 670}, {370, 100});
    }
}
