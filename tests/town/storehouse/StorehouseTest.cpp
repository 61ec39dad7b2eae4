// The storehouse: the inventory's lists and cards, the equip slots and their
// chooser, and discarding a pickaxe.
#include <gtest/gtest.h>

#include "../TownFixture.h"
#include "ui/ItemInfoPrefab.h"

namespace {

// A save with pickaxes 0 to count - 1 (pickaxe n has power n + 1), slot 0 naming `slot0`.
std::map<std::string, int> WithPickaxes(int count, int slot0)
{
    auto save = SettledSave();
    save["upc_"] = count;
    for (int n = 0; n < count; ++n) {
        const std::string k = std::to_string(n);
        save["upp_" + k] = n + 1;
        save["upq_" + k] = 100;
        save["upn_" + k] = 20;
        save["upd_" + k] = 25;
        save["upmd_" + k] = 30;
        // Values run 0, 1, 2 and repeat; pickaxe 1 therefore gets 1, which is why its card is
        // expected to show PickaxeName[1].
        save["upk_" + k] = n % 3;
    }
    save["upe_0"] = slot0;
    return save;
}

// Reads the open card's name, or a marker text when no card is open, so a missing card fails the
// comparison instead of dereferencing an empty reference.
std::string CardName(TownFixture& f)
{
    return f.town->ItemInfo ? f.Text(f.town->ItemInfo->Get<ItemInfoPrefab>()->Name) : "<no card>";
}

// Pickaxe icons standing in the equip slots.
int SlotIcons(TownFixture& f)
{
    // Icons marked destroyed can still hang under their holder, so they are skipped and a replaced
    // icon is not counted twice.
    int n = 0;
    for (const auto& holder : f.storehouse->EquipmentSlotIconParent)
        for (const auto& child : holder->Children())
            if (!child->IsDestroyed()) ++n;
    return n;
}

TEST(TownInventory, ListsWhatIsHeldWithoutGoldAndItsCardsReplaceEachOther)
{
    auto save = SettledSave();
    save["u_item_1"] = 3;
    save["u_item_7"] = 1;
    save["u_scroll_4"] = 2;
    save["u_artifact_12"] = 1;
    TownFixture f(save);
    f.town->ChoiceUI(3);
    f.storehouse->OpneItemBox();
    f.Frame();
    EXPECT_EQ(f.CountLive("BoxItem["), 2);  // items 1 and 7; gold is no box
    EXPECT_TRUE(f.town->BoxItem[1] && f.town->BoxItem[7]);
    // This pickaxe comes from the settled save; the test adds none.
    EXPECT_EQ(f.CountLive("BoxPickaxe["), 1);
    EXPECT_EQ(f.CountLive("BoxScroll["), 1);
    EXPECT_EQ(f.CountLive("BoxArtifact["), 1);
    EXPECT_TRUE(f.Shown(f.storehouse->ItemBox_kind[0]));
    EXPECT_FALSE(f.Shown(f.storehouse->ItemBox_kind[3]));

    f.town->ItemInfoInstant(1);
    f.Frame();
    EXPECT_EQ(CardName(f), f.town->ItemName[1]);
    EXPECT_EQ(f.Text(f.town->ItemInfo->Get<ItemInfoPrefab>()->Amount), "x3");
    f.town->ArtifactInfoInstant(12);  // a second card replaces the first
    f.Frame();
    EXPECT_EQ(CardName(f), f.town->ArtifactName[12]);
    // One live card after the frame shows that opening the artifact's card destroyed the item's
    // card rather than covering it.
    EXPECT_EQ(f.CountLive("ItemInfoParent/ItemInfo"), 1);
    EXPECT_EQ(f.Text(f.town->ItemInfo->Get<ItemInfoPrefab>()->Kind), "遺物");
    f.storehouse->SwitchItemTub(2);  // and switching tabs removes it
    f.Frame();
    EXPECT_FALSE(f.town->ItemInfo);
    EXPECT_EQ(f.storehouse->ItemBox_tub[2]->Get<eng::Image>()->color, (eng::Color{0, 0, 0, 200 / 255.f}));
    EXPECT_TRUE(f.Shown(f.storehouse->ItemBox_kind[2]));

    f.town->CloseItemBox();
    f.Frame();
    EXPECT_EQ(f.CountLive("BoxItem["), 0);
    EXPECT_EQ(f.CountLive("BoxArtifact["), 0);
}

TEST(TownInventory, ThePickaxeCardShowsItsValuesAndItsButton)
{
    TownFixture f(WithPickaxes(2, 0));
    f.town->ChoiceUI(3);
    f.storehouse->OpneItemBox();
    f.storehouse->SwitchItemTub(1);
    // The second argument picks the card's button: 1 brings the discard button here, and 3 brings
    // the equip button in the chooser test below.
    f.town->OpnePickaxeInfo(1, 1);
    EXPECT_TRUE(f.Shown(f.town->PickaxeInfo));
    EXPECT_TRUE(f.Shown(f.town->Card->DestroyButton));
    EXPECT_EQ(f.Text(f.town->Card->Name), f.town->PickaxeName[1]);
    EXPECT_EQ(f.Text(f.town->Card->PIP), "2");
    EXPECT_EQ(f.Text(f.town->Card->PID), "25/30");
    // DestroyPicaxe() takes no argument, so the pickaxe shown on the card must be remembered here.
    EXPECT_EQ(f.storehouse->DestroyTarget, 1);
}

TEST(TownEquipment, AnEquippedPickaxeCannotBeDiscarded)
{
    TownFixture f(WithPickaxes(2, 0));
    f.town->ChoiceUI(3);
    f.storehouse->OpneItemBox();
    f.town->OpnePickaxeInfo(0, 1);
    // Slot 0 names pickaxe 0, so the discard is refused and the stored count stays at two.
    f.storehouse->DestroyPicaxe();
    EXPECT_EQ(f.Banner(), "装備中の道具です");
    EXPECT_EQ(f.prefs.GetInt("upc_"), 2);
}

TEST(TownEquipment, DiscardingMovesTheHigherPickaxesDownAndTheSlotsFollow)
{
    // Slots 0 and 1 hold pickaxes 4 and 1, one above and one below the discarded pickaxe 2. The
    // slots store indexes, so slot 0 must go to 3 to keep naming the same pickaxe while slot 1
    // stays at 1; pickaxe 3, of power 4, moves to index 2.
    auto save = WithPickaxes(5, 4);
    save["upe_1"] = 1;
    save["u_artifact_10"] = 1;  // a second equip slot
    save["u_item_5"] = 2;
    TownFixture f(save);
    ASSERT_EQ(f.user->upce, 2);
    f.town->ChoiceUI(3);
    f.storehouse->OpneItemBox();
    f.storehouse->SwitchItemTub(1);
    f.town->OpnePickaxeInfo(2, 1);
    f.storehouse->DestroyPicaxe();
    f.Frame();
    EXPECT_EQ(f.prefs.GetInt("upc_"), 4);
    EXPECT_EQ(f.prefs.GetInt("upe_0"), 3);
    EXPECT_EQ(f.prefs.GetInt("upe_1"), 1);
    EXPECT_EQ(f.prefs.GetInt("upp_2"), 4);  // the old pickaxe 3
    EXPECT_EQ(f.CountLive("BoxPickaxe["), 4);
    // The other tabs' boxes are listed once, and closing leaves none behind.
    EXPECT_EQ(f.CountLive("BoxItem["), 1);
    f.town->CloseItemBox();
    f.storehouse->OpneItemBox();
    f.Frame();
    EXPECT_EQ(f.CountLive("BoxItem["), 1);
}

TEST(TownEquipment, ASlotTakesAnyPickaxeChosenFromItsChooser)
{
    auto save = WithPickaxes(3, 0);
    save["u_artifact_10"] = 1;
    save["u_artifact_11"] = 1;  // three slots
    TownFixture f(save);
    f.town->ChoiceUI(3);
    f.storehouse->OpneEquipment();
    f.Frame();
    EXPECT_EQ(f.CountShown("EquipmentSlot["), 3);
    EXPECT_EQ(SlotIcons(f), 3);
    // Opens the chooser for slot 2. Eqipment() takes no argument, so it relies on this slot and on
    // the pickaxe whose card was opened last, both of them number 2 here.
    f.storehouse->OpneEquipmentBox(2);
    f.Frame();
    EXPECT_EQ(f.CountShown("BoxPickaxe["), 3);
    f.town->OpnePickaxeInfo(2, 3);
    EXPECT_TRUE(f.Shown(f.town->Card->EquipmentButton));
    f.storehouse->Eqipment();
    f.Frame();
    EXPECT_EQ(f.prefs.GetInt("upe_2"), 2);
    EXPECT_FALSE(f.Shown(f.storehouse->EquipmentBox));
    EXPECT_FALSE(f.Shown(f.town->Card->EquipmentButton));
    EXPECT_EQ(f.CountLive("BoxPickaxe["), 0);
    // Still three: the new icon replaced the one in slot 2 instead of joining it.
    EXPECT_EQ(SlotIcons(f), 3);

    f.storehouse->CloseEqipment();
    f.Frame();
    EXPECT_FALSE(f.Shown(f.storehouse->Equipment));
    EXPECT_EQ(SlotIcons(f), 0);
}

}  // namespace
