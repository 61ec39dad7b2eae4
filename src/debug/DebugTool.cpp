/*
 * Debug mode adds a small panel whose buttons rewrite the player record and store it straight
 * away. AddDebugPanel builds the frame and title, gives the tool its record, then makes one button
 * per row; a click runs that row's function on the tool. The button methods check the record and
 * log an error when it is absent. The bulk helpers below them dereference it unchecked, so they
 * rely on that check having been made first.
 */
#include "debug/DebugTool.h"

#include "data/DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/UserData.h"
#include "ui/UiKit.h"

namespace {
constexpr int kDebugItemCount = 10;
constexpr int kDebugGold = 10000;
}  // namespace

void DebugTool::Start() { DicSetUp(); }

void DebugTool::DebugButton1()
{
    UserData* record = userData.Get();
    if (!record) return eng::log::Error("DebugTool: no player record in this scene");
    record->a_DigCount = 0;
    record->AchievementSave();
}

void DebugTool::DebugButton2(int)
{
    UserData* record = userData.Get();
    if (!record) return eng::log::Error("DebugTool: no player record in this scene");
    AllItemN(kDebugItemCount);
    AllArtifact();
    // Item 0 is the gold. This must follow AllItemN, which has just set that key to 10 with the
    // rest, and it needs the second save.
    record->u_item.Set(0, kDebugGold);
    record->ItemSave();
}

void DebugTool::DebugButton3()
{
    UserData* record = userData.Get();
    if (!record) return eng::log::Error("DebugTool: no player record in this scene");
    // Clearing first matters for keys above kLastArtifact: they end at 0 here, whereas AllArtifact
    // would set them to 1.
    ArtifactReset();
    for (int n = 0; n <= kLastArtifact; ++n) record->u_artifact.Set(n, 1);
    record->ArtifactSave();
}

void DebugTool::AllItemN(int count)
{
    UserData& record = *userData;
    for (int id : record.u_item.Keys()) record.u_item.Set(id, count);
    record.ItemSave();
}

void DebugTool::AllArtifact()
{
    UserData& record = *userData;
    for (int n : record.u_artifact.Keys()) record.u_artifact.Set(n, 1);
    record.ArtifactSave();
}

void DebugTool::ArtifactReset()
{
    UserData& record = *userData;
    for (int n : record.u_artifact.Keys()) record.u_artifact.Set(n, 0);
    record.ArtifactSave();
}

eng::SceneObject* AddDebugPanel(eng::SceneObject& parent, UserData& userData, eng::Vec2 at)
{
    if (!parent.GetScene().GetEngine().DebugMode()) return nullptr;
    auto& panel = ui::At(parent.AddChild("DebugTool"), at, {330, 430});
    ui::Frame(panel, eng::Color::Rgb255(20, 40, 60, 225), 20, eng::Color::Rgb255(120, 200, 255), 3);
    auto& tool = panel.Add<DebugTool>();
    tool.userData = &userData;
    ui::Text(ui::At(panel.AddChild("DebugTitle"), {0, 14}, {330, 50}), "DEBUG", 34,
             eng::Color::Rgb255(150, 220, 255), eng::Align::Center, true);

    // The click handlers keep this Ref and test it, so a click does nothing once the tool is gone.
    eng::Ref<DebugTool> self(&tool);
    struct Row {
        std::string op;
        const char* caption;
        std::function<void(DebugTool&)> run;
    };
    const Row rows[] = {
        {eng::Op("DebugButton1"), "採掘数リセット", [](DebugTool& t) { t.DebugButton1(); }},
        {eng::Op("DebugButton2", 0), "アイテム・遺物付与", [](DebugTool& t) { t.DebugButton2(0); }},
        {eng::Op("DebugButton3"), "遺物を全取得", [](DebugTool& t) { t.DebugButton3(); }},
    };
    // Buttons 100 high at a step of 112 leave gaps of 12: tops at 80, 192 and 304, the last ending
    // at 404 inside the panel's 430.
    float top = 80;
    for (const Row& row : rows) {
        // run is copied into the handler because rows is local and ends with this function.
        auto& button = ui::MakeButton(panel, "", row.op, row.caption, [self, run = row.run] {
            if (self) run(*self);
        }, ui::ButtonStyle::Quiet, 32);
        ui::At(button, {20, top}, {290, 100});
        top += 112;
    }
    return &panel;
}
