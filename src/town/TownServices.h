// TownServices: what the town offers its facilities, and nothing else. A part is
// given it when it is built and reaches the rest of the town only through it:
// the player's record and clock stamps, the static tables and templates, the
// message banners, the top bar and the achievement check, switching facilities
// and the bottom bar, the sounds, the shared box lists and the pickaxe card.
// Parts that need each other are given each other by their builders.
//
// It holds a handle to the town's controller: it comes back empty (false) once
// the town is gone, so a routine resuming late can tell.
#pragma once

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/SceneObject.h"

class DB;
class GameSounds;
class MainController;
class PickaxeCard;
class Prefabs;
class TimeData;
class UserData;

class TownServices {
public:
    TownServices() = default;
    TownServices(MainController* town);

    explicit operator bool() const;

    // --- The record, the tables and the templates -----------------------------------
    UserData& User() const;
    TimeData& Clock() const;
    const DB& Tables() const;
    // The scene's templates, or nullptr in a scene built without them.
    Prefabs* Templates() const;

    // --- Banners, the top bar, achievements ----------------------------------------
    // Message Number of the message list on the banner: red, white, white after SP.
    void InstantMassage(int Number) const;
    void InstantMassageWhite(int Number) const;
    void InstantSPMassage(int Number, int SP) const;
    // Refreshes the top bar after gold, lanterns, dig points or experience change.
    void TopUI() const;
    // After the holdings' counts change (a pickaxe or a scroll more or fewer): the
    // box lists are made afresh, empty and sized by the holdings, and every
    // facility's choices are cleared. The opening and the update notice, which the
    // town's first frame settles for the whole visit, are not looked at again.
    void HoldingsChanged() const;
    void AchievementCheck() const;

    // --- Switching facilities and the bars -------------------------------------------
    void ChoiceUI(int Number) const;
    // Shows or hides the bottom bar, which scenes hide so that the player stays.
    void ShowNavigation(bool shown) const;
    // Hides every facility's title (the pinball board has none).
    void HideTitles() const;
    // The town's camera, which the pinball board borrows.
    eng::SceneObject* Camera() const;
    // Loads scene Number (0 title, 1 town, 2 mine).
    void LoadScene(int Number) const;
    // Shakes an object briefly, as a refusal does.
    void Shake(eng::SceneObject& object) const;
    // Starts a routine owned by the town, which goes on whichever facility is shown.
    void Run(eng::Routine routine, std::string where) const;
    // Plays the ending, which outlives every facility's panel.
    void PlayEnding() const;

    // --- Sounds -------------------------------------------------------------------------
    GameSounds& SE() const;

    // --- The shared box lists and cards ----------------------------------------------------
    // The boxes on show in the inventory and in the counters' choosers are the
    // town's lists, by item id and by pickaxe number; a facility changes them only
    // through these calls. Removing takes the boxes off the screen.
    void RemoveItemBoxes() const;
    void RemovePickaxeBoxes() const;
    // A chooser's own list of items: a fresh, empty list (one place per item id),
    // then each box it shows kept in the place of its item.
    void NewItemBoxes() const;
    void KeepItemBox(int id, eng::SceneObject& box) const;
    // Lists every pickaxe in the box list `parent` for a use (PickaxeBoxPrefab's
    // statuses); the town keeps the boxes on screen.
    void ListPickaxes(eng::SceneObject& parent, int status) const;
    // The inventory: shown with its four lists, closed; its lists alone, made
    // again or removed.
    void FillItemBox() const;
    void CloseItemBox() const;
    void ListInventoryBoxes() const;
    void RemoveInventoryBoxes() const;
    // The item card shown now, if any.
    eng::ObjectRef ItemCard() const;
    // The pickaxe card, opened on pickaxe Number for a box status's use.
    PickaxeCard* Card() const;
    eng::ObjectRef PickaxeCardObject() const;
    void OpnePickaxeInfo(int Number, int Status) const;

private:
    MainController& Town() const;
    eng::Ref<MainController> town_;
};
