#include "game/Scenes.h"

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "audio/SettingsPanel.h"
#include "title/TitleScene.h"
#include "mine/MineScene.h"
#include "town/TownScene.h"

namespace {

// Every scene starts with its camera; the town moves it between the facilities.
void AddCamera(eng::Scene& scene)
{
    auto& cam = scene.World().AddChild("MainCamera");
    cam.Add<eng::Camera>();
}

// Tells the player once, on screen, when the save file had to be set aside.
void AddSaveNotice(eng::Scene& scene)
{
    eng::PrefStore& prefs = scene.GetEngine().Prefs();
    static bool shown = false;
    if (prefs.Notice().empty() || shown) return;
    shown = true;
    auto& box = scene.Canvas().AddChild("SaveNotice");
    box.Place({0, -560}, {960, 360});
    box.Add<eng::RoundRect>().fill = eng::Color::Rgb255(60, 20, 16, 240);
    auto& text = box.AddChild("Text").Stretch(40, 30, 40, 110);
    auto& label = text.Add<eng::Label>();
    label.text = prefs.Notice();
    label.fontSize = 34;
    auto& ok = box.AddChild("CloseSaveNotice");
    ok.GetLayout().anchorMin = ok.GetLayout().anchorMax = {0.5f, 1.f};
    ok.Place({0, -70}, {260, 90});
    ok.GetLayout().anchorMin = ok.GetLayout().anchorMax = {0.5f, 1.f};
    ok.Add<eng::RoundRect>().fill = eng::Color::Rgb255(200, 150, 70);
    ok.Add<eng::Button>().Bind("CloseSaveNotice()", [&box] { box.SetActive(false); });
    auto& okText = ok.AddChild("Text").Stretch();
    auto& okLabel = okText.Add<eng::Label>();
    okLabel.text = "OK";
    okLabel.align = eng::Align::Center;
}

void Wrap(eng::Engine& engine, int index, const char* name, void (*build)(eng::Scene&))
{
    engine.RegisterScene(index, name, [build](eng::Scene& scene) {
        AddCamera(scene);
        // Every scene plays its music and effects and holds the volume panel, so a
        // volume set in one scene holds in all.
        AddSoundAndSettings(scene);
        build(scene);
        AddSaveNotice(scene);
    });
}

void BuildTitle(eng::Scene& scene) { BuildTitleScene(scene); }
void BuildTown(eng::Scene& scene) { BuildTownScene(scene); }
void BuildMine(eng::Scene& scene) { BuildMineScene(scene); }

}  // namespace

void RegisterGameScenes(eng::Engine& engine)
{
    Wrap(engine, 0, "Awake", BuildTitle);
    Wrap(engine, 1, "Main", BuildTown);
    Wrap(engine, 2, "Dig", BuildMine);
}
