// The scroll workshop on the screen. Below the keeper, the facility's one button:
// "スクロールを作る" once she works for the player, or "本を見せる" while she
// waits to see the recipe book, with a mark over her head. The workshop panel
// opens below her words and covers her: a heading with the price of a writing;
// the recipe list (two columns of the open recipes, each with its scroll's
// picture, name and materials); or, once a recipe is chosen, the scroll's card,
// its three material slots with the material's name under each, and the chooser
// that offers the slot's material; along the bottom, the close button and the
// write button.
#include "town/workshop/ScrollWorkshopScene.h"

#include <string>

#include "data/DataTables.h"
#include "engine/Ui.h"
#include "town/MainController.h"
#include "town/TownSceneParts.h"
#include "town/workshop/ScrollWorkshopPart.h"
#include "ui/GridLayout.h"
#include "ui/PictureNames.h"
#include "ui/ScrollCue.h"
#include "ui/UiKit.h"

namespace {

using town_screen::Indexed;
using town_screen::Tapped;

constexpr int kSlots = ScrollWorkshopPart::kSlots;
constexpr int kScrolls = ScrollWorkshopPart::kScrolls;

// The facility's button under the keeper.
constexpr eng::Rect kFacilityButton{140, 1400, 800, 170};
// The mark over the keeper's head.
constexpr eng::Rect kAttention{720, 590, 120, 120};
// The workshop panel, below the keeper's speech bubble and above the bottom bar.
constexpr eng::Rect kPanel{20, 560, 1040, town_screen::kBottom - 560 - 8};
// Inside the panel: the recipe list or the material panel, then the two buttons.
constexpr eng::Rect kBody{16, 100, 1008, 880};
constexpr float kButtonsY = 1000;

// Names and recipes for the captions, from the run's tables.
const DataTables& Tables() { return DataTables::Shared(); }

// "緑魔石×2・紙のスクロール": what a recipe asks for, as its button reads.
std::string MaterialsLine(const DataTables& t, int s)
{
    const int a = t.ScrollMaterial_0[s], b = t.ScrollMaterial_1[s], c = t.ScrollMaterial_2[s];
    if (a == b) return t.ItemName[a] + "×2・" + t.ItemName[c];
    return t.ItemName[a] + "・" + t.ItemName[b] + "・" + t.ItemName[c];
}

// A button with a picture on its left and its caption beside it.
eng::SceneObject& PictureButton(eng::SceneObject& parent, const std::string& name, const std::string& op,
                                const std::string& caption, const std::string& picture, eng::Rect at,
                                std::function<void()> fn)
{
    auto& b = ui::MakeButton(parent, name, op, caption, std::move(fn), ui::ButtonStyle::Main, 54);
    ui::At(b, {at.x, at.y}, {at.w, at.h});
    const float side = at.h - 40;
    ui::Picture(ui::At(b.AddChild("Picture"), {28, 20}, {side, side}), picture);
    if (auto* label = b.FindChild("Caption")) label->Stretch(side + 36, 0, 20, 0);
    return b;
}

void BuildFacilityButtons(eng::SceneObject& buttons, ScrollWorkshopPart& part)
{
    eng::Scene& scene = buttons.GetScene();
    auto& make = PictureButton(buttons, "ScrollMakeButton", eng::Op("OpneScrollRecipe"), "スクロールを作る",
                               pic::Scroll(0), kFacilityButton, Tapped(scene, [&part] { part.OpneScrollRecipe(); }));
    make.SetActive(false);
    part.ScrollMakeButton = &make;

    auto& give = PictureButton(buttons, "BookGiveButton", eng::Op("BookGive"), "本を見せる",
                               pic::Artifact(ScrollWorkshopPart::kFirstBook), kFacilityButton,
                               Tapped(scene, [&part] { part.BookGive(); }));
    give.SetActive(false);
    part.BookGiveButton = &give;
    if (auto* picture = give.FindChild("Picture")) part.BookGivePicture = picture->Get<eng::Image>();
}

void BuildAttention(eng::SceneObject& room, ScrollWorkshopPart& part)
{
    auto& mark = ui::At(room.AddChild("Plant4Atention"), {kAttention.x, kAttention.y}, {kAttention.w, kAttention.h});
    auto& face = ui::Frame(mark, ui::kButton, kAttention.w / 2, eng::Color::Rgb255(255, 240, 200), 5);
    face.fillBottom = ui::kButtonBottom;
    face.blocksPointer = false;
    auto& bang = ui::TextChild(mark, "Text", "!", 84, eng::Color::Rgb255(60, 28, 6), eng::Align::Center, true);
    bang.outlineWidth = 0;
    mark.SetActive(false);
    part.Plant4Atention = &mark;
}

// The heading: what the panel is, and what one writing costs.
void BuildHeading(eng::SceneObject& panel, ScrollWorkshopPart& part)
{
    ui::Text(ui::At(panel.AddChild("Heading"), {32, 14}, {560, 76}), "スクロール製作", 48, ui::kGold, eng::Align::Left,
             true);
    auto& chip = ui::At(panel.AddChild("PriceChip"), {600, 14}, {420, 76});
    ui::Frame(chip, ui::kPanelDeep, 38, ui::kEdge, 2).blocksPointer = false;
    ui::Text(ui::At(chip.AddChild("Caption"), {22, 0}, {140, 76}), "製作費", 32, ui::kMuted);
    ui::Picture(ui::At(chip.AddChild("GoldIcon"), {160, 10}, {56, 56}), pic::kIconGold);
    part.PriceText = &ui::Text(ui::At(chip.AddChild("PriceText"), {220, 0}, {176, 76}), "", 44, ui::kGold,
                               eng::Align::Right, true);
}

// One recipe: the scroll's picture, its name and what it is written from.
void BuildRecipeButton(eng::SceneObject& grid, ScrollWorkshopPart& part, const DataTables& t, int s)
{
    eng::Scene& scene = grid.GetScene();
    auto& b = grid.AddChild(Indexed("ScrollRecipe", s));
    ui::At(b, {0, 0}, {480, 140});
    auto& face = ui::Frame(b, ui::kCard, 24, ui::kEdge, 3);
    face.fillBottom = eng::Color::Rgb255(56, 43, 34, 245);
    b.Add<eng::Button>().Bind(eng::Op("ChoiceMakeScroll", s), Tapped(scene, [&part, s] { part.ChoiceMakeScroll(s); }));
    auto& back = ui::At(b.AddChild("PictureBack"), {16, 16}, {108, 108});
    ui::Frame(back, ui::kPanelDeep, 18, eng::kClear, 0).blocksPointer = false;
    ui::Picture(back.AddChild("Picture").Stretch(8, 8, 8, 8), pic::Scroll(s));
    ui::Text(ui::At(b.AddChild("Name"), {140, 12}, {326, 62}), t.ScrollName[s], 42, ui::kInk, eng::Align::Left, true);
    auto& materials = ui::Text(ui::At(b.AddChild("Materials"), {140, 74}, {326, 54}), MaterialsLine(t, s), 24,
                               ui::kMuted);
    materials.valign = eng::VAlign::Top;
    b.SetActive(false);  // shown once its recipe is open
    part.ScrollRecipe[static_cast<std::size_t>(s)] = &b;
}

void BuildRecipeList(eng::SceneObject& panel, ScrollWorkshopPart& part)
{
    auto& list = ui::At(panel.AddChild("ScrollChoiceRecipe"), {kBody.x, kBody.y}, {kBody.w, kBody.h});
    ui::Frame(list, ui::kPanelDeep, 22, ui::kEdge, 2);
    list.Add<eng::ScrollView>();
    auto& content = list.AddChild("ScrollRecipeList").Stretch();
    content.GetLayout().anchorMax = {1, 0};  // as tall as its rows; the view measures them
    auto& grid = content.Add<GridLayout>();
    grid.cellSize = {480, 140};
    grid.spacing = {16, 14};
    grid.padding = 16;
    grid.columns = 2;
    ui::AddScrollCue(list, ui::kPanelDeep);
    part.ScrollRecipe.assign(kScrolls, {});
    const DataTables& t = Tables();
    for (int s = 0; s < kScrolls; ++s) BuildRecipeButton(content, part, t, s);
    part.ScrollChoiceRecipe = &list;
}

// The chosen scroll's card: its picture, name and what it does in the mine.
void BuildChosenScroll(eng::SceneObject& materials, ScrollWorkshopPart& part)
{
    auto& card = ui::At(materials.AddChild("ChosenScroll"), {0, 0}, {kBody.w, 200});
    ui::Frame(card, ui::kPanelDeep, 22, ui::kEdge, 2);
    auto& back = ui::At(card.AddChild("PictureBack"), {20, 20}, {160, 160});
    ui::Frame(back, ui::kCard, 20, eng::kClear, 0).blocksPointer = false;
    part.ChosenScrollPicture = &ui::Picture(back.AddChild("Picture").Stretch(10, 10, 10, 10), pic::Scroll(0));
    part.ChosenScrollName = &ui::Text(ui::At(card.AddChild("Name"), {204, 16}, {780, 64}), "", 48, ui::kGold,
                                      eng::Align::Left, true);
    auto& info = ui::Text(ui::At(card.AddChild("Info"), {204, 86}, {780, 100}), "", 34, ui::kInk);
    info.valign = eng::VAlign::Top;
    part.ChosenScrollInfo = &info;
}

// A material slot: tapped, it opens its chooser; the placed material's picture
// stands in it and the material's name is written under it.
void BuildSlot(eng::SceneObject& materials, ScrollWorkshopPart& part, int m)
{
    eng::Scene& scene = materials.GetScene();
    auto& slot = ui::At(materials.AddChild(eng::Op("OpneScrollMaterialBox", m)),
                        {24 + static_cast<float>(m) * 330, 220}, {300, 272});
    ui::Frame(slot, ui::kCard, 26, ui::kGold, 3);
    slot.Add<eng::Button>().Bind(eng::Op("OpneScrollMaterialBox", m),
                                 Tapped(scene, [&part, m] { part.OpneScrollMaterialBox(m); }));
    auto& back = ui::At(slot.AddChild("IconBack"), {60, 16}, {180, 180});
    ui::Frame(back, ui::kPanelDeep, 20, eng::Color::Rgb255(110, 84, 56), 2).blocksPointer = false;
    auto& holder = back.AddChild(Indexed("S_MainSlotIconParent", m)).Stretch(14, 14, 14, 14);
    part.S_MainSlotIconParent[static_cast<std::size_t>(m)] = &holder;
    auto& name = ui::At(slot.AddChild(Indexed("ScrollChoiceMaterialText", m)), {8, 202}, {284, 60});
    part.ScrollChoiceMaterialText[static_cast<std::size_t>(m)] =
        &ui::Text(name, "", 32, ui::kInk, eng::Align::Center, true);
}

// The chooser of one slot: the recipe's material for it, if the player has any.
void BuildChooser(eng::SceneObject& materials, ScrollWorkshopPart& part)
{
    auto& chooser = ui::At(materials.AddChild("ScrollMaterialBox"), {0, 512}, {kBody.w, kBody.h - 512});
    ui::Frame(chooser, ui::kPanelDeep, 24, ui::kEdge, 2);
    ui::Text(ui::At(chooser.AddChild("Heading"), {28, 8}, {940, 56}), "この枠に置く素材", 34, ui::kMuted);
    auto& parent = ui::At(chooser.AddChild("ScrollMaterialBoxIconParent"), {0, 64}, {kBody.w, kBody.h - 512 - 64});
    auto& grid = parent.Add<GridLayout>();
    grid.cellSize = {170, 200};
    grid.spacing = {28, 18};
    grid.padding = 24;
    part.ScrollMaterialBoxIconParent = &parent;
    auto& empty = chooser.AddChild("ScrollMaterialBoxEmpty").Stretch(0, 64, 0, 0);
    ui::Text(empty, "この素材を持っていません", 38, ui::kMuted, eng::Align::Center);
    empty.SetActive(false);
    part.ScrollMaterialBoxEmpty = &empty;
    chooser.SetActive(false);
    part.ScrollMaterialBox = &chooser;
}

void BuildMaterials(eng::SceneObject& panel, ScrollWorkshopPart& part)
{
    auto& materials = ui::At(panel.AddChild("ScrollChoiceMaterial"), {kBody.x, kBody.y}, {kBody.w, kBody.h});
    BuildChosenScroll(materials, part);
    part.S_MainSlotIconParent.assign(kSlots, {});
    part.ScrollChoiceMaterialText.assign(kSlots, {});
    for (int m = 0; m < kSlots; ++m) BuildSlot(materials, part, m);
    BuildChooser(materials, part);
    materials.SetActive(false);
    part.ScrollChoiceMaterial = &materials;
}

void BuildPanelButtons(eng::SceneObject& panel, ScrollWorkshopPart& part)
{
    eng::Scene& scene = panel.GetScene();
    auto& close = ui::MakeButton(panel, "", eng::Op("CloseMakeScroll"), "閉じる",
                                 Tapped(scene, [&part] { part.CloseMakeScroll(); }), ui::ButtonStyle::Quiet, 46);
    ui::At(close, {40, kButtonsY}, {440, 112});
    auto& start = ui::MakeButton(panel, "ScrollMakeStartButton", eng::Op("StartMakeScroll"), "製作する",
                                 Tapped(scene, [&part] { part.StartMakeScroll(); }), ui::ButtonStyle::Main, 50);
    ui::At(start, {560, kButtonsY}, {440, 112});
    start.SetActive(false);
    part.ScrollMakeStartButton = &start;
}

void BuildWorkshopPanel(eng::SceneObject& room, ScrollWorkshopPart& part)
{
    auto& panel = ui::At(room.AddChild("ScrollMake"), {kPanel.x, kPanel.y}, {kPanel.w, kPanel.h});
    ui::Frame(panel, eng::Color::Rgb255(40, 30, 24, 250), 30, ui::kEdge, 3);
    BuildHeading(panel, part);
    BuildRecipeList(panel, part);
    BuildMaterials(panel, part);
    BuildPanelButtons(panel, part);
    panel.SetActive(false);
    part.ScrollMake = &panel;
}

}  // namespace

// Everything stands under the facility's panel, so the scene itself is not needed.
ScrollWorkshopPart& BuildScrollWorkshopPart(eng::Scene&, MainController& town, const FacilityView& view)
{
    auto& room = view.panel->AddChild("ScrollWorkshop").Stretch();
    auto& part = room.Add<ScrollWorkshopPart>();
    part.town = &town;
    part.view = view;
    town.AddFacility(part, part.Object());

    // The facility's button joins its button group, which the open panel hides.
    BuildFacilityButtons(*view.buttons, part);
    BuildAttention(room, part);
    BuildWorkshopPanel(room, part);
    return part;
}
