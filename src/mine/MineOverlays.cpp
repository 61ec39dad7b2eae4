// What lies over the mine's screen: the pickaxe card, the scroll list with its
// card and read button, the tutorial, the result panel and the banner, each
// hidden until it is asked for.
#include <string>

#include "engine/Ui.h"
#include "mine/DigController.h"
#include "mine/MineSceneParts.h"
#include "ui/BoxList.h"
#include "ui/GridLayout.h"
#include "ui/PictureNames.h"
#include "ui/SystemMassage.h"
#include "ui/UiKit.h"

namespace mine_screen {

namespace {

// The mine's lists are narrower: smaller cells, closer together, no border.
const ui::BoxGrid kMineGrid{{160, 190}, {12, 14}, 16, false};


// A screen-wide shade that keeps taps from what lies beneath.
eng::SceneObject& Shade(eng::SceneObject& parent, const std::string& name)
{
    auto& shade = parent.AddChild(name).Stretch();
    // The frame's blocksPointer is left alone here, unlike on the decorative panes below, because
    // catching taps is this frame's purpose.
    ui::Frame(shade, ui::kDim, 0, eng::kClear, 0);
    return shade;
}

// A card over a shade, framed in gold, with its title across the top: the
// tutorial's and the result's.
struct ModalCard {
    // Both references point at objects owned by the scene tree, so the struct can be returned by
    // value and its addresses stored in the controller.
    eng::SceneObject& shade;
    eng::SceneObject& card;
};
// The card is a child of the shade, so switching the shade on or off takes the card with it. The
// shade is returned active; the caller hides it once the contents are built.
ModalCard Modal(eng::SceneObject& ui, const std::string& name, const std::string& cardName, eng::Vec2 size,
                const std::string& title, eng::Rect titleAt, float titleSize)
{
    auto& shade = Shade(ui, name);
    auto& card = ui::Centre(shade.AddChild(cardName), size);
    ui::Frame(card, ui::kPanel, 32, ui::kGold, 4);
    // titleAt is measured from the card's corner, not the screen's: x and y place the heading, w
    // and h size it.
    auto& heading = ui::At(card.AddChild("Title"), {titleAt.x, titleAt.y}, {titleAt.w, titleAt.h});
    ui::Text(heading, title, titleSize, ui::kGold, eng::Align::Center, true);
    return {shade, card};
}

// A caption and a value side by side, for the pickaxe card.
eng::Label& CardValue(eng::SceneObject& card, const std::string& name, const std::string& caption, eng::Vec2 at)
{
    // The caption takes 140 and the value the next 230, so a pair is 370 wide. In the pickaxe card
    // the left pair runs from 60 to 430 and the right one from 460 to 830, inside the width of
    // 880.
    auto& cap = ui::At(card.AddChild(name + "Caption"), at, {140, 70});
    ui::Text(cap, caption, 36, ui::kMuted);
    auto& value = ui::At(card.AddChild(name), {at.x + 140, at.y}, {230, 70});
    return ui::Text(value, "", 46, ui::kInk, eng::Align::Left, true);
}

}  // namespace

void BuildPickaxeCard(eng::SceneObject& ui, DigController& dig)
{
    eng::Scene& scene = ui.GetScene();
    auto& card = ui::Centre(ui.AddChild("PicaxeInfo"), {880, 600}, {0, 120});
    ui::Frame(card, ui::kCard, 30, ui::kGold, 4);
    dig.PicaxeInfo = &card;

    auto& iconBack = ui::At(card.AddChild("IconBack"), {40, 40}, {200, 200});
    ui::Frame(iconBack, ui::kPanelDeep, 24, eng::kClear, 0).blocksPointer = false;
    dig.IconParent = &ui::At(card.AddChild("IconParent"), {50, 50}, {180, 180});
    auto& name = ui::At(card.AddChild("InfoName"), {270, 50}, {570, 80});
    dig.InfoName = &ui::Text(name, "", 54, ui::kInk, eng::Align::Left, true);
    auto& note = ui::At(card.AddChild("InfoNote"), {270, 136}, {570, 90});
    ui::Text(note, "道具そのものの値です。\nレベルとスクロールの分は含みません。", 28, ui::kMuted);

    dig.PIP = &CardValue(card, "PIP", "掘力", {60, 270});
    dig.PIN = &CardValue(card, "PIN", "消費", {460, 270});
    dig.PIQ = &CardValue(card, "PIQ", "品質", {60, 350});
    dig.PID = &CardValue(card, "PID", "耐久", {460, 350});

    auto& close = ui::MakeButton(card, "", eng::Op("ClosePicaxeInfo"), "閉じる",
                                 Tapped(scene, [&dig] { dig.ClosePicaxeInfo(); }), ui::ButtonStyle::Quiet, 40);
    ui::At(close, {290, 466}, {300, 100});
    card.SetActive(false);
}

// Here the shade and the box are siblings, not parent and child as in Modal, so they have to be
// shown and hidden separately.
void BuildScrollList(eng::SceneObject& ui, DigController& dig)
{
    eng::Scene& scene = ui.GetScene();
    // Added before the box because later siblings lie on top: the shade covers what was built
    // earlier but stays beneath the box.
    auto& guard = Shade(ui, "Guard");
    guard.SetActive(false);
    dig.Guard = &guard;

    auto& box = ui::Centre(ui.AddChild("ScrollBox"), {980, 1560}, {0, 20});
    ui::Frame(box, ui::kPanel, 32, ui::kGold, 4);
    dig.ScrollBox = &box;
    auto& title = ui::At(box.AddChild("Title"), {44, 34}, {600, 80});
    ui::Text(title, "スクロール", 56, ui::kInk, eng::Align::Left, true);
    auto& close = ui::MakeButton(box, "", eng::Op("CloseScroll"), "閉じる", Tapped(scene, [&dig] { dig.CloseScroll(); }),
                                 ui::ButtonStyle::Quiet, 40);
    ui::At(close, {730, 30}, {216, 90});

    auto& list = ui::BoxList(box, "BoxScrollParent", {30, 140, 920, 600}, kMineGrid);
    dig.BoxScrollParent = &list;
    // The note occupies 300 to 540, within the list's own span of 140 to 740, so it is meant for
    // an empty list. It is left active here and shows with the box unless it is switched off.
    auto& empty = ui::At(box.AddChild("ScrollEmptyNote"), {60, 300}, {860, 240});
    ui::Text(empty, "読めるスクロールを持っていません。\n町のスクロール工房で作れます。", 38, ui::kMuted, eng::Align::Center);
    dig.ScrollEmptyNote = &empty;

    auto& cardArea = ui::At(box.AddChild("ScrollInfoArea"), {30, 770}, {920, 560});
    ui::Frame(cardArea, ui::kPanelDeep, 26, eng::kClear, 0).blocksPointer = false;
    auto& hint = cardArea.AddChild("Hint").Stretch(40, 40, 40, 40);
    ui::Text(hint, "スクロールを選ぶと\n効果が表示されます", 38, ui::kMuted, eng::Align::Center);
    // Added after the hint and stretched over the same area, so a card placed in it lies above the
    // hint. Being a separate holder, it can be emptied while the hint stays.
    dig.ScrollInfoParent = &cardArea.AddChild("ScrollInfoParent").Stretch();

    // The callback is passed without Tapped, so this button does not add the tap sound that the
    // close button plays after its operation.
    auto& use = ui::MakeButton(box, "UseScrollButton", eng::Op("UseScroll"), "読む", [&dig] { dig.UseScroll(); },
                               ui::ButtonStyle::Main, 50);
    ui::At(use, {290, 1380}, {400, 130});
    // Hidden on its own as well as through the box, so opening the box does not bring the button
    // up; it has to be activated separately.
    use.SetActive(false);
    dig.UseScrollButton = &use;
    box.SetActive(false);
}

void BuildTutorial(eng::SceneObject& ui, DigController& dig)
{
    eng::Scene& scene = ui.GetScene();
    auto [panel, card] = Modal(ui, "TutorialPanel", "TutorialCard", {980, 1480}, "採掘のしかた", {50, 40, 860, 90}, 60);
    dig.TutorialPanel = &panel;

    auto& body = card.AddChild("Body").Stretch(54, 160, 54, 190);
    auto& text = ui::Text(body,
                          "・明るいブロックをタップすると、道具で叩けます。灰色のブロックはまだ叩けません。"
                          "すぐ隣のブロックを壊すと明るくなります。\n"
                          "・一回叩くごとに「消費」の分だけ「掘ポイント」が減ります。足りなくなると叩けません。\n"
                          "・ブロックは「掘力」の分だけ削れ、削り切ると壊れて、鉱石や金貨、ときには遺物が出ます。\n"
                          "・「品質」が高いほど物が見つかりやすく、金貨も多くなります。\n"
                          "・叩くと道具の「耐久」が減ることがあります。0になった道具は町で修理しましょう。\n"
                          "・レベルが上がると、掘ポイント・掘力・品質にボーナスが付きます。\n"
                          "・「スクロールを読む」で、掘ポイントの回復や掘力・品質の強化ができます。\n"
                          "・掘り終えたら「採掘終了」。見つけた物を町へ持ち帰れます。",
                          40, ui::kInk);
    text.valign = eng::VAlign::Top;
    text.lineSpacing = 1.3f;

    auto& start = ui::MakeButton(card, "", eng::Op("TutorialFalse"), "はじめる",
                                 Tapped(scene, [&dig] { dig.TutorialFalse(); }), ui::ButtonStyle::Main, 48);
    ui::At(start, {290, 1320}, {400, 120});
    start.Get<eng::Button>()->closesPanel = true;  // the help is only read, so Esc puts it away as well
    panel.SetActive(false);
}

void BuildResult(eng::SceneObject& ui, DigController& dig)
{
    eng::Scene& scene = ui.GetScene();
    // As in the tutorial, result is the shade, so the controller's Result shows or hides the card
    // too.
    auto [result, card] = Modal(ui, "Result", "ResultCard", {980, 1700}, "採掘結果", {40, 36, 900, 90}, 62);
    dig.Result = &result;

    auto& goldRow = ui::At(card.AddChild("GoldRow"), {40, 150}, {900, 120});
    ui::Frame(goldRow, ui::kPanelDeep, 24, eng::kClear, 0).blocksPointer = false;
    ui::Picture(ui::At(goldRow.AddChild("GoldIcon"), {24, 16}, {88, 88}), pic::kIconGold);
    auto& goldCaption = ui::At(goldRow.AddChild("GoldCaption"), {130, 0}, {330, 120});
    ui::Text(goldCaption, "獲得した金貨", 38, ui::kMuted);
    auto& gold = ui::At(goldRow.AddChild("GoldResult"), {460, 0}, {410, 120});
    // Right-aligned in a box ending at 870, so a longer amount grows leftwards and keeps 30 free
    // at the row's right edge.
    dig.GoldResult = &ui::Text(gold, "0", 68, ui::kGold, eng::Align::Right, true);

    auto& found = ui::At(card.AddChild("FoundCaption"), {44, 290}, {600, 60});
    ui::Text(found, "見つけた物", 38, ui::kMuted);
    // The card is stacked by fixed heights: the list spans 356 to 996, the detail area 1020 to
    // 1490 and the button 1530 to 1660 of 1700. Enlarging one part means moving those below it.
    dig.GetItemParent = &ui::BoxList(card, "GetItemParent", {40, 356, 900, 640}, kMineGrid);
    auto& empty = ui::At(card.AddChild("ResultEmptyNote"), {60, 560}, {860, 200});
    ui::Text(empty, DigController::kNothingFound, 40, ui::kMuted, eng::Align::Center);
    dig.ResultEmptyNote = &empty;

    auto& cardArea = ui::At(card.AddChild("ItemInfoArea"), {40, 1020}, {900, 470});
    ui::Frame(cardArea, ui::kPanelDeep, 26, eng::kClear, 0).blocksPointer = false;
    auto& hint = cardArea.AddChild("Hint").Stretch(40, 40, 40, 40);
    ui::Text(hint, "箱をタップすると\n詳しく見られます", 38, ui::kMuted, eng::Align::Center);
    dig.ItemInfoParent = &cardArea.AddChild("ItemInfoParent").Stretch();

    auto& back = ui::MakeButton(card, "", eng::Op("BackMain"), "町へ戻る", Tapped(scene, [&dig] { dig.BackMain(); }),
                                ui::ButtonStyle::Main, 50);
    ui::At(back, {290, 1530}, {400, 130});
    result.SetActive(false);
}

// The caller builds this after the other overlays, which places the banner above them as a later
// sibling.
void BuildBanner(eng::SceneObject& ui, DigController& dig)
{
    auto& banner = ui::At(ui.AddChild("Massage"), {40, 590}, {1000, 130});
    auto& back = ui::Frame(banner, eng::Color::Rgb255(18, 10, 8, 230), 30, eng::Color::Rgb255(120, 80, 50), 3);
    // Lets taps through to whatever lies beneath, so a message on show does not hold up play.
    back.blocksPointer = false;
    auto& writer = banner.Add<SystemMassage>();
    auto& text = ui::TextChild(banner, "Text", "", 46, eng::kWhite, eng::Align::Center, true);
    text.outlineWidth = 3;
    // The writer component needs its label linked before it can show text, while the controller
    // receives the banner object itself rather than the writer.
    writer.Text = &text;
    dig.Massage = &banner;
    banner.SetActive(false);
}

}  // namespace mine_screen
