// The blacksmith's screen, over his workshop in the strip. His words stay in the
// bubble on top, his face below it; the forge and the repair counter open as a
// panel in the lower half, and what opens over his words (the material chooser,
// the pickaxe card) sits in the band between.
//
//   the bubble (the town's)              y  372 -  544
//   the material chooser / the card      y  372 -  752
//   the forge or the repair panel        y  762 - 1692
//   the forge and repair buttons         y 1356 - 1496, under the panels
#include "town/blacksmith/BlacksmithScreen.h"

#include <string>

#include "data/DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "town/MainController.h"
#include "town/TownSceneParts.h"
#include "town/blacksmith/BlacksmithPart.h"
#include "ui/BoxList.h"
#include "ui/PickaxeBoxPrefab.h"
#include "ui/GridLayout.h"
#include "ui/PickaxeCard.h"
#include "ui/PictureNames.h"
#include "ui/UiKit.h"

namespace {

using town_screen::Indexed;
using town_screen::MenuButton;
using town_screen::Tapped;

// One count serves three lists: the pickaxe kinds, the main slots and the sub slots. The loop
// indices 0-2 below go straight into the blacksmith's methods as kind or slot numbers, so this has
// to agree with BlacksmithPart::kSlots.
constexpr int kSlots = 3;
// x, y, width, height in the facility's coordinates. The panel ends at 762 + 930 = 1692, and what
// is built inside it counts from its top left corner.
constexpr eng::Rect kPanel{20, 762, 1040, 930};
// The negative y lifts the chooser out of the panel: 762 - 390 = 372 at the top and 372 + 380 =
// 752 at the bottom, 10 short of the panel's edge.
constexpr eng::Rect kChooser{0, -390, 1040, 380};  // over the bubble, from the panel's corner
// Measured from the panel's top. The choice and material areas end at 104 + 690 = 794, and buttons
// 96 high end at 910, so 20 stays free above and below the row.
constexpr float kButtonRow = 814;
constexpr eng::Color kPanelFill = eng::Color::Rgb255(40, 30, 24, 250);

// What each kind is good at, in the blacksmith's own advice.
constexpr const char* kKindStrength[kSlots] = {"品質重視", "掘力重視", "耐久重視"};
// Captions only, in slot order. Nothing in this screen checks an item against them, so a change
// here doesn't change what a slot accepts.
constexpr const char* kMainSlotKind[kSlots] = {"鉱石", "鉱石", "木材"};

// Makes the shell shared by the forge and the repair counter: frame, heading and hidden state. It
// returns the panel still hidden, so the caller can fill it before anything shows. The heading
// ends at x 532, which leaves the rest of that row to the forge's price.
eng::SceneObject& Panel(eng::SceneObject& parent, const std::string& name, const std::string& heading)
{
    auto& panel = ui::At(parent.AddChild(name), {kPanel.x, kPanel.y}, {kPanel.w, kPanel.h});
    ui::Frame(panel, kPanelFill, 30, ui::kEdge, 3);
    ui::Text(ui::At(panel.AddChild("Heading"), {32, 16}, {500, 76}), heading, 50, ui::kGold, eng::Align::Left, true);
    panel.SetActive(false);
    return panel;
}

// A caption, an optional icon and a value in one dark chip; returns the value's label.
eng::Label& Chip(eng::SceneObject& parent, const std::string& valueName, const std::string& caption,
                 const std::string& icon, eng::Rect at)
{
    // The chip takes the suffix so that the plain name stays free for the value's own object
    // inside it.
    auto& chip = ui::At(parent.AddChild(valueName + "Chip"), {at.x, at.y}, {at.w, at.h});
    ui::Frame(chip, ui::kPanelDeep, at.h / 2, eng::kClear, 0).blocksPointer = false;
    ui::Text(ui::At(chip.AddChild("Caption"), {28, 0}, {at.w * 0.5f, at.h}), caption, 32, ui::kMuted);
    // Without an icon its space stays empty and the value doesn't move, so chips of one size line
    // up with or without a picture.
    if (!icon.empty()) ui::Picture(ui::At(chip.AddChild("Icon"), {at.w * 0.5f, 10}, {at.h - 20, at.h - 20}), icon);
    // The value begins after the icon's square and ends 28 before the right edge, matching the
    // caption's margin. For a chip of 468 by 80 that is x 234 + 70 = 304 and width 234 - 98 = 136.
    // A chip must be wider than twice its height plus 36, or no width is left.
    auto& value = ui::At(chip.AddChild(valueName), {at.w * 0.5f + at.h - 10, 0}, {at.w * 0.5f - at.h - 18, at.h});
    return ui::Text(value, "", 46, ui::kGold, eng::Align::Right, true);
}

// A material slot: a frame the player taps, the anchor its item's picture goes
// into, and what it takes written below.
eng::SceneObject& Slot(eng::SceneObject& parent, const std::string& op, const std::string& anchorName,
                       const std::string& takes, eng::Vec2 at, std::function<void()> fn)
{
    // The operation's name also names the object and, with a suffix, its caption, so slots under
    // one parent need different operations.
    auto& frame = ui::At(parent.AddChild(op), at, {184, 184});
    ui::Frame(frame, ui::kCard, 24, ui::kGold, 3);
    frame.Add<eng::Button>().Bind(op, std::move(fn));
    auto& well = frame.AddChild("Well").Stretch(14, 14, 14, 14);
    // The well covers most of the frame that carries the button, so it must let the pointer
    // through or taps on the middle of the slot would be lost.
    ui::Frame(well, ui::kPanelDeep, 18, eng::kClear, 0).blocksPointer = false;
    // Insets of 14 and 8 on each side leave 184 - 44 = 140 units square for the item's picture.
    auto& anchor = well.AddChild(anchorName).Stretch(8, 8, 8, 8);
    // The caption belongs to the parent, not to the frame: hiding a slot completely means hiding
    // what holds both.
    ui::Text(ui::At(parent.AddChild(op + "Caption"), {at.x, at.y + 188}, {184, 44}), takes, 30, ui::kMuted,
             eng::Align::Center);
    // The caller gets the inner anchor, where pictures are put, and not the tappable frame.
    return anchor;
}

// The three kinds side by side, each with its multipliers.
void BuildKindChoice(eng::SceneObject& forge, BlacksmithPart& part, const DB& tables)
{
    eng::Scene& scene = forge.GetScene();
    auto& choice = ui::At(forge.AddChild("BlackSmithChoice"), {0, 104}, {kPanel.w, 690});
    ui::Text(ui::At(choice.AddChild("Hint"), {32, 0}, {976, 56}), "作る道具を選んでください", 36, ui::kMuted);
    for (int kind = 0; kind < kSlots; ++kind) {
        const std::string op = eng::Op("ChoiceBlackSmithPickaxe", kind);
        auto& card = ui::At(choice.AddChild(op), {32 + static_cast<float>(kind) * 336, 70}, {304, 600});
        auto& face = ui::Frame(card, ui::kCard, 26, ui::kGold, 3);
        face.fillBottom = eng::Color::Rgb255(52, 40, 31, 245);
        card.Add<eng::Button>().Bind(op, Tapped(scene, [&part, kind] { part.ChoiceBlackSmithPickaxe(kind); }));
        auto& back = ui::At(card.AddChild("PictureBack"), {52, 28}, {200, 200});
        ui::Frame(back, ui::kPanelDeep, 24, eng::kClear, 0).blocksPointer = false;
        ui::Picture(back.AddChild("Picture").Stretch(16, 16, 16, 16), pic::Pickaxe(kind));
        ui::Text(ui::At(card.AddChild("KindName"), {0, 240}, {304, 64}), tables.PickaxeName[kind], 46, ui::kInk,
                 eng::Align::Center, true);
        ui::Text(ui::At(card.AddChild("Strength"), {0, 304}, {304, 48}), kKindStrength[kind], 30, ui::kGold,
                 eng::Align::Center);
        auto& values = ui::At(card.AddChild("Corrections"), {24, 372}, {256, 204});
        ui::Frame(values, ui::kPanelDeep, 18, eng::kClear, 0).blocksPointer = false;
        const std::string lines = "掘力 ×" + std::to_string(tables.PickaxePowerCorrection[kind]) + "\n品質 ×" +
                                  std::to_string(tables.PickaxeQualityCorrection[kind]) + "\n消費 ×" +
                                  std::to_string(tables.PickaxeNeedCorrection[kind]) + "\n耐久 ×" +
                                  std::to_string(tables.PickaxeDurableCorrection[kind]);
        auto& text = ui::TextChild(values, "Text", lines, 34, ui::kInk, eng::Align::Center);
        text.lineSpacing = 1.35f;
    }
    part.BlackSmithChoice = &choice;
}

// The slots on the left, main above sub, and the preview of the four values on the right.
void BuildMaterials(eng::SceneObject& forge, BlacksmithPart& part)
{
    eng::Scene& scene = forge.GetScene();
    auto& material = ui::At(forge.AddChild("BlackSmithMaterial"), {0, 104}, {kPanel.w, 690});

    auto& mains = ui::At(material.AddChild("B_MainSlots"), {0, 0}, {640, 300});
    ui::Text(ui::At(mains.AddChild("Heading"), {32, 0}, {600, 50}), "主素材", 36, ui::kGold, eng::Align::Left, true);
    part.B_MainSlot.assign(kSlots, {});
    for (int s = 0; s < kSlots; ++s) {
        auto& anchor = Slot(mains, eng::Op("OpneBlackSmithBox", s), Indexed("B_MainSlot", s), kMainSlotKind[s],
                            {32 + static_cast<float>(s) * 200, 56},
                            Tapped(scene, [&part, s] { part.OpneBlackSmithBox(s); }));
        part.B_MainSlot[static_cast<std::size_t>(s)] = &anchor;
    }
    part.B_MainSlots = &mains;

    auto& subs = ui::At(material.AddChild("B_SubSlots"), {0, 320}, {640, 300});
    ui::Text(ui::At(subs.AddChild("Heading"), {32, 0}, {600, 50}), "副素材", 36, ui::kGold, eng::Align::Left, true);
    part.B_SubSlot.assign(kSlots, {});
    part.B_SubSlotPanel.assign(kSlots, {});
    for (int s = 0; s < kSlots; ++s) {
        auto& slotPanel = subs.AddChild(Indexed("B_SubSlotPanel", s)).Stretch();
        auto& anchor = Slot(slotPanel, eng::Op("OpneBlackSmithBoxSub", s), Indexed("B_SubSlot", s), "何でも",
                            {32 + static_cast<float>(s) * 200, 56},
                            Tapped(scene, [&part, s] { part.OpneBlackSmithBoxSub(s); }));
        slotPanel.SetActive(false);  // opened one by one by the smithing books
        part.B_SubSlot[static_cast<std::size_t>(s)] = &anchor;
        part.B_SubSlotPanel[static_cast<std::size_t>(s)] = &slotPanel;
    }
    subs.SetActive(false);
    part.B_SubSlots = &subs;

    auto& preview = ui::At(material.AddChild("Preview"), {656, 0}, {352, 620});
    ui::Frame(preview, ui::kPanelDeep, 22, ui::kEdge, 2).blocksPointer = false;
    ui::Text(ui::At(preview.AddChild("Heading"), {0, 14}, {352, 52}), "予想性能", 36, ui::kGold, eng::Align::Center,
             true);
    struct Row {
        const char* caption;
        eng::Ref<eng::Label> BlacksmithPart::*label;
        const char* name;
    };
    const Row rows[] = {{"掘力", &BlacksmithPart::B_Power, "B_Power"},
                        {"品質", &BlacksmithPart::B_Quality, "B_Quality"},
                        {"消費", &BlacksmithPart::B_Need, "B_Need"},
                        {"耐久", &BlacksmithPart::B_Durable, "B_Durable"}};
    for (int r = 0; r < 4; ++r) {
        const float y = 80 + static_cast<float>(r) * 132;
        ui::Text(ui::At(preview.AddChild(std::string(rows[r].name) + "Caption"), {28, y}, {296, 44}), rows[r].caption,
                 30, ui::kMuted);
        part.*rows[r].label =
            &ui::Text(ui::At(preview.AddChild(rows[r].name), {28, y + 40}, {296, 72}), " ? ", 48, ui::kInk,
                      eng::Align::Right, true);
    }
    material.SetActive(false);
    part.BlackSmithMaterial = &material;
}

// Builds the forge panel from back to front: kind choice and materials, then the chooser, then the
// bottom buttons. The chooser is a child of the forge although it lies above it on screen, so
// closing the forge hides it too.
void BuildForge(eng::SceneObject& facility, BlacksmithPart& part, const DB& tables)
{
    eng::Scene& scene = facility.GetScene();
    auto& forge = Panel(facility, "BlackSmith", "道具製作");
    part.BlackSmithNeedGold = &Chip(forge, "BlackSmithNeedGold", "製作費用", pic::kIconGold, {540, 16, 468, 80});
    BuildKindChoice(forge, part, tables);
    BuildMaterials(forge, part);

    // The chooser opens over his words, so that the slots stay in reach below it.
    auto& chooser = ui::At(forge.AddChild("BlackSmithBox"), {kChooser.x, kChooser.y}, {kChooser.w, kChooser.h});
    ui::Frame(chooser, kPanelFill, 26, ui::kGold, 3);
    ui::Text(ui::At(chooser.AddChild("Heading"), {28, 4}, {980, 56}), "素材を選んでください", 34, ui::kMuted);
    auto& hint = ui::At(chooser.AddChild("BlackSmithBoxHint"), {0, 60}, {kChooser.w, kChooser.h - 70});
    ui::Text(hint, "この枠に使える素材を持っていません", 36, ui::kMuted, eng::Align::Center);
    hint.SetActive(false);
    part.BlackSmithBoxHint = &hint;
    part.BlackSmithParent = &ui::BoxList(chooser, "BlackSmithParent", {10, 60, kChooser.w - 20, kChooser.h - 70});
    // The hint was added before the list, so without this move the list would lie on top of it.
    hint.SetAsLastSibling();  // over the empty list
    chooser.SetActive(false);
    part.BlackSmithBox = &chooser;

    auto& close = ui::MakeButton(forge, "BlackSmithCloseButton", eng::Op("CloseBlackSmith"), "閉じる",
                                 Tapped(scene, [&part] { part.CloseBlackSmith(); }), ui::ButtonStyle::Quiet, 44);
    // The row holds close at 32-332, share at 352-688 and start at 708-1008, with gaps of 20. All
    // three begin hidden, and the forge's own code decides when each one appears.
    ui::At(close, {32, kButtonRow}, {300, 96});
    close.SetActive(false);
    part.BlackSmithCloseButton = &close;
    auto& share = ui::MakeButton(forge, "BlackSmithTweet", eng::Op("OnClickTwitterButton"), "完成を投稿",
                                 Tapped(scene, [&part] { part.OnClickTwitterButton(); }), ui::ButtonStyle::Quiet, 42);
    ui::At(share, {352, kButtonRow}, {336, 96});
    share.SetActive(false);
    part.BlackSmithTweet = &share;
    auto& start = ui::MakeButton(forge, "BlackSmithStartButton", eng::Op("StartBlackSmith"), "製作する",
                                 Tapped(scene, [&part] { part.StartBlackSmith(); }), ui::ButtonStyle::Main, 46);
    ui::At(start, {708, kButtonRow}, {300, 96});
    start.SetActive(false);
    part.BlackSmithStartButton = &start;
    part.BlackSmith = &forge;
}

void BuildRepairCounter(eng::SceneObject& facility, BlacksmithPart& part)
{
    eng::Scene& scene = facility.GetScene();
    auto& counter = Panel(facility, "RepairBox", "道具修理");
    part.RepairProbability = &Chip(counter, "RepairProbability", "成功率", "", {32, 108, 480, 88});
    part.RepairNeedGold = &Chip(counter, "RepairNeedGold", "耐久1あたり", pic::kIconGold, {528, 108, 480, 88});
    ui::Text(ui::At(counter.AddChild("Hint"), {32, 206}, {976, 48}), "修理する道具をタップしてください", 32,
             ui::kMuted);
    part.RepairBoxPickaxeParent = &ui::BoxList(counter, "RepairBoxPickaxeParent", {16, 262, 1008, 530}, ui::kPickaxeGrid);
    auto& close = ui::MakeButton(counter, "", eng::Op("CloseRepairBox"), "閉じる",
                                 Tapped(scene, [&part] { part.CloseRepairBox(); }), ui::ButtonStyle::Quiet, 44);
    ui::At(close, {370, kButtonRow}, {300, 96});
    part.RepairBox = &counter;
}

}  // namespace

// Adds the blacksmith to the facility's panel, registers him with the town and builds his screen
// around him. The view's panel and buttons must exist, since both are dereferenced unchecked, and
// the town's pickaxe card must already be built. The returned part belongs to the facility's
// object.
BlacksmithPart& BuildBlacksmithPart(eng::Scene& scene, MainController& town, const FacilityView& view,
                                    eng::ObjectRef corner)
{
    // Needed only while building: the texts are made from it here and no tap handler captures it.
    // DicSetUp has to run before the names and multipliers are read.
    DB tables;  // the kinds' names and multipliers for the choice
    tables.DicSetUp();
    eng::SceneObject& facility = *view.panel;
    // The component comes before the widgets because their handlers capture it and the builders
    // store handles in it. Its town, view and corner are set before AddFacility hands it over, so
    // the town never receives a half-filled part.
    auto& part = facility.Add<BlacksmithPart>();
    part.town = &town;
    part.view = view;
    part.BlackSmithCharactor = corner;
    town.AddFacility(part, part.Object());

    eng::SceneObject& buttons = *view.buttons;
    MenuButton(buttons, "", eng::Op("OpneBlackSmith"), "鍛冶", pic::Pickaxe(1), {40, 1356, 490, 140},
               Tapped(scene, [&part] { part.OpneBlackSmith(); }));
    MenuButton(buttons, "", eng::Op("OpneRepairBox"), "修理", pic::Pickaxe(0), {550, 1356, 490, 140},
               Tapped(scene, [&part] { part.OpneRepairBox(); }));

    // He notices the player (a first meeting, or a smithing book in the bag).
    auto& mark = ui::At(facility.AddChild("Plant2Atention"), {790, 600}, {116, 116});
    // A radius of 58 is half of 116, which makes the badge a circle.
    auto& badge = ui::Frame(mark, ui::kButton, 58, eng::Color::Rgb255(255, 236, 190), 5);
    badge.fillBottom = ui::kButtonBottom;
    badge.blocksPointer = false;
    auto& bang = ui::TextChild(mark, "Text", "!", 84, eng::Color::Rgb255(60, 24, 8), eng::Align::Center, true);
    (void)bang;
    mark.SetActive(false);
    part.Plant2Atention = &mark;
    // Shares the row of the two menu buttons and overlaps both: 290-790 against 40-530 and
    // 550-1040. It hangs on the facility rather than on the button group, so it can be shown while
    // that group is hidden.
    auto& give = MenuButton(facility, "SlotGiveButton", eng::Op("SubSlotBookGive"), "本を渡す", pic::Artifact(28),
                            {290, 1356, 500, 140}, Tapped(scene, [&part] { part.SubSlotBookGive(); }));
    give.SetActive(false);
    part.SlotGiveButton = &give;

    // Built after the menu and book buttons so that the opened panels cover them.
    BuildForge(facility, part, tables);
    BuildRepairCounter(facility, part);

    // The pickaxe card is the town's; its repair button is this counter's, and it
    // tells this counter which pickaxe it shows for repairing.
    PickaxeCard* card = town.Card.Get();
    // Null when the card, its button object or the button component is missing, and all three
    // cases end in the logged error below.
    eng::Button* repair = card && card->RepairButton ? card->RepairButton->Get<eng::Button>() : nullptr;
    if (repair) {
        repair->Bind(eng::Op("Repair"), Tapped(scene, [&part] { part.Repair(); }));
        // Repair() takes no pickaxe number, so the card has to report it beforehand: opened for
        // repair on pickaxe n, it calls this and RepairTarget becomes n. Other uses of the card
        // don't go through this handler.
        card->Tell(PickaxeCard::Use::Repair, [&part](int n) { part.RepairTarget = n; });
    } else {
        // Building goes on after the error. The forge and the repair list still exist, but the
        // card's button isn't connected to Repair() and RepairTarget isn't updated by the card.
        eng::log::Error("the pickaxe card has no repair button; build the card before the blacksmith");
    }
    return part;
}
