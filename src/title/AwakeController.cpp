#include "title/AwakeController.h"

#include "audio/SE.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "title/DocPanel.h"
#include "title/TitleContent.h"
#include "ui/Utf16.h"

namespace {

constexpr int kTownScene = 1;
constexpr int kClearedReward = 7;  // u_artifact_reward above this: the ending has run
constexpr int kAllArtifacts = 63;
// Breaking the wall: one crash of falling stone for every row's worth of blocks.
constexpr std::size_t kBlocksPerCrash = 6;

}  // namespace

void AwakeController::Awake()
{
    // The tables have to be filled first: the guides below read them, and PlayDataRow later takes
    // its labels from OpningText.
    DicSetUp();
    // The guides are written from this controller's own tables.
    if (auto* p = MapDataPanel.Get()) title::FillDoc(*p, title::MapGuide(*this));
    if (auto* p = BlackSmithDataPanel.Get()) title::FillDoc(*p, title::ToolGuide(*this));
    if (auto* p = BlockDataPanel.Get()) title::FillDoc(*p, title::BlockGuide(*this));
}

// The routine runs on after this returns, so the menu is already active while the blocks over it
// are still breaking. The data button and the covers are set only here, from the player's record
// as it stands at the tap.
void AwakeController::TapDig()
{
    if (auto* tap = TapButton.Get()) tap->SetActive(false);
    if (auto* menu = Menu.Get()) menu->SetActive(true);
    StartRoutine(BlockDestroy(), "AwakeController.BlockDestroy");
    DataButtonActive();
    SetDataGuard();
}

void AwakeController::Effect() { StartRoutine(BlockDestroy(), "AwakeController.BlockDestroy"); }

void AwakeController::StartGame()
{
    if (SE) SE->CallTapSound();
    SeceneManage(kTownScene);
}

void AwakeController::CallCredit(bool Flag)
{
    if (Flag) OpenPanel(Credit);
    else ClosePanel(Credit);
}

void AwakeController::OpnePlayData()
{
    OpenPanel(PlayDataPanel);
    // Opening the panel again while it types starts every row afresh; the earlier
    // opening's typing stops rather than mixing its letters into the new rows.
    const unsigned opening = ++playDataOpenings_;
    for (int row = 0; row < static_cast<int>(PlayDataTexts.size()); ++row)
        StartRoutine(DataText(PlayDataRow(row), row, opening), "AwakeController.DataText");
}

void AwakeController::ClosePlayData() { ClosePanel(PlayDataPanel); }
void AwakeController::OpneMapData() { OpenPanel(MapDataPanel); }
void AwakeController::CloseMapData() { ClosePanel(MapDataPanel); }
void AwakeController::OpneBlackSmithData() { OpenPanel(BlackSmithDataPanel); }
void AwakeController::CloseBlackSmithData() { ClosePanel(BlackSmithDataPanel); }
void AwakeController::OpneBlockData() { OpenPanel(BlockDataPanel); }
void AwakeController::CloseBlockData() { ClosePanel(BlockDataPanel); }
void AwakeController::OpnePP() { OpenPanel(PPPanel); }
void AwakeController::ClosePP() { ClosePanel(PPPanel); }

void AwakeController::OpenRecords() { OpenPanel(RecordsPanel); }
void AwakeController::CloseRecords() { ClosePanel(RecordsPanel); }

void AwakeController::OpenRecord(int Number)
{
    if (Number < 0 || Number >= static_cast<int>(RecordPanels.size())) return;
    UserData* record = userData.Get();
    eng::SceneObject* panel = RecordPanels[static_cast<std::size_t>(Number)].Get();
    if (!record || !panel) return;
    // A record under its cover stays closed until enough artifacts are held.
    if (const auto& guard = DataButtonGuards[static_cast<std::size_t>(Number)]; guard && guard->ActiveSelf()) return;
    const std::string start = timeData ? timeData->StartTimeLoad() : "0:0:0:0:0";
    const std::string clear = timeData ? timeData->ClearTimeLoad() : "0:0:0:0:0";
    title::FillDoc(*panel, title::Record(Number, *this, *record, start, clear));
    OpenPanel(RecordPanels[static_cast<std::size_t>(Number)]);
}

void AwakeController::CloseRecord(int Number)
{
    if (Number < 0 || Number >= static_cast<int>(RecordPanels.size())) return;
    ClosePanel(RecordPanels[static_cast<std::size_t>(Number)]);
}

std::string AwakeController::PlayDataRow(int row) const
{
    std::string value;
    const UserData* u = userData.Get();
    switch (row) {
    case 0: value = std::to_string(u ? u->a_DigCount : 0); break;
    case 1: value = std::to_string(u ? u->a_PlantCount : 0); break;
    case 2: value = std::to_string(u ? u->a_RipairCount : 0); break;
    case 3: value = std::to_string(u ? u->a_BrackSmithCount : 0); break;
    case 4: value = std::to_string(u ? u->a_ScrollCount : 0); break;
    case 5: {
        long long departures = 0;
        if (u)
            for (int count : {u->a_Map0Count, u->a_Map1Count, u->a_Map2Count, u->a_Map3Count, u->a_Map4Count,
                              u->a_Map5Count, u->a_Map6Count, u->a_Map7Count, u->a_Map8Count, u->a_Map9Count,
                              u->a_Map10Count, u->a_Map11Count})
                departures += count;
        value = std::to_string(departures);
        break;
    }
    case 6: value = timeData ? timeData->StartTimeLoad() : "0:0:0:0:0"; break;
    case 7: value = timeData ? timeData->ClearTimeLoad() : "0:0:0:0:0"; break;
    case 8: value = std::to_string(ArtifactsHeld()); break;
    default: return {};
    }
    // Row 0 takes key 5 and row 8 key 13. A missing label leaves just the colon and the value.
    const int key = 5 + row;  // the row labels stand in OpningText from key 5
    const std::string label = OpningText.ContainsKey(key) ? OpningText[key] : std::string{};
    return label + " : " + value;
}

int AwakeController::ArtifactsHeld() const
{
    const UserData* u = userData.Get();
    if (!u) return 0;
    int held = 0;
    for (const auto& [n, value] : u->u_artifact)
        if (value == 1) ++held;
    return held;
}

// Covers are only removed here, not put back. The steps nest because a higher count includes the
// lower ones: 52 artifacts uncover records 0 and 1, 60 add record 2, and record 3 needs the full
// 63.
void AwakeController::SetDataGuard()
{
    const int n = ArtifactsHeld();
    auto uncover = [this](std::size_t guard) {
        if (auto* g = DataButtonGuards[guard].Get()) g->SetActive(false);
    };
    if (n >= 40) {
        uncover(0);
        if (n >= 50) {
            uncover(1);
            if (n >= 60) uncover(2);
        }
    }
    if (n == kAllArtifacts) uncover(3);
}

void AwakeController::DataButtonActive()
{
    const UserData* u = userData.Get();
    if (u && u->u_artifact_reward > kClearedReward)
        if (auto* button = DataButton.Get()) button->SetActive(true);
}

// Breaks one block per step and waits kBlockSeconds after each, so 100 blocks take about 2
// seconds. A block and its anchor share an index; a block without an anchor goes without effects.
eng::Routine AwakeController::BlockDestroy()
{
    for (std::size_t i = 0; i < EffectObj.size(); ++i) {
        const int a = Rand().Range(0, 3);
        // A block already gone is passed over while its anchor below still bursts, which lets
        // Effect play the breaking again.
        if (eng::SceneObject* block = EffectObj[i].Get()) block->Destroy();
        if (i < BrakeObjParent.size())
            if (eng::SceneObject* anchor = BrakeObjParent[i].Get()) {
                SpawnFrom(BrakeDirection, *anchor, "BrakeDirection");
                SpawnFrom(BrakeObj[static_cast<std::size_t>(a)], *anchor, "BrakeObj");
            }
        // Sounds at blocks 0, 6, 12 and so on, about every 0.12 seconds.
        if (i % kBlocksPerCrash == 0 && SE) SE->CallBrakeSound();
        co_await eng::Wait(kBlockSeconds);
    }
}

eng::Routine AwakeController::DataText(std::string Text, int DataNum, unsigned opening)
{
    const eng::Ref<eng::Label> row = PlayDataTexts[static_cast<std::size_t>(DataNum)];
    if (eng::Label* l = row.Get()) l->text.clear();
    const std::u16string units = ui::ToUtf16(Text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        eng::Label* l = row.Get();
        if (!l || opening != playDataOpenings_) co_return;
        ui::AppendUnit(l->text, units, i);
        co_await eng::Wait(kLetterSeconds);
    }
}

void AwakeController::OpenPanel(const eng::ObjectRef& panel)
{
    eng::SceneObject* p = panel.Get();
    if (!p) return eng::log::Error("AwakeController: a title panel is missing from the scene");
    p->SetAsLastSibling();  // over whatever was opened before it
    p->SetActive(true);
    if (SE) SE->CallMessageSound();
}

// Unlike OpenPanel, this passes over a missing panel silently and plays its sound either way.
void AwakeController::ClosePanel(const eng::ObjectRef& panel)
{
    if (eng::SceneObject* p = panel.Get()) p->SetActive(false);
    if (SE) SE->CallTapSound();
}
