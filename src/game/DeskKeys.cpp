#include "game/DeskKeys.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Ui.h"
#include "ui/UiKit.h"

namespace {

constexpr double kNoticeSeconds = 3.0;

// Counts the notices shown in the box, so that only the newest one's timer hides it.
struct NoticeCount final : eng::Component {
    int shown = 0;
};

// "Quit the game?" with the answer to quit as the default, so Esc then Enter ends
// the game and Esc twice leaves it running.
void AskToQuit(eng::Scene& scene)
{
    if (eng::SceneObject* open = scene.Canvas().FindChild("QuitDialog")) {
        open->SetAsLastSibling();
        open->SetActive(true);
        return;
    }
    auto& dialog = scene.Canvas().AddChild("QuitDialog");
    dialog.Stretch();
    dialog.Add<eng::Image>().color = ui::kDim;  // the title waits behind
    auto& card = ui::Centre(dialog.AddChild("QuitCard"), {820, 440});
    ui::Frame(card, ui::kPanel, 36, ui::kEdge, 4);
    ui::Text(ui::At(card.AddChild("QuitText"), {40, 60}, {740, 120}), "ゲームを終了しますか？", 52, ui::kInk,
             eng::Align::Center, true);
    eng::ObjectRef self(&dialog);
    eng::Engine& engine = scene.GetEngine();
    auto& stay = ui::MakeButton(card, "", eng::Op("CloseQuitDialog"), "続ける",
                                [self] { ui::Show(self, false); }, ui::ButtonStyle::Quiet);
    ui::At(stay, {60, 270}, {320, 120});
    auto& quit = ui::MakeButton(card, "", eng::Op("QuitGame"), "終了する", [&engine] { engine.RequestQuit(); });
    ui::At(quit, {440, 270}, {320, 120});
}

void ToggleMute(eng::Engine& engine)
{
    eng::Platform* platform = engine.GetPlatform();
    if (!platform) return;
    eng::Audio& audio = platform->GetAudio();
    audio.SetMuted(!audio.Muted());
    // Muted is read again after the switch, so the message names the new state.
    ShowDeskNotice(engine.ActiveScene(), audio.Muted() ? "消音しました（M で戻ります）" : "音を戻しました");
}

void TakeScreenshot(eng::Engine& engine)
{
    eng::Platform* platform = engine.GetPlatform();
    if (!platform) return;
    std::string path, error;
    if (platform->SaveScreenshotForPlayer(engine.ActiveScene(), path, error))
        ShowDeskNotice(engine.ActiveScene(), "スクリーンショットを保存しました\n" + path);
    else
        ShowDeskNotice(engine.ActiveScene(), "スクリーンショットを保存できませんでした\n" + error);
}

}  // namespace

void ShowDeskNotice(eng::Scene& scene, const std::string& text)
{
    eng::SceneObject* notice = scene.Canvas().FindChild("DeskNotice");
    if (!notice) {
        notice = &scene.Canvas().AddChild("DeskNotice");
        notice->Place({0, -760}, {1000, 150});
        notice->Add<NoticeCount>();
        auto& frame = ui::Frame(*notice, eng::Color::Rgb255(26, 19, 15, 230), 24, ui::kEdge, 3);
        // The box lies over the scene while it is up, so it must let taps through to what is under
        // it.
        frame.blocksPointer = false;
        ui::TextChild(*notice, "Text", "", 34).lineSpacing = 1.2f;
        notice->FindChild("Text")->Stretch(30, 10, 30, 10);
    }
    notice->FindChild("Text")->Get<eng::Label>()->text = text;
    notice->SetAsLastSibling();
    notice->SetActive(true);
    eng::ObjectRef ref(notice);
    // A newer notice keeps the box up for its own full time.
    const int mine = ++notice->Get<NoticeCount>()->shown;
    // With notices at 0 s and 2 s, the first timer fires at 3 s, finds shown at 2 against its own
    // 1 and does nothing; the second fires at 5 s and hides the box.
    notice->Invoke([ref, mine] {
        if (eng::SceneObject* n = ref.Get(); n && n->Get<NoticeCount>()->shown == mine) n->SetActive(false);
    }, kNoticeSeconds, "hiding the desk notice");
}

void AttachDeskKeys(eng::Engine& engine, int titleScene)
{
    engine.SetKeyHandler([&engine, titleScene](eng::Key key) {
        if (!engine.HasScene()) return;
        eng::Scene& scene = engine.ActiveScene();
        switch (key) {
        case eng::Key::Back:
            // In other scenes this key does nothing here, so only the title can raise the quit
            // question.
            if (scene.Index() == titleScene) AskToQuit(scene);
            break;
        case eng::Key::Mute: ToggleMute(engine); break;
        case eng::Key::Screenshot: TakeScreenshot(engine); break;
        case eng::Key::Confirm: break;
        }
    });
}
