#include "title/TitlePanels.h"

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "title/AwakeController.h"
#include "title/DocPanel.h"
#include "title/TitleContent.h"
#include "title/TitleWidgets.h"
#include "ui/UiKit.h"

namespace title {

namespace {

constexpr eng::Color kCardFill = eng::Color::Rgb255(44, 33, 26);

// A button action that reaches the controller only while it is there.
std::function<void()> On(AwakeController& title, std::function<void(AwakeController&)> op)
{
    // The lambda holds a Ref instead of the plain reference, because the button may outlive the
    // controller; a press after that does nothing.
    return [self = eng::Ref<AwakeController>(&title), op = std::move(op)] {
        if (self) op(*self);
    };
}

}  // namespace

void BuildPlayDataPanel(eng::SceneObject& canvas, AwakeController& title)
{
    auto& panel = canvas.AddChild("PlayDataPanel");
    panel.Stretch();
    panel.Add<eng::Image>().color = ui::kDim;

    auto& card = ui::Centre(panel.AddChild("Card"), {940, 1300});
    ui::Frame(card, kCardFill, 40, ui::kEdge, 4);
    auto& heading = ui::At(card.AddChild("Heading"), {0, 40}, {940, 80});
    ui::Text(heading, "プレイ記録", 58, ui::kGold, eng::Align::Center, true).shadow = true;

    // Rows are 96 high at a step of 110, leaving gaps of 14. The last, row 8, spans 1030 to 1126,
    // so a tenth would run into the close button at 1160.
    for (int row = 0; row < 9; ++row) {
        auto& line = ui::At(card.AddChild("Row[" + std::to_string(row) + "]"), {40, 150.f + row * 110}, {860, 96});
        ui::Frame(line, row % 2 ? ui::kPanelDeep : ui::kCard, 18, eng::Color::Rgb255(0, 0, 0, 0), 0);
        auto& text = line.AddChild("PlayDataTexts[" + std::to_string(row) + "]");
        text.Stretch(30, 0, 30, 0);
        // The label itself is stored, and its index is the row from the top, so whatever writes
        // the texts must keep to this order.
        title.PlayDataTexts[static_cast<std::size_t>(row)] = &ui::Text(text, "", 38, ui::kInk);
    }

    auto& close = ui::MakeButton(card, "", eng::Op("ClosePlayData"), "閉じる", On(title, [](AwakeController& t) {
        t.ClosePlayData();
    }));
    ui::At(close, {310, 1160}, {320, 110});

    title.PlayDataPanel = panel;
    panel.SetActive(false);
}

void BuildGuidePanels(eng::SceneObject& canvas, AwakeController& title)
{
    // The mines, the tools and the blocks are written from the controller's tables
    // once they are built; the privacy note and the credits need no tables.
    title.MapDataPanel = BuildDocPanel(canvas, "MapDataPanel", "鉱山案内", eng::Op("CloseMapData"),
                                       On(title, [](AwakeController& t) { t.CloseMapData(); }));
    title.BlackSmithDataPanel = BuildDocPanel(canvas, "BlackSmithDataPanel", "道具案内", eng::Op("CloseBlackSmithData"),
                                              On(title, [](AwakeController& t) { t.CloseBlackSmithData(); }));
    title.BlockDataPanel = BuildDocPanel(canvas, "BlockDataPanel", "ブロック図鑑", eng::Op("CloseBlockData"),
                                         On(title, [](AwakeController& t) { t.CloseBlockData(); }));

    // The save path is passed on only when the store is persistent; otherwise PrivacyNote gets an
    // empty path.
    const eng::PrefStore& prefs = canvas.GetScene().GetEngine().Prefs();
    auto& pp = BuildDocPanel(canvas, "PPPanel", "プライバシー", eng::Op("ClosePP"),
                             On(title, [](AwakeController& t) { t.ClosePP(); }));
    FillDoc(pp, PrivacyNote(prefs.Persistent() ? prefs.Path() : std::string{}));
    title.PPPanel = pp;

    // One method serves both ways: false closes the credits here, and the menu's button passes
    // true to open them.
    auto& credit = BuildDocPanel(canvas, "Credit", "クレジット", eng::Op("CallCredit", false),
                                 On(title, [](AwakeController& t) { t.CallCredit(false); }));
    FillDoc(credit, Credits());
    title.Credit = credit;
}

void BuildRecordPanels(eng::SceneObject& canvas, AwakeController& title)
{
    auto& panel = canvas.AddChild("RecordsPanel");
    panel.Stretch();
    panel.Add<eng::Image>().color = ui::kDim;
    auto& card = ui::Centre(panel.AddChild("Card"), {900, 1120});
    ui::Frame(card, kCardFill, 40, ui::kEdge, 4);
    ui::Text(ui::At(card.AddChild("Heading"), {0, 40}, {900, 80}), "記録の書庫", 58, ui::kGold, eng::Align::Center, true)
        .shadow = true;
    ui::Text(ui::At(card.AddChild("Note"), {60, 130}, {780, 90}), "集めた遺物の数に応じて、地底の記録が読めるようになります。", 32,
             ui::kMuted, eng::Align::Center);

    for (int n = 0; n < 4; ++n) {
        const RecordInfo info = RecordTitle(n);
        auto& button = ui::MakeButton(card, "", eng::Op("OpenRecord", n), info.title,
                                      On(title, [n](AwakeController& t) { t.OpenRecord(n); }), ui::ButtonStyle::Main, 46);
        ui::At(button, {90, 240.f + n * 175}, {720, 150});
        button.Get<eng::Button>()->interactable = false;

        auto& guard = button.AddChild("DataButtonGuards[" + std::to_string(n) + "]");
        guard.Stretch();
        ui::Frame(guard, eng::Color::Rgb255(30, 24, 20), 28, ui::kEdge, 2);
        ui::TextChild(guard, "Lock", "🔒 遺物を" + std::to_string(info.artifactsNeeded) + "個集めると読めます", 36,
                      ui::kMuted);
        button.Add<CoveredButton>().cover = guard;
        title.DataButtonGuards[static_cast<std::size_t>(n)] = guard;

        auto& record = BuildDocPanel(canvas, "RecordPanel[" + std::to_string(n) + "]", info.title,
                                     eng::Op("CloseRecord", n), On(title, [n](AwakeController& t) { t.CloseRecord(n); }));
        title.RecordPanels[static_cast<std::size_t>(n)] = record;
    }

    auto& close = ui::MakeButton(card, "", eng::Op("CloseRecords"), "閉じる",
                                 On(title, [](AwakeController& t) { t.CloseRecords(); }));
    ui::At(close, {290, 970}, {320, 110});

    title.RecordsPanel = panel;
    panel.SetActive(false);
}

}  // namespace title
