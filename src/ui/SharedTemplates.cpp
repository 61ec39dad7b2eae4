// The templates the town and the mine share: list boxes, pictures, the
// information card, the pickaxe icons and the striking-slot marker. Boxes take
// their size from the list that holds them, so everything inside is laid out by
// anchors; pictures fill whatever holder they are spawned into.
#include <string>

#include "data/DataTables.h"
#include "engine/Animator.h"
#include "engine/Ui.h"
#include "ui/ArtifactBoxPrefab.h"
#include "ui/ItemBoxPrefab.h"
#include "ui/ItemInfoPrefab.h"
#include "ui/ItemObj.h"
#include "ui/PickaxeBoxPrefab.h"
#include "ui/PictureNames.h"
#include "ui/Prefabs.h"
#include "ui/ScrollBoxPrefab.h"
#include "ui/UiKit.h"

namespace {

// Names and rarities for the boxes' captions, from the run's tables.
const DataTables& Tables() { return DataTables::Shared(); }

// The edge colour of a rarity grade 1-7, from common grey to legendary gold.
eng::Color RarityEdge(int grade)
{
    switch (grade) {
    case 1: return eng::Color::Rgb255(150, 140, 128);
    case 2: return eng::Color::Rgb255(110, 190, 110);
    case 3: return eng::Color::Rgb255(96, 160, 235);
    case 4: return eng::Color::Rgb255(184, 120, 232);
    case 5: return eng::Color::Rgb255(240, 150, 60);
    case 6: return eng::Color::Rgb255(236, 80, 80);
    default: return eng::Color::Rgb255(255, 214, 90);
    }
}

// Characters (not bytes) in a UTF-8 text.
int Characters(const std::string& text)
{
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// Long names get a smaller caption so that they stay on one line of the box.
float CaptionSize(const std::string& caption)
{
    const int n = Characters(caption);
    return n <= 5 ? 26.f : n == 6 ? 22.f : 19.f;
}

// A box: a card with a picture above and a caption below; the list sizes it.
eng::SceneObject& BoxFrame(eng::SceneObject& parent, const std::string& name, const std::string& picture,
                           const std::string& caption, int rarity)
{
    auto& box = parent.AddChild(name);
    ui::At(box, {0, 0}, {170, 200});
    ui::Frame(box, ui::kCard, 20, RarityEdge(rarity), 4);
    auto& art = box.AddChild("Picture").Stretch(18, 14, 18, 58);
    ui::Picture(art, picture);
    auto& label = box.AddChild("Caption");
    label.GetLayout() = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {-12, 56}};
    auto& text = ui::Text(label, caption, CaptionSize(caption), ui::kInk, eng::Align::Center);
    text.valign = eng::VAlign::Top;
    return box;
}

// The count in the box's top-right corner.
eng::Label& CountBadge(eng::SceneObject& box)
{
    auto& badge = box.AddChild("ItemCountText");
    badge.GetLayout().anchorMin = badge.GetLayout().anchorMax = {1, 0};
    badge.GetLayout().pivot = {1, 0};
    badge.GetLayout().size = {158, 48};  // seven digits and more shrink to fit (CountFontSize)
    badge.SetLocalPosition({-8, 4});
    auto& label = ui::Text(badge, "", 36, ui::kGold, eng::Align::Right, true);
    label.outlineWidth = 3;
    label.outlineColor = eng::Color::Rgb255(30, 18, 10);
    return label;
}

// A picture that fills its holder.
eng::SceneObject& FillPicture(eng::SceneObject& parent, const std::string& name, const std::string& picture)
{
    auto& o = parent.AddChild(name);
    o.Stretch();
    ui::Picture(o, picture);
    return o;
}

eng::SceneObject& MakeItemBox(eng::SceneObject& parent, int id)
{
    const DataTables& t = Tables();
    auto& box = BoxFrame(parent, Indexed("BoxItem", id), pic::Item(id), t.ItemName[id], t.ItemRare[id]);
    auto& c = box.Add<ItemBoxPrefab>();
    c.ItemNumber = id;
    c.ItemCountText = &CountBadge(box);
    box.Add<eng::Button>().Bind(eng::Op("CallInfo"), [&c] { c.CallInfo(); });
    return box;
}

eng::SceneObject& MakePickaxeBox(eng::SceneObject& parent, int kind)
{
    auto& box = BoxFrame(parent, Indexed("BoxPickaxe", kind), pic::Pickaxe(kind), Tables().PickaxeName[kind], 1);
    auto& c = box.Add<PickaxeBoxPrefab>();
    auto& mark = box.AddChild("EquipmentText");
    mark.GetLayout().anchorMin = mark.GetLayout().anchorMax = {0.5f, 0};
    mark.GetLayout().pivot = {0.5f, 0.5f};
    mark.GetLayout().size = {130, 40};
    mark.SetLocalPosition({0, 4});
    ui::Frame(mark, eng::Color::Rgb255(200, 60, 40), 16, eng::kClear, 0).blocksPointer = false;
    ui::TextChild(mark, "Text", "装備中", 26, ui::kInk, eng::Align::Center, true);
    mark.SetActive(false);
    c.EquipmentText = &mark;
    // The picture above the kind's name, and under them power and durability in a
    // dark band of their own, clear of the picture, large enough to read on a phone.
    if (eng::SceneObject* art = box.FindChild("Picture")) art->Stretch(72, 14, 72, 166);
    if (eng::SceneObject* caption = box.FindChild("Caption")) caption->SetLocalPosition({0, -108});
    auto& stats = box.AddChild("Stats");
    stats.GetLayout() = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {-24, 96}};
    stats.SetLocalPosition({0, -12});
    ui::Frame(stats, ui::kPanelDeep, 14, eng::kClear, 0).blocksPointer = false;
    auto& figures = stats.AddChild("Figures").Stretch(12, 4, 4, 4);
    auto& statsText = ui::Text(figures, "", 36, ui::kInk, eng::Align::Left, true);
    statsText.lineSpacing = 1.1f;
    c.StatsText = &statsText;
    box.Add<eng::Button>().Bind(eng::Op("OpneIndex"), [&c] { c.OpneIndex(); });
    return box;
}

eng::SceneObject& MakeScrollBox(eng::SceneObject& parent, int n)
{
    auto& box = BoxFrame(parent, Indexed("BoxScroll", n), pic::Scroll(n), Tables().ScrollName[n], 2);
    auto& c = box.Add<ScrollBoxPrefab>();
    c.ScrollNumber = n;
    c.ItemCountText = &CountBadge(box);
    box.Add<eng::Button>().Bind(eng::Op("OpneIndex"), [&c] { c.OpneIndex(); });
    return box;
}

eng::SceneObject& MakeArtifactBox(eng::SceneObject& parent, int n)
{
    const DataTables& t = Tables();
    auto& box = BoxFrame(parent, Indexed("BoxArtifact", n), pic::Artifact(n), t.ArtifactName[n], t.ArtifactRare[n]);
    auto& c = box.Add<ArtifactBoxPrefab>();
    c.ArtifactNumber = n;
    box.Add<eng::Button>().Bind(eng::Op("OpneIndex"), [&c] { c.OpneIndex(); });
    return box;
}

// The information card fills the place it is spawned into: picture on the left,
// name, rarity and kind beside it, the amount, and the description below.
eng::SceneObject& MakeItemInfo(eng::SceneObject& parent)
{
    auto& card = parent.AddChild("ItemInfo");
    card.Stretch();
    ui::Frame(card, eng::Color::Rgb255(72, 56, 44), 26, ui::kEdge, 3);  // opaque: it covers the hint beneath
    auto& c = card.Add<ItemInfoPrefab>();

    auto& iconBack = ui::At(card.AddChild("IconBack"), {24, 24}, {170, 170});
    ui::Frame(iconBack, ui::kPanelDeep, 20, eng::kClear, 0);
    auto& icon = iconBack.AddChild("Icon").Stretch(12, 12, 12, 12);
    c.Icon = &icon;

    auto& name = ui::At(card.AddChild("Name"), {214, 22}, {560, 64});
    c.Name = &ui::Text(name, "", 46, ui::kInk, eng::Align::Left, true);
    auto& rare = ui::At(card.AddChild("Rare"), {214, 90}, {360, 48});
    c.Rare = &ui::Text(rare, "", 36, ui::kGold);
    auto& kind = ui::At(card.AddChild("Kind"), {214, 142}, {300, 48});
    c.Kind = &ui::Text(kind, "", 32, ui::kMuted);
    auto& amount = card.AddChild("Amount");
    amount.GetLayout().anchorMin = amount.GetLayout().anchorMax = {1, 0};
    amount.GetLayout().pivot = {1, 0};
    amount.GetLayout().size = {220, 56};
    amount.SetLocalPosition({-28, 136});
    c.Amount = &ui::Text(amount, "", 40, ui::kGold, eng::Align::Right, true);

    auto& info = card.AddChild("Info").Stretch(28, 210, 28, 20);
    auto& infoText = ui::Text(info, "", 34, ui::kInk);
    infoText.valign = eng::VAlign::Top;
    c.Info = &infoText;
    return card;
}

// The marker on the tab of the striking slot: a ribbon along the tab's top.
eng::SceneObject& MakeEquipmentText(eng::SceneObject& parent)
{
    auto& mark = parent.AddChild("EquipmentText");
    mark.GetLayout().anchorMin = mark.GetLayout().anchorMax = {0.5f, 0};
    mark.GetLayout().pivot = {0.5f, 0.5f};
    mark.GetLayout().size = {150, 44};
    mark.SetLocalPosition({0, 0});
    ui::Frame(mark, eng::Color::Rgb255(206, 64, 42), 18, eng::Color::Rgb255(255, 210, 160), 2).blocksPointer = false;
    ui::TextChild(mark, "Text", "使用中", 28, ui::kInk, eng::Align::Center, true);
    return mark;
}

}  // namespace

void AddSharedTemplates(Prefabs& prefabs)
{
    prefabs.BoxItem.clear();
    prefabs.DropItem.clear();
    for (int id = 0; id <= kLastItem; ++id) {
        prefabs.BoxItem.push_back([id](eng::SceneObject& p) -> eng::SceneObject& { return MakeItemBox(p, id); });
        prefabs.DropItem.push_back([id](eng::SceneObject& p) -> eng::SceneObject& {
            auto& o = FillPicture(p, Indexed("DropItem", id), pic::Item(id));
            o.Add<eng::Animator>().AddState("Drop", ItemObj::DropState());
            o.Add<ItemObj>();
            return o;
        });
    }
    prefabs.BoxPickaxe.clear();
    prefabs.PickaxeIcon.clear();
    for (int kind = 0; kind <= 2; ++kind) {
        prefabs.BoxPickaxe.push_back([kind](eng::SceneObject& p) -> eng::SceneObject& { return MakePickaxeBox(p, kind); });
        prefabs.PickaxeIcon.push_back([kind](eng::SceneObject& p) -> eng::SceneObject& {
            return FillPicture(p, Indexed("PickaxeIcon", kind), pic::Pickaxe(kind));
        });
    }
    prefabs.BoxScroll.clear();
    prefabs.ScrollIcon.clear();
    for (int n = 0; n <= 20; ++n) {
        prefabs.BoxScroll.push_back([n](eng::SceneObject& p) -> eng::SceneObject& { return MakeScrollBox(p, n); });
        prefabs.ScrollIcon.push_back([n](eng::SceneObject& p) -> eng::SceneObject& {
            return FillPicture(p, Indexed("ScrollIcon", n), pic::Scroll(n));
        });
    }
    prefabs.ArtifactIcon.clear();
    prefabs.BoxArtifact.clear();
    for (int n = 0; n <= kLastArtifact; ++n) {
        prefabs.ArtifactIcon.push_back([n](eng::SceneObject& p) -> eng::SceneObject& {
            auto& o = FillPicture(p, Indexed("ArtifactIcon", n), pic::Artifact(n));
            o.Add<eng::Animator>().AddState("Drop", ItemObj::DropState());
            o.Add<ItemObj>();
            return o;
        });
        prefabs.BoxArtifact.push_back([n](eng::SceneObject& p) -> eng::SceneObject& { return MakeArtifactBox(p, n); });
    }
    prefabs.ItemInfo = [](eng::SceneObject& p) -> eng::SceneObject& { return MakeItemInfo(p); };
    prefabs.EquipmentText = [](eng::SceneObject& p) -> eng::SceneObject& { return MakeEquipmentText(p); };
}
