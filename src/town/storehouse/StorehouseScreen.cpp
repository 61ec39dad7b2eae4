// The storehouse's menu, its panels and the lists that open over the town: the
// menu (belongings, equipment, the records, the volume, the way to the title),
// the inventory (a card on top, four tabs, the boxes of the chosen tab below),
// the equipment panel (the card, the equip slots, the pickaxe chooser), the
// pickaxe card the counters share, and the achievement list.
#include "town/storehouse/StorehouseScreen.h"

#include <string>

#include "audio/SettingsPanel.h"
#include "data/DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "town/MainController.h"
#include "player/UserData.h"
#include "town/TownSceneParts.h"
#include "town/storehouse/StorehousePart.h"
#include "ui/BoxList.h"
#include "ui/PickaxeBoxPrefab.h"
#include "ui/FitWidth.h"
#include "ui/GridLayout.h"
#include "ui/PickaxeCard.h"
#include "ui/PictureNames.h"
#include "ui/ScrollCue.h"
#include "ui/UiKit.h"

namespace town_screen {

namespace {

constexpr int kTabs = StorehousePart::kTabs;
// Limits how many equip slots can be shown; a slot beyond it gets an error in the log and no
// picture. Four frames also fill the row: the last one starts at 16 + 3 * 254 = 778 and ends at
// 1024 of the panel's 1040.
constexpr int kSlotFrames = 4;
// The name and condition tables are both read from 0 up to this number, so each must have an entry
// for 71.
constexpr int kAchievements = 72;
// The storehouse's panels fill the space below the title.
constexpr eng::Rect kPanel{20, kInfoArea.y, 1040, kBottom - kInfoArea.y - 8};
// The pickaxe card lies over the keeper's speech bubble, so it is the card colour with
// nothing of the bubble showing through.
constexpr eng::Color kPickaxeCardFill = eng::Color::Rgb255(72, 56, 44);

// Makes an empty panel that starts hidden. Children are placed from the panel's own corner, not
// the screen's, which is why later positions are worked out from kPanel.h alone.
eng::SceneObject& StorehousePanel(eng::SceneObject& plant, const std::string& name)
{
    auto& panel = ui::At(plant.AddChild(name), {kPanel.x, kPanel.y}, {kPanel.w, kPanel.h});
    panel.SetActive(false);
    return panel;
}

// The place where a card opens, with a word on what to tap while none is open.
eng::SceneObject& CardPlace(eng::SceneObject& panel, const std::string& hint)
{
    auto& place = ui::At(panel.AddChild("CardPlace"), {0, 0}, {kInfoArea.w, kInfoArea.h});
    ui::Frame(place, eng::Color::Rgb255(26, 19, 15), 26, ui::kEdge, 2);
    auto& text = ui::TextChild(place, "Hint", hint, 36, ui::kMuted, eng::Align::Center);
    text.lineSpacing = 1.4f;
    return place;
}

eng::SceneObject& CloseButton(eng::SceneObject& panel, const std::string& op, std::function<void()> fn)
{
    auto& close = ui::MakeButton(panel, "", op, "閉じる", Tapped(panel.GetScene(), std::move(fn)),
                                 ui::ButtonStyle::Quiet, 44);
    // Centred, as 320 + 400 + 320 makes the panel's 1040. Its top at kPanel.h - 100 is the limit
    // for the lists above, which end at kPanel.h - 120.
    ui::At(close, {320, kPanel.h - 100}, {400, 96});
    return close;
}

// A caption over a value, for the pickaxe card.
eng::Label& CardValue(eng::SceneObject& card, const std::string& name, const std::string& caption, eng::Vec2 at)
{
    // Returns the value's label, empty for now, so that the card can fill it in on opening; the
    // caption stays fixed. The cell lets the pointer through, as it is only for display.
    auto& cell = ui::At(card.AddChild(name + "Cell"), at, {180, 116});
    ui::Frame(cell, ui::kPanelDeep, 18, eng::kClear, 0).blocksPointer = false;
    ui::Text(ui::At(cell.AddChild(name + "Caption"), {0, 6}, {180, 40}), caption, 30, ui::kMuted, eng::Align::Center);
    return ui::Text(ui::At(cell.AddChild(name), {0, 46}, {180, 64}), "", 46, ui::kInk, eng::Align::Center, true);
}

void BuildInventory(eng::SceneObject& plant, MainController& town, StorehousePart& storehouse)
{
    eng::Scene& scene = plant.GetScene();
    auto& box = StorehousePanel(plant, "ItemBox");
    ui::Frame(box, eng::Color::Rgb255(40, 30, 24, 250), 30, ui::kEdge, 3);
    auto& place = CardPlace(box, "持ち物をタップすると\n詳しい情報が表示されます");
    town.ItemInfoParent = &place.AddChild("ItemInfoParent").Stretch();

    static const char* const kTabNames[kTabs] = {"アイテム", "道具", "スクロール", "遺物"};
    static const char* const kParents[kTabs] = {"BoxItemParent", "BoxPickaxeParent", "BoxScrollParent",
                                                 "BoxArtifactParent"};
    eng::ObjectRef MainController::*const parentFields[kTabs] = {
        &MainController::BoxItemParent, &MainController::BoxPickaxeParent, &MainController::BoxScrollParent,
        &MainController::BoxArtifactParent};
    storehouse.ItemBox_tub.assign(kTabs, {});
    storehouse.ItemBox_kind.assign(kTabs, {});
    for (int t = 0; t < kTabs; ++t) {
        auto& tab = ui::At(box.AddChild(Indexed("ItemBox_tub", t)), {16 + static_cast<float>(t) * 254, 396},
                           {246, 96});
        auto& tint = tab.Add<eng::Image>();
        tint.color = eng::Color{100 / 255.f, 100 / 255.f, 100 / 255.f, 200 / 255.f};
        tab.Add<eng::Button>().Bind(eng::Op("SwitchItemTub", t),
                                    Tapped(scene, [&storehouse, t] { storehouse.SwitchItemTub(t); }));
        // The face the tab shows, lit when chosen (SwitchItemTub); the tint stays beneath.
        auto& face = tab.AddChild("Face");
        face.Stretch(-3, -3, -3, -3);  // a little over the tint, so its square corners stay hidden
        ui::Frame(face, eng::Color::Rgb255(58, 45, 36), 10, eng::Color::Rgb255(110, 86, 62), 2).blocksPointer = false;
        ui::TextChild(tab, "Caption", kTabNames[t], 38, ui::kMuted, eng::Align::Center, true);
        storehouse.ItemBox_tub[static_cast<std::size_t>(t)] = &tab;

        auto& kind = box.AddChild(Indexed("ItemBox_kind", t)).Stretch();
        auto& content = ui::BoxList(kind, kParents[t], {16, 500, 1008, kPanel.h - 620},
                                     t == 1 ? ui::kPickaxeGrid : ui::BoxGrid{});
        town.*parentFields[t] = &content;
        kind.SetActive(t == 0);
        storehouse.ItemBox_kind[static_cast<std::size_t>(t)] = &kind;
    }
    CloseButton(box, eng::Op("CloseItemBox"), [&town] { town.CloseItemBox(); });
    town.ItemBox = &box;
}

void BuildEquipment(eng::SceneObject& plant, StorehousePart& town)
{
    eng::Scene& scene = plant.GetScene();
    auto& panel = StorehousePanel(plant, "Equipment");
    ui::Frame(panel, eng::Color::Rgb255(40, 30, 24, 250), 30, ui::kEdge, 3);
    CardPlace(panel, "スロットをタップして\n採掘に持っていく道具を選びましょう");

    town.EquipmentSlot.assign(kSlotFrames, {});
    town.EquipmentSlotIconParent.assign(kSlotFrames, {});
    for (int s = 0; s < kSlotFrames; ++s) {
        auto& frame = ui::At(panel.AddChild(Indexed("EquipmentSlot", s)), {16 + static_cast<float>(s) * 254, 396},
                             {246, 250});
        ui::Frame(frame, ui::kCard, 26, ui::kGold, 3);
        frame.Add<eng::Button>().Bind(eng::Op("OpneEquipmentBox", s),
                                      Tapped(scene, [&town, s] { town.OpneEquipmentBox(s); }));
        auto& back = ui::At(frame.AddChild("IconBack"), {33, 16}, {180, 170});
        ui::Frame(back, ui::kPanelDeep, 20, eng::kClear, 0).blocksPointer = false;
        auto& holder = back.AddChild(Indexed("EquipmentSlotIconParent", s)).Stretch(12, 8, 12, 8);
        ui::Text(ui::At(frame.AddChild("Caption"), {0, 192}, {246, 48}), "スロット" + std::to_string(s + 1), 32,
                 ui::kInk, eng::Align::Center, true);
        frame.SetActive(false);  // shown for the slots the player has
        town.EquipmentSlot[static_cast<std::size_t>(s)] = &frame;
        town.EquipmentSlotIconParent[static_cast<std::size_t>(s)] = &holder;
    }

    auto& chooser = ui::At(panel.AddChild("EquipmentBox"), {16, 662}, {1008, kPanel.h - 782});
    ui::Frame(chooser, ui::kPanelDeep, 24, ui::kEdge, 2);
    ui::Text(ui::At(chooser.AddChild("Heading"), {24, 8}, {900, 60}), "このスロットに持っていく道具", 34, ui::kMuted);
    town.EquipmentBoxParent = &ui::BoxList(chooser, "EquipmentBoxParent", {0, 70, 1008, kPanel.h - 852}, ui::kPickaxeGrid);
    chooser.SetActive(false);
    town.EquipmentBox = &chooser;

    CloseButton(panel, eng::Op("CloseEqipment"), [&town] { town.CloseEqipment(); });
    town.Equipment = &panel;
}

// The storehouse is the player's home in the town: belongings and equipment on
// top, the records, the volume and the way back to the title below.
void BuildStorehouseButtons(eng::SceneObject& buttons, MainController& town, StorehousePart& storehouse)
{
    eng::Scene& scene = buttons.GetScene();
    // Two wide buttons make the upper row, 40 to 530 and 550 to 1040. The three of the lower row
    // share the same outer edges: 40 to 360, 380 to 700 and 720 to 1040.
    MenuButton(buttons, "", eng::Op("OpneItemBox"), "持ち物", pic::Item(1), {40, 1356, 490, 140},
               Tapped(scene, [&storehouse] { storehouse.OpneItemBox(); }));
    MenuButton(buttons, "", eng::Op("OpneEquipment"), "装備", pic::Pickaxe(0), {550, 1356, 490, 140},
               Tapped(scene, [&storehouse] { storehouse.OpneEquipment(); }));
    MenuButton(buttons, "", eng::Op("AchievementSet"), "実績", "", {40, 1520, 320, 120},
               Tapped(scene, [&town] {
                   ui::Show(town.AchievementList, true);
                   town.AchievementSet();
               }),
               ui::ButtonStyle::Quiet);
    AddSettingButton(buttons, {380, 1520}, {320, 120});
    MenuButton(buttons, "", eng::Op("BackAwake"), "タイトルへ", "", {720, 1520, 320, 120},
               Tapped(scene, [&town] { town.BackAwake(); }), ui::ButtonStyle::Quiet);
}

}  // namespace

void BuildPickaxeCard(eng::SceneObject& ui, MainController& town)
{
    auto& card = ui::At(ui.AddChild("PickaxeInfo"), {kInfoArea.x, kInfoArea.y}, {kInfoArea.w, kInfoArea.h});
    card.Add<FitWidth>();
    ui::Frame(card, kPickaxeCardFill, 26, ui::kGold, 3);
    auto& iconBack = ui::At(card.AddChild("IconBack"), {24, 24}, {210, 210});
    ui::Frame(iconBack, ui::kPanelDeep, 22, eng::kClear, 0).blocksPointer = false;
    auto& shown = card.Add<PickaxeCard>();
    town.Card = &shown;
    shown.InfoIconParent = &iconBack.AddChild("InfoIconParent").Stretch(14, 14, 14, 14);
    shown.Name = &ui::Text(ui::At(card.AddChild("Name"), {258, 20}, {760, 76}), "", 52, ui::kInk, eng::Align::Left, true);
    shown.PIP = &CardValue(card, "PIP", "掘力", {258, 110});
    shown.PIN = &CardValue(card, "PIN", "消費", {448, 110});
    shown.PIQ = &CardValue(card, "PIQ", "品質", {638, 110});
    shown.PID = &CardValue(card, "PID", "耐久", {828, 110});
    shown.PID->fontSize = 36;  // "current/maximum" holds twice the digits of its neighbours

    // The storehouse binds its own operations to the equip and discard buttons, and
    // the repair counter to the repair button.
    auto& equip = ui::MakeButton(card, "EquipmentButton", eng::Op("Eqipment"), "装備する", {}, ui::ButtonStyle::Main, 42);
    ui::At(equip, {258, 258}, {300, 96});
    equip.SetActive(false);
    shown.EquipmentButton = &equip;
    auto& repair = ui::MakeButton(card, "RepairButton", eng::Op("Repair"), "修理する", {}, ui::ButtonStyle::Main, 42);
    ui::At(repair, {574, 258}, {250, 96});
    repair.SetActive(false);
    shown.RepairButton = &repair;
    auto& discard = ui::MakeButton(card, "DestroyButton", eng::Op("DestroyPicaxe"), "捨てる", {},
                                   ui::ButtonStyle::Quiet, 42);
    ui::At(discard, {840, 258}, {176, 96});
    discard.SetActive(false);
    shown.DestroyButton = &discard;

    card.SetActive(false);
    town.PickaxeInfo = &card;
}

void BuildAchievementList(eng::SceneObject& ui, MainController& town, const DB& tables)
{
    eng::Scene& scene = ui.GetScene();
    auto& list = ui::At(ui.AddChild("AchievementList"), {20, kTop}, {1040, kBottom - kTop - 8});
    list.Add<FitWidth>();
    ui::Frame(list, eng::Color::Rgb255(40, 30, 24, 252), 30, ui::kGold, 3);
    ui::Text(ui::At(list.AddChild("Heading"), {36, 20}, {500, 80}), "実績", 56, ui::kGold, eng::Align::Left, true);
    auto& count = ui::At(list.AddChild("AchievementCountText"), {540, 20}, {460, 80});
    town.AchievementCountText = &ui::Text(count, "", 44, ui::kInk, eng::Align::Right, true);

    const float listHeight = kBottom - kTop - 8 - 240;
    auto& view = ui::At(list.AddChild("AchievementsView"), {20, 116}, {1000, listHeight});
    ui::Frame(view, ui::kPanelDeep, 22, eng::kClear, 0);
    view.Add<eng::ScrollView>();
    auto& content = view.AddChild("AchievementsContent").Stretch();
    content.GetLayout().anchorMax = {1, 0};
    auto& rows = content.Add<GridLayout>();
    rows.columns = 1;
    rows.cellSize = {960, 150};
    rows.spacing = {0, 6};
    rows.padding = 20;
    ui::AddScrollCue(view, ui::kPanelDeep);

    town.Achievements.assign(kAchievements, {});
    for (int n = 0; n < kAchievements; ++n) {
        // Each entry is a medal plate like the announcement's.
        auto& entry = content.AddChild(Indexed("Achievements", n));
        auto& plate = entry.Add<eng::Image>();
        plate.picture = pic::kAchievementBar;
        plate.blocksPointer = false;
        ui::Text(ui::At(entry.AddChild("Name"), {160, 14}, {760, 56}), tables.AchievementName[n], 40, ui::kGold,
                 eng::Align::Left, true);
        ui::Text(ui::At(entry.AddChild("Condition"), {160, 70}, {760, 44}), tables.AchievementCondition[n], 30,
                 ui::kInk);
        entry.SetActive(false);  // shown once unlocked
        town.Achievements[static_cast<std::size_t>(n)] = &entry;
    }

    auto& close = ui::MakeButton(list, "", eng::Op("AchievementClose"), "閉じる",
                                 Tapped(scene, [&list] { list.SetActive(false); }), ui::ButtonStyle::Quiet, 44);
    ui::At(close, {320, kBottom - kTop - 8 - 112}, {400, 96});
    list.SetActive(false);
    town.AchievementList = &list;
}

}  // namespace town_screen

StorehousePart& BuildStorehousePart(MainController& town, const FacilityView& view,
                                    const DebugPanelSlot& debugPanel)
{
    using namespace town_screen;
    auto& storehouse = PartsHome(town).AddChild("StorehousePart").Add<StorehousePart>();
    storehouse.town = &town;
    storehouse.view = view;
    town.AddFacility(storehouse, storehouse.Object());
    eng::SceneObject& buttons = *view.buttons;
    eng::SceneObject& facility = *view.panel;
    BuildStorehouseButtons(buttons, town, storehouse);
    if (UserData* user = town.userData.Get(); user && debugPanel) debugPanel(buttons, *user, {40, 860});
    BuildInventory(facility, town, storehouse);
    BuildEquipment(facility, storehouse);

    // The storehouse discards, and its chooser equips, the pickaxe the town's card shows.
    eng::Scene& scene = facility.GetScene();
    if (PickaxeCard* card = town.Card.Get()) {
        if (eng::Button* equip = card->EquipmentButton ? card->EquipmentButton->Get<eng::Button>() : nullptr)
            equip->Bind(eng::Op("Eqipment"), Tapped(scene, [&storehouse] { storehouse.Eqipment(); }));
        if (eng::Button* discard = card->DestroyButton ? card->DestroyButton->Get<eng::Button>() : nullptr)
            discard->Bind(eng::Op("DestroyPicaxe"), Tapped(scene, [&storehouse] { storehouse.DestroyPicaxe(); }));
        card->Tell(PickaxeCard::Use::Discard, [&storehouse](int n) { storehouse.DestroyTarget = n; });
        card->Tell(PickaxeCard::Use::Equip, [&storehouse](int n) { storehouse.EquipmentTarget = n; });
    } else {
        eng::log::Error("the storehouse has no pickaxe card; build the card before the storehouse");
    }
    return storehouse;
}
