// AwakeController: the title. It breaks the wall of blocks over the menu when the
// player taps, opens the play-record panel with the player's statistics typed out
// letter by letter, opens the information panels and the credits, uncovers the
// collector's records as artifacts are collected, and starts the game in the town.
// Like every controller it derives from DB and builds its own tables when created.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/DB.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "ui/Prefabs.h"

class UserData;
class TimeData;
class SE;

class AwakeController : public DB {
public:
    // The scene's fields, in the order the scene sets them.
    eng::Ref<UserData> userData;
    eng::Ref<TimeData> timeData;
    eng::Ref<::SE> SE;
    std::array<eng::Ref<eng::Label>, 9> PlayDataTexts;
    std::vector<eng::ObjectRef> EffectObj;       // the blocks that break, in breaking order
    std::vector<eng::ObjectRef> BrakeObjParent;  // where each block's effects appear
    Prefab BrakeDirection;                       // the strike on each breaking block
    std::array<Prefab, 3> BrakeObj;              // the break effects, one drawn at random per block
    eng::ObjectRef Credit;
    eng::ObjectRef TapButton;
    eng::ObjectRef PlayDataPanel;
    eng::ObjectRef MapDataPanel;
    eng::ObjectRef BlackSmithDataPanel;
    eng::ObjectRef BlockDataPanel;
    eng::ObjectRef PPPanel;
    eng::ObjectRef DataButton;
    std::array<eng::ObjectRef, 4> DataButtonGuards;
    // The menu the wall hides until the tap, and the collector's records behind the
    // data button: the list of the four and one panel for each.
    eng::ObjectRef Menu;
    eng::ObjectRef RecordsPanel;
    std::array<eng::ObjectRef, 4> RecordPanels;

    void Awake() override;

    // The tap on the title: the wall breaks and the menu is uncovered.
    void TapDig();
    // Breaks the blocks again (the anchors burst even where the blocks are gone).
    void Effect();
    void StartGame();
    void CallCredit(bool Flag);
    void OpnePlayData();
    void ClosePlayData();
    void OpneMapData();
    void CloseMapData();
    void OpneBlackSmithData();
    void CloseBlackSmithData();
    void OpneBlockData();
    void CloseBlockData();
    void OpnePP();
    void ClosePP();
    // The collector's records: the list behind the data button, and record 0-3.
    void OpenRecords();
    void CloseRecords();
    void OpenRecord(int Number);
    void CloseRecord(int Number);

    // Seconds between two blocks of the breaking wall, and between two typed characters.
    static constexpr double kBlockSeconds = 0.02;
    static constexpr double kLetterSeconds = 0.025;

    // The text of play-record row 0-8.
    std::string PlayDataRow(int row) const;
    // Number of artifacts held.
    int ArtifactsHeld() const;

private:
    void SetDataGuard();
    void DataButtonActive();
    eng::Routine BlockDestroy();
    eng::Routine DataText(std::string Text, int DataNum, unsigned opening);
    void OpenPanel(const eng::ObjectRef& panel);
    void ClosePanel(const eng::ObjectRef& panel);

    unsigned playDataOpenings_ = 0;  // a row's typing stops once the panel is opened anew
};
