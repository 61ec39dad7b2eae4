#include "game/Scenes.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "audio/SettingsPanel.h"
#include "debug/DebugTool.h"
#include "game/DeskKeys.h"
#include "title/TitleScene.h"
#include "mine/MineScene.h"
#include "town/TownScene.h"
#include "ui/SaveIndicator.h"

namespace {

// Every scene starts with its camera; the town moves it between the facilities.
void AddCamera(eng::Scene& scene)
{
    auto& cam = scene.World().AddChild("MainCamera");
    cam.Add<eng::Camera>();
}

// Tells the player once, on screen, when the save file had to be set aside;
// `shown` belongs to the engine the scenes were registered with.
void AddSaveNotice(eng::Scene& scene, bool& shown)
{
    eng::PrefStore& prefs = scene.GetEngine().Prefs();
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
    auto& okButton = ok.Add<eng::Button>().Bind("CloseSaveNotice()", [&box] { box.SetActive(false); });
    okButton.closesPanel = okButton.isDefault = true;
    auto& okText = ok.AddChild("Text").Stretch();
    auto& okLabel = okText.Add<eng::Label>();
    okLabel.text = "OK";
    okLabel.align = eng::Align::Center;
}

// Tells the player, for a few seconds, that something went wrong inside the game (the
// log has the details), instead of leaving a tap that silently did nothing.
void ShowFailureNotice(eng::Scene& scene)
{
    eng::SceneObject* notice = scene.Canvas().FindChild("FailureNotice");
    if (!notice) {
        notice = &scene.Canvas().AddChild("FailureNotice");
        notice->Place({0, 760}, {1000, 150});
        auto& frame = notice->Add<eng::RoundRect>();
        frame.fill = eng::Color::Rgb255(90, 24, 20, 235);
        frame.border = eng::Color::Rgb255(240, 190, 80);
        frame.borderWidth = 3;
        frame.blocksPointer = false;
        auto& text = notice->AddChild("Text").Stretch(30, 10, 30, 10).Add<eng::Label>();
        text.text = "問題が起きたため、操作を最後まで行えませんでした。";
        text.fontSize = 34;
        text.align = eng::Align::Center;
    }
    notice->SetAsLastSibling();
    notice->SetActive(true);
    eng::ObjectRef ref(notice);
    notice->Invoke([ref] {
        if (auto* n = ref.Get()) n->SetActive(false);
    }, 5.0, "hiding the failure notice");
}

void Wrap(eng::Engine& engine, int index, const char* name, void (*build)(eng::Scene&),
          const std::shared_ptr<bool>& saveNoticeShown)
{
    engine.RegisterScene(index, name, [build, saveNoticeShown](eng::Scene& scene) {
        AddCamera(scene);
        // Every scene plays its music and effects and holds the volume panel, so a
        // volume set in one scene holds in all.
        AddSoundAndSettings(scene);
        build(scene);
        AddSaveNotice(scene, *saveNoticeShown);
        AddSaveIndicator(scene);
    });
}

// The testers' panel is the debug folder's; the title and the town are given it
// (it shows only under --debug).
void AttachDebugPanel(eng::SceneObject& parent, UserData& user, eng::Vec2 at) { AddDebugPanel(parent, user, at); }

void BuildTitle(eng::Scene& scene) { BuildTitleScene(scene, AttachDebugPanel); }
void BuildTown(eng::Scene& scene) { BuildTownScene(scene, AttachDebugPanel); }
void BuildMine(eng::Scene& scene) { BuildMineScene(scene); }

}  // namespace

void RegisterGameScenes(eng::Engine& engine)
{
    engine.SetFailureHandler([&engine](const std::string&) {
        if (engine.HasScene()) ShowFailureNotice(engine.ActiveScene());
    });
    AttachDeskKeys(engine, 0);
    // The save notice is shown in whichever scene comes first, and then no more.
    auto saveNoticeShown = std::make_shared<bool>(false);
    Wrap(engine, 0, "Awake", BuildTitle, saveNoticeShown);
    Wrap(engine, 1, "Main", BuildTown, saveNoticeShown);
    Wrap(engine, 2, "Dig", BuildMine, saveNoticeShown);
}
