// MainController: the controller of the town ("Main", scene index 1). The town is a
// strip of five facilities that the camera slides between (1 guild, 2 blacksmith,
// 3 storehouse, 4 scroll workshop, 5 guide); the controller switches between them,
// keeps the top bar, shows the message banners, plays the opening and the ending,
// keeps the shared box lists with their cards and the achievements.
//
// Each facility is a part of its own (a TownFacility) in its own folder, which
// owns that facility's state and its view (title, panel, buttons, character:
// FacilityView) and registers with the controller as the scene is built;
// switching walks the table of the five:
//   guild/        facility 1: supplies, reports, the advertisement; its story (GuildStory.cpp)
//   blacksmith/   facility 2: the forge and the repair counter
//   storehouse/   facility 3: equipment, the inventory's tabs and discarding; the
//                 shared box lists and cards (Inventory.cpp)
//   workshop/     facility 4: writing scrolls
//   guide/        facility 5: the map and the departure
//   minigames/    the guild's pinball and roulette
// The controller keeps what the whole town shares:
//   MainController.cpp   start-up, top bar, facility switching, banners, opening
//   Typewriter.cpp       the opening's and the ending's narration
//   Ending.cpp           the ending after the clear event
//   Achievements.cpp     the achievement check, bar and list
//
// Every scene object, label and component it refers to is set by the scene
// builder (TownScene.cpp); none is looked up by code. The facilities reach the
// controller only through TownServices; the scene builders alone include this
// header. Timed sequences are routines owned by the controller's object and take
// their delays in seconds of game time.
#pragma once

#include <string>
#include <vector>

#include "data/DB.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "town/TownFacility.h"
#include "ui/BoxRoutes.h"

class PickaxeCard;
class UserData;
class TimeData;
class Prefabs;
class GameSounds;
class TownMusic;

class MainController : public DB, public BoxRoutes {
public:
    // The update number of this build: a larger number than the one the player last
    // acknowledged shows the update notice once.
    static constexpr int kUpdateTime = 1;
    // The value of the selection fields that means "nothing chosen".
    static constexpr int kNone = 99;
    static constexpr int kFacilityCount = ::kFacilityCount;

    // --- The town's frame -----------------------------------------------------
    eng::ObjectRef MainCamera;  // carries the Panel the opening and the ending slide
    eng::Ref<UserData> userData;
    eng::Ref<TimeData> timeData;
    eng::Ref<Prefabs> prefabs;
    eng::ObjectRef Massage;                 // the message banner (a SystemMassage)
    eng::ObjectRef UnderUI;                 // the bottom bar with the five facility buttons
    int NowPlant = 0;                       // facility shown, 1-5; 0 none
    eng::ObjectRef TopBar;  // the bar holding the labels below; hidden while the opening tells its story
    eng::Ref<eng::Label> GoldText, DigPointText, TicketText, LevelText;
    eng::Ref<eng::Slider> EXPSlider;
    eng::Ref<eng::Label> LvPointText, LvPowerText, LvQualityText;
    eng::ObjectRef OpningTextBox;    // narration box of the opening and the ending
    eng::ObjectRef NarrationCard;    // the painted title card the box shows in place of a title's letters
    eng::ObjectRef UpdateNoticeObj;  // the update notice

    // The boxes on show in the inventory and in the counters' choosers, which
    // HoldingsChanged allocates afresh.
    std::vector<eng::ObjectRef> BoxItem, BoxPickaxe, BoxScroll, BoxArtifact;

    // --- Clear event and ending ------------------------------------------------
    eng::ObjectRef ClearPanel;      // covers the screen at the end; its colour is set by code
    eng::ObjectRef BackMenuButton;  // back to the title once the ending has finished

    // --- Inventory browser (storehouse) -----------------------------------------
    eng::ObjectRef ItemBox;
    eng::ObjectRef BoxItemParent, BoxPickaxeParent, BoxScrollParent, BoxArtifactParent;
    // The card shown now; the item descriptions are the table DB::ItemInfo.
    eng::ObjectRef ItemInfo;
    eng::ObjectRef ItemInfoIcon;
    eng::ObjectRef ItemInfoParent;
    eng::ObjectRef PickaxeInfo;  // the pickaxe card's object, shared by the storehouse and the counters
    eng::Ref<PickaxeCard> Card;  // the card itself: what it shows and whom it tells

    // --- Achievements ------------------------------------------------------------
    eng::ObjectRef AchievementList;            // the list the storehouse opens
    std::vector<eng::ObjectRef> Achievements;  // the list's entries, by achievement number
    eng::ObjectRef AchievementBar;             // carries a Panel
    eng::Ref<eng::Label> AchievementBarText;
    eng::Ref<eng::Label> AchievementCountText;  // "n / 72" above the list

    // --- Component hooks -----------------------------------------------------------
    void Awake() override;
    void Start() override;

    // --- The town's frame (MainController.cpp) -----------------------------------
    // The first frame's set-up: the box lists and the facilities' choices made
    // afresh (HoldingsChanged), then the opening on a new game or else the update
    // notice (OpeningOrUpdateNotice).
    void Setup();
    // Fresh, empty box lists sized by the holdings, and every facility's Reset; run
    // again by the facilities after the pickaxe or item counts change.
    void HoldingsChanged();
    // Starts the opening while the player has not seen it, otherwise shows the
    // update notice when this build's is new to them. Settled once a visit.
    void OpeningOrUpdateNotice();
    // Refreshes gold, lanterns, dig points, level, experience bar and level bonuses.
    void TopUI();
    // Switches to facility Number (1-5).
    void ChoiceUI(int Number);
    void TitleActive(int Number);
    void TitleActiveFalse();
    void InfoActive(int Number);
    void InfoActiveFalse();
    // Message Number of MassageList on the banner: red, white, white after SP.
    void InstantMassage(int Number);
    void InstantMassageWhite(int Number);
    void InstantSPMassage(int Number, int SP);
    // The opening of a new game.
    eng::Routine FirstAwake();
    void UpdateNotice();
    // Marks this build's update notice as seen and stores it.
    void AcknowledgeUpdate();
    void UpdateNoticeClose();
    // Back to the title.
    void BackAwake();
    // The camera x of facility Number.
    static float CameraX(int Number) { return FacilityOf(Number).cameraX; }
    // Takes facility `facility` (held by `holder`'s object) into the table the
    // switch walks; each facility's builder calls it once.
    void AddFacility(TownFacility& facility, eng::SceneObject& holder);
    // Facility Number's part, or nullptr when the scene has none.
    TownFacility* Facility(int Number) const;

    // --- Narration (Typewriter.cpp) ---------------------------------------------------
    eng::Routine OpningTextNovel(int novelListIndex);
    eng::Routine EndingTextNovel(std::string EndingText);
    // Shows the painted card `picture` in the narration box over its text (which
    // goes on being typed, unseen), or with an empty name the text again.
    void ShowNarrationCard(const std::string& picture);

    // --- Ending (Ending.cpp) ----------------------------------------------------------
    eng::Routine Ending();

    // --- Storehouse: inventory (storehouse/Inventory.cpp) ---------------------------------------------
    // Fills the four lists of the inventory (the storehouse opens and switches them).
    void FillItemBox();
    void CloseItemBox();
    void BoxItemInstant();
    void BoxPickaxeInstant();
    // Lists every pickaxe in the box list `parent` for a use (PickaxeBoxPrefab's
    // statuses); the boxes on screen are kept in BoxPickaxe.
    void ListPickaxes(eng::SceneObject& parent, int status);
    void BoxScrollInstant();
    void BoxArtifactllInstant();
    void BoxItemDestroy();
    void BoxPickaxeDestroy();
    void BoxScrollDestroy();
    void BoxArtifactDestroy();
    // A chooser's list of items (the forge's, the workshop's): fresh and empty, then
    // box `box` kept as item `id`'s.
    void NewItemBoxes();
    void KeepItemBox(int id, eng::SceneObject& box);
    void ItemInfoInstant(int Number) override;
    void ScrollInfoInstant(int Number) override;
    void ArtifactInfoInstant(int Number) override;
    void OpnePickaxeInfo(int Numebr, int Status) override;

    // --- Achievements (Achievements.cpp) --------------------------------------------------
    void AchievementCheck();
    void AchievementSet();
    eng::Routine CallAchievementBar(int num);
    // Whether achievement n's condition holds for this record now.
    static bool AchievementReached(int n, const UserData& user);

    // The scene's sound effects and music (silent stand-ins while it has none).
    GameSounds& SE() const;
    TownMusic& BGM() const;

private:
    struct FacilityEntry {
        eng::ObjectRef holder;  // the facility's object, which it lives and dies with
        TownFacility* facility = nullptr;
    };
    std::vector<FacilityEntry> facilities_;  // index = number - 1
    // The opening started in this visit of the town: no set-up of this visit starts
    // it again or shows the update notice.
    bool openingThisVisit_ = false;

    // Starts a typewriter or scene routine owned by this controller.
    void Run(eng::Routine routine, const char* what);
    static void RemoveAll(std::vector<eng::ObjectRef>& objects);
    // The ending's play-record lines and credits, in the order they are typed.
    std::string RecordLine(int label, const std::string& value) const;
};
