// The town's services to its facilities: each one call on the town's controller.
#include "town/TownServices.h"

#include "player/TimeData.h"
#include "player/UserData.h"
#include "town/MainController.h"
#include "ui/PickaxeCard.h"
#include "ui/UiKit.h"

// Turns each request from a facility into a call on the town's controller, or into a reference to
// something the controller holds. The only state is the handle town_, and every request reaches
// the controller through Town(), so copies of this object made for different facilities all act on
// the same town.
TownServices::TownServices(MainController* town) : town_(town) {}

TownServices::operator bool() const { return static_cast<bool>(town_); }

// Dereferences the handle without testing it, so the town must still exist; a routine that has
// waited tests operator bool before calling anything else here.
MainController& TownServices::Town() const { return *town_; }

UserData& TownServices::User() const { return *Town().userData; }
TimeData& TownServices::Clock() const { return *Town().timeData; }
// The controller itself is returned as the DB, so the facilities read the same tables as the town.
const DB& TownServices::Tables() const { return Town(); }
Prefabs* TownServices::Templates() const { return Town().prefabs.Get(); }

void TownServices::InstantMassage(int Number) const { Town().InstantMassage(Number); }
void TownServices::InstantMassageWhite(int Number) const { Town().InstantMassageWhite(Number); }
void TownServices::InstantSPMassage(int Number, int SP) const { Town().InstantSPMassage(Number, SP); }
void TownServices::TopUI() const { Town().TopUI(); }
void TownServices::HoldingsChanged() const { Town().HoldingsChanged(); }
void TownServices::AchievementCheck() const { Town().AchievementCheck(); }

void TownServices::ChoiceUI(int Number) const { Town().ChoiceUI(Number); }
void TownServices::ShowNavigation(bool shown) const { ui::Show(Town().UnderUI, shown); }
void TownServices::HideTitles() const { Town().TitleActiveFalse(); }
eng::SceneObject* TownServices::Camera() const { return Town().MainCamera.Get(); }
void TownServices::LoadScene(int Number) const { Town().SeceneManage(Number); }
void TownServices::Shake(eng::SceneObject& object) const { Town().Shake(object); }
void TownServices::Run(eng::Routine routine, std::string where) const
{
    // Both arguments were taken by value and are moved on, which hands the routine over to the
    // controller.
    Town().StartRoutine(std::move(routine), std::move(where));
}
void TownServices::PlayEnding() const { Run(Town().Ending(), "MainController.Ending"); }

GameSounds& TownServices::SE() const { return Town().SE(); }

void TownServices::RemoveItemBoxes() const { Town().BoxItemDestroy(); }
void TownServices::RemovePickaxeBoxes() const { Town().BoxPickaxeDestroy(); }
void TownServices::NewItemBoxes() const { Town().NewItemBoxes(); }
void TownServices::KeepItemBox(int id, eng::SceneObject& box) const { Town().KeepItemBox(id, box); }
void TownServices::ListPickaxes(eng::SceneObject& parent, int status) const { Town().ListPickaxes(parent, status); }
void TownServices::FillItemBox() const { Town().FillItemBox(); }
void TownServices::CloseItemBox() const { Town().CloseItemBox(); }
void TownServices::ListInventoryBoxes() const
{
    MainController& t = Town();
    t.BoxItemInstant();
    t.BoxPickaxeInstant();
    t.BoxScrollInstant();
    t.BoxArtifactllInstant();
}
void TownServices::RemoveInventoryBoxes() const
{
    MainController& t = Town();
    t.BoxItemDestroy();
    t.BoxPickaxeDestroy();
    t.BoxScrollDestroy();
    t.BoxArtifactDestroy();
}
eng::ObjectRef TownServices::ItemCard() const { return Town().ItemInfo; }
PickaxeCard* TownServices::Card() const { return Town().Card.Get(); }
eng::ObjectRef TownServices::PickaxeCardObject() const { return Town().PickaxeInfo; }
void TownServices::OpnePickaxeInfo(int Number, int Status) const { Town().OpnePickaxeInfo(Number, Status); }
