// Striking: a tap on a revealed block costs the striking pickaxe's need in dig
// points, may wear the pickaxe, and takes the strike power off the block. A block
// left below 1 breaks, grants experience and yields one drop. The finds are
// tallied here and reach the player's record only when the dig is finished.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/ArtifactEffects.h"
#include "data/MessageNumbers.h"
#include "data/ScrollEffectKinds.h"
#include "engine/Log.h"
#include "engine/Engine.h"
#include "mine/BlockObj.h"
#include "mine/DigController.h"
#include "mine/GoldAward.h"
#include "player/Amount.h"
#include "player/UserData.h"
#include "ui/DeviceSettings.h"
#include "ui/ItemBoxPrefab.h"
#include "ui/ItemObj.h"
#include "ui/PictureNames.h"
#include "ui/Sound.h"
#include "ui/SystemMassage.h"
#include "ui/UiKit.h"

namespace {

constexpr int kNoDrop = DB::NoDropKey;
constexpr int kFirstArtifactKey = 1000;
// Wear strikes 3 times in 10: a draw of 0 to 9 at or below this.
constexpr int kWearAtOrBelow = 2;

// The glow that rises behind an artifact found for the first time.
eng::Routine Glow(eng::ObjectRef glow)
{
    if (!glow) co_return;
    eng::Engine& engine = glow->GetScene().GetEngine();
    const double start = engine.Time();
    while (eng::SceneObject* o = glow.Get()) {
        const double t = engine.Time() - start;
        const float pulse = 1.6f + 0.25f * static_cast<float>(std::sin(t * 9.0));
        o->SetLocalScale({pulse, pulse});
        o->SetLocalRotation(static_cast<float>(t * 90.0));
        if (auto* image = o->Get<eng::Image>()) image->color.a = t < 1.4 ? 1.f : static_cast<float>(std::max(0.0, (2.0 - t) / 0.6));
        co_await eng::NextFrame();
    }
}

}  // namespace

// A pickaxe's values may be as large as an int holds; the bonuses on top of them
// stop at the int's top.
int DigController::StrikePower() const
{
    const UserData& u = *userData;
    return AddAmount(u.upp[EquipmentPicaxeID], 0LL + Add_Power + Level_Power);
}

int DigController::StrikeQuality() const
{
    const UserData& u = *userData;
    return AddAmount(u.upq[EquipmentPicaxeID], 0LL + Add_Quality + Level_Quality);
}

void DigController::BlockButton(int BlockKind, int BlockPosition)
{
    if (BlockPosition < 0 || BlockPosition >= kCells) return;
    BlockObj* block = Block[static_cast<std::size_t>(BlockPosition)].Get();
    // Hidden and open cells, and a block already at 0, take no strike.
    if (BlockStatus[static_cast<std::size_t>(BlockPosition)] != kRevealed || !block || block->BlockDurability == 0)
        return;
    UserData* user = userData.Get();
    if (!user) {
        eng::log::Error("DigController: no player record to strike with");
        return;
    }
    UserData& u = *user;
    const int id = EquipmentPicaxeID;

    if (u.upd[id] == 0) {
        RefuseStrike(msg::kToolWornOut);
        return;
    }
    u.DigPoint = u.DigPoint - u.upn[id];
    if (u.DigPoint < 0) {
        u.DigPoint = u.DigPoint + u.upn[id];
        RefuseStrike(msg::kNoDigPoints);
        return;
    }

    // The wear draw is taken at every accepted strike, also while no wear applies.
    const int wear = Rand().Range(0, 10);
    if (wear <= kWearAtOrBelow && ScrollEffectKind != scroll_effect::kNoWear) u.upd.Set(id, u.upd[id] - 1);

    block->BlockDurability = block->BlockDurability - StrikePower();
    if (block->BlockDurability < 1) {
        ItemDrop(BlockKind, BlockPosition);
        DestroyBlock(BlockPosition);
        BlockJudg();
        SE().CallBrakeSound();
        Buzz(GetEngine(), 15);
        u.a_DigCount = AddAmount(u.a_DigCount, 1);
        u.AchievementSave();
    } else {
        SE().CallPickaxeSound();
    }

    Direction_Dig(BlockPosition);
    const int effect = Rand().Range(0, 3);
    if (eng::SceneObject* slot = Slot(BlockPosition); slot && prefabs)
        SpawnFrom(prefabs->BrakeObj, effect, *slot, "BrakeObj");

    ScrollEffectCheck();
    StatusText();
    u.PickaxeSave();
}

void DigController::RefuseStrike(int message)
{
    ShakeFromRest(Status, statusRest_);
    ShakeFromRest(Blocks, blocksRest_);
    InstantMassage(message);
}

// A shake returns its object to where it stood when the shake began; a second
// refusal within the first one's 0.3 seconds would otherwise leave the panel
// where the first shake had jolted it. So every shake starts from the rest.
void DigController::ShakeFromRest(const eng::ObjectRef& panel, eng::Vec2 rest)
{
    if (eng::SceneObject* o = panel.Get()) {
        o->SetLocalPosition(rest);
        Shake(*o);
    }
}

void DigController::ItemDrop(int BlockNumber, int Position)
{
    UserData& u = *userData;
    const int id = EquipmentPicaxeID;
    const int key = ItemLotttery(BlockNumber, StrikeQuality());

    // Experience grows past the level table's end (the level stops there) up to the
    // int's top, where it stays.
    u.u_EXP = AddAmount(u.u_EXP, BlockDurable[BlockNumber]);
    u.EXPSave();
    eng::log::Debug(" dropitem  :  " + std::to_string(key));

    if (key == kNoDrop) return;
    eng::SceneObject* slot = Slot(Position);
    auto spawnPicture = [&](const std::vector<Prefab>& pictures, int index, const char* what) {
        if (slot && prefabs) SpawnFrom(pictures, index, *slot, what);
    };

    GoldFind find = GoldFind::Plain;
    if (key >= 1 && key < kFirstArtifactKey) {
        spawnPicture(prefabs->DropItem, key, "DropItem");
        GetItem.Set(key, GetItem[key] + 1);
        StatusText();
        return;
    }
    if (key >= kFirstArtifactKey) {
        const int n = key - kFirstArtifactKey;
        if (u.u_artifact[n] == 1) {
            eng::log::Debug("既に同じアーティファクトを所持しています");
            find = GoldFind::HeldArtifact;
        } else if (GetArtifact[n] == 1) {
            eng::log::Debug("既に同じアーティファクトを採掘しています");
            find = GoldFind::RepeatArtifact;
        } else {
            ShowArtifactFind(n, Position);
            Buzz(GetEngine(), 60);
            spawnPicture(prefabs->ArtifactIcon, n, "ArtifactIcon");
            GetArtifact.Set(n, 1);
            SE().CallArtifactSound();
            StatusText();
            return;
        }
    }

    // Gold: key 0, or an artifact that is no longer new.
    spawnPicture(prefabs->DropItem, 0, "DropItem");
    const int g = Rand().Range(GoldLoteMin[BlockNumber], GoldLoteMax[BlockNumber] + 1);
    const int gold = GoldAward(g, u.upq[id], find, u.ArtifactEffectCount(effect::kGold10),
                               u.ArtifactEffectCount(effect::kGold20));
    GetItem.Set(0, AddAmount(GetItem[0], gold));
    StatusText();
}

// A first find is worth a moment: a glow in the cell and its name in the banner.
void DigController::ShowArtifactFind(int artifact, int position)
{
    if (eng::SceneObject* slot = Slot(position)) {
        auto& glow = slot->AddChild("ArtifactFind");
        glow.Stretch();
        ui::Picture(glow, pic::kArtifactFind);
        glow.StartRoutine(Glow(eng::ObjectRef(glow)), "artifact glow");
        glow.Invoke([ref = eng::ObjectRef(glow)] {
            if (eng::SceneObject* o = ref.Get()) o->Destroy();
        }, ItemObj::kDropSeconds, "artifact glow end");
    }
    if (eng::SceneObject* banner = Massage.Get()) {
        banner->SetActive(true);
        if (auto* writer = banner->Get<SystemMassage>())
            writer->MassageWritingWhite("遺物「" + ArtifactName[artifact] + "」を発見した!!");
    }
}

void DigController::Direction_Dig(int BlockPosition)
{
    const UserData& u = *userData;
    if (eng::SceneObject* slot = Slot(BlockPosition))
        SpawnFrom(DirectionDig, u.upk[EquipmentPicaxeID], *slot, "DirectionDig");
}

void DigController::DicGetItem()
{
    GetItem = IntTable{};
    for (int k = 0; k <= 35; ++k) GetItem.Add(k, 0);
}

void DigController::DicGetArtifact()
{
    GetArtifact = IntTable{};
    for (int n = 0; n <= 62; ++n) GetArtifact.Add(n, 0);
}

// The tally is never cleared, so adding it twice would pay the finds twice; the
// finish button hides itself, and the flag keeps any other path from a second go.
void DigController::Finish()
{
    if (committed_) return;
    committed_ = true;
    UserData& u = *userData;

    ui::Show(FinishButton, false);
    ui::Show(Result, true);
    if (eng::Label* gold = GoldResult.Get()) gold->text = std::to_string(GetItem[0]);

    int boxes = 0;
    if (eng::SceneObject* parent = GetItemParent.Get(); parent && prefabs) {
        // One box a piece: the third iron of the haul is "BoxItem[2][2]".
        for (int k = 1; k < static_cast<int>(GetItem.Count()); ++k)
            for (int piece = 0; piece < GetItem[k]; ++piece)
                if (eng::SceneObject* box =
                        SpawnNamed(prefabs->BoxItem, k, *parent, "BoxItem", Indexed(Indexed("BoxItem", k), piece))) {
                    if (auto* entry = box->Get<ItemBoxPrefab>()) entry->CountsHoldings = false;
                    ++boxes;
                }
        for (int n = 0; n < static_cast<int>(GetArtifact.Count()); ++n)
            if (GetArtifact[n] == 1 &&
                SpawnNamed(prefabs->BoxArtifact, n, *parent, "BoxArtifact", Indexed("BoxArtifact", n)))
                ++boxes;
    }
    ui::Show(ResultEmptyNote, boxes == 0);
    // The gold has its own row above, so the note does not deny it.
    if (eng::Label* note = ResultEmptyNote ? ResultEmptyNote->Get<eng::Label>() : nullptr)
        note->text = GetItem[0] > 0 ? kOnlyGoldFound : kNothingFound;

    for (int k = 0; k < static_cast<int>(u.u_item.Count()); ++k) u.u_item.Set(k, AddAmount(u.u_item[k], GetItem[k]));
    for (int n = 0; n < static_cast<int>(u.u_artifact.Count()); ++n)
        u.u_artifact.Set(n, u.u_artifact[n] + GetArtifact[n]);
    u.ItemSave();
    u.ArtifactSave();
    SE().CallMessageSound();
}

void DigController::BackMain() { SeceneManage(1); }
