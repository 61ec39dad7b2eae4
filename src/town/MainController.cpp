// The town's frame: start-up, the top bar, switching between the five
// facilities, the message banners, the opening of a new game, the update notice
// and the way back to the title.
#include "player/Amount.h"
#include "town/MainController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "player/UserData.h"
#include "audio/TownMusic.h"
#include "ui/Panel.h"
#include "ui/PictureNames.h"
#include "ui/Sound.h"
#include "ui/SystemMassage.h"
#include "ui/UiKit.h"

namespace {

// How long the camera takes to slide from one facility to another.
constexpr double kCameraMoveSeconds = 0.6;

// Where the opening's camera stands: the village by the sea, east of the town.
constexpr eng::Vec2 kOpeningCamera{55, 0};
// The opening's camera slides take this long each way.
constexpr double kOpeningSlideSeconds = 9.5;

using ui::SetText;

// "+" and the bonus, as the top bar shows a level's bonuses.
std::string Plus(int value)
{
    std::string text = "+";
    text += std::to_string(value);
    return text;
}

}  // namespace

void MainController::Awake() { DicSetUp(); }

void MainController::Start()
{
    Setup();
    TopUI();
    AchievementCheck();
}

GameSounds& MainController::SE() const { return SoundsOf(*this); }
TownMusic& MainController::BGM() const { return MusicOf(GetScene()); }

void MainController::AddFacility(TownFacility& facility, eng::SceneObject& holder)
{
    const int n = facility.Number();
    if (!IsFacility(n)) {
        eng::log::Error("AddFacility: no facility " + std::to_string(n));
        return;
    }
    if (facilities_.size() < static_cast<std::size_t>(kFacilityCount)) facilities_.resize(kFacilityCount);
    facilities_[static_cast<std::size_t>(n - 1)] = {&holder, &facility};
}

TownFacility* MainController::Facility(int Number) const
{
    if (!IsFacility(Number) || static_cast<std::size_t>(Number) > facilities_.size()) return nullptr;
    const FacilityEntry& e = facilities_[static_cast<std::size_t>(Number - 1)];
    return e.holder ? e.facility : nullptr;
}

void MainController::Run(eng::Routine routine, const char* what) { StartRoutine(std::move(routine), what); }

void MainController::RemoveAll(std::vector<eng::ObjectRef>& objects)
{
    for (auto& o : objects)
        if (eng::SceneObject* obj = o.Get()) obj->Destroy();
}

// --- Set-up and top bar ------------------------------------------------------

void MainController::Setup()
{
    HoldingsChanged();
    OpeningOrUpdateNotice();
}

void MainController::HoldingsChanged()
{
    UserData& user = *userData;
    BoxItem.assign(user.u_item.Count(), {});
    BoxPickaxe.assign(static_cast<std::size_t>(user.upc + 1), {});
    BoxScroll.assign(user.u_scroll.Count(), {});
    BoxArtifact.assign(user.u_artifact.Count(), {});
    for (int n = 1; n <= kFacilityCount; ++n)
        if (TownFacility* f = Facility(n)) f->Reset();
}

// The first frame settles this for the visit: the opening, once started, is not
// started again, and a notice shown is acknowledged at once, so that asking again
// later in the visit (as a set-up after a forge or a supply would) finds nothing to do.
void MainController::OpeningOrUpdateNotice()
{
    UserData& user = *userData;
    // The visit that tells a newcomer the story is no time for news of an update: the
    // notice waits for the next start. The opening itself plays once a visit.
    if (openingThisVisit_) return;
    if (user.FirstAwakeMain != 0) {
        UpdateNotice();
        return;
    }
    openingThisVisit_ = true;
    Run(FirstAwake(), "MainController.FirstAwake");
}

void MainController::TopUI()
{
    UserData& user = *userData;
    const int level = user.u_Level();
    SetText(GoldText, std::to_string(user.u_item[0]));
    SetText(TicketText, std::to_string(user.u_ticket));
    SetText(DigPointText, std::to_string(user.DigPoint));
    SetText(LevelText, std::to_string(level));
    SetText(LvPointText, Plus(LevelPoint[level]));
    SetText(LvPowerText, Plus(LevelPower[level]));
    SetText(LvQualityText, Plus(LevelQuality[level]));
    if (eng::Slider* bar = EXPSlider.Get()) {
        // Experience past the last bound keeps the top level with a full bar.
        bar->minValue = 0;
        bar->maxValue = static_cast<float>(LevelEXP[level + 1] - LevelEXP[level]);
        bar->SetValueWithoutNotify(static_cast<float>(user.u_EXP - LevelEXP[level]));
    }
}

// --- Switching facility --------------------------------------------------------

void MainController::ChoiceUI(int Number)
{
    if (!IsFacility(Number)) {
        eng::log::Error("ChoiceUI: no facility " + std::to_string(Number));
        return;
    }
    if (eng::SceneObject* camera = MainCamera.Get()) {
        const eng::Vec2 at = camera->LocalPosition();
        eng::MoveTo(*camera, {CameraX(Number), at.y}, kCameraMoveSeconds);
    }
    // A facility may decide what it offers before its panel appears (the workshop does).
    if (TownFacility* f = Facility(Number)) f->BeforeEnter();
    TitleActive(Number);
    CloseItemBox();
    NowPlant = 0;
    InfoActive(Number);
    SE().CallTapSound();

    UserData& user = *userData;
    AddTo(user.a_PlantCount, 1);
    user.AchievementSave();
    AchievementCheck();
}

void MainController::TitleActive(int Number)
{
    TitleActiveFalse();
    InfoActiveFalse();
    if (TownFacility* f = Facility(Number)) ui::Show(f->view.title, true);
}

void MainController::TitleActiveFalse()
{
    for (int n = 1; n <= kFacilityCount; ++n)
        if (TownFacility* f = Facility(n)) ui::Show(f->view.title, false);
}

void MainController::InfoActive(int Number)
{
    InfoActiveFalse();
    TownFacility* f = Facility(Number);
    if (!f) return;
    ui::Show(f->view.panel, true);
    f->Enter();
    NowPlant = Number;
}

void MainController::InfoActiveFalse()
{
    if (TownFacility* f = Facility(NowPlant)) f->Leave();
    for (int n = 1; n <= kFacilityCount; ++n)
        if (TownFacility* f = Facility(n)) ui::Show(f->view.panel, false);
}

// --- Banners -------------------------------------------------------------------

namespace {

SystemMassage* ShownBanner(const eng::ObjectRef& banner)
{
    eng::SceneObject* o = banner.Get();
    if (!o) return nullptr;
    o->SetActive(true);
    return o->Get<SystemMassage>();
}

}  // namespace

void MainController::InstantMassage(int Number)
{
    if (!MassageList.ContainsKey(Number)) {
        eng::log::Error("InstantMassage: no message " + std::to_string(Number));
        return;
    }
    if (SystemMassage* banner = ShownBanner(Massage)) banner->MassageWriting(MassageList[Number]);
}

void MainController::InstantMassageWhite(int Number)
{
    if (!MassageList.ContainsKey(Number)) {
        eng::log::Error("InstantMassageWhite: no message " + std::to_string(Number));
        return;
    }
    if (SystemMassage* banner = ShownBanner(Massage)) banner->MassageWritingWhite(MassageList[Number]);
}

void MainController::InstantSPMassage(int Number, int SP)
{
    if (!MassageList.ContainsKey(Number)) {
        eng::log::Error("InstantSPMassage: no message " + std::to_string(Number));
        return;
    }
    if (SystemMassage* banner = ShownBanner(Massage)) banner->SPMassageWriting(MassageList[Number], SP);
}

// --- Opening, update notice, way back ----------------------------------------------

eng::Routine MainController::FirstAwake()
{
    Panel* cameraPanel = MainCamera ? MainCamera->Get<Panel>() : nullptr;

    // 1. The narration box over the village by the sea; the camera sinks below it.
    // The top bar's holdings stay out of sight until the story has been told.
    ui::Show(OpningTextBox, true);
    ui::Show(UnderUI, false);
    ui::Show(TopBar, false);
    BGM().StopBGM();
    if (eng::SceneObject* camera = MainCamera.Get()) camera->SetLocalPosition(kOpeningCamera);
    if (cameraPanel) {
        cameraPanel->duration = kOpeningSlideSeconds;
        cameraPanel->SlideOut();
    }
    BGM().Callsea();
    co_await eng::Wait(0.5);

    // 2.-5. The three lines of the story so far, then the title line.
    SE().CallMessageSound();
    Run(OpningTextNovel(0), "MainController.OpningTextNovel");
    co_await eng::Wait(3.0);
    Run(OpningTextNovel(1), "MainController.OpningTextNovel");
    SE().CallMessageSound();
    co_await eng::Wait(3.0);
    SE().CallMessageSound();
    Run(OpningTextNovel(2), "MainController.OpningTextNovel");
    co_await eng::Wait(3.0);
    SE().CallMessageSound();
    Run(OpningTextNovel(3), "MainController.OpningTextNovel");
    ShowNarrationCard(pic::kTitleLogo);
    co_await eng::Wait(3.0);

    // 6. Back up to the village while the town's music starts.
    cameraPanel = MainCamera ? MainCamera->Get<Panel>() : nullptr;
    if (cameraPanel) cameraPanel->SlideIn();
    BGM().CallMainScenes();
    co_await eng::Wait(10.0);

    // 7. Into the guild, whose first visit greets the newcomer.
    ShowNarrationCard("");
    ui::Show(OpningTextBox, false);
    ui::Show(TopBar, true);
    ChoiceUI(facility::kGuild);
    userData->FirstAwakeMain = 1;
    userData->FlagSave();
}

void MainController::UpdateNotice()
{
    UserData& user = *userData;
    if (user.u_update_time < user.m_update_time) {
        ui::Show(UpdateNoticeObj, true);
        AcknowledgeUpdate();
    }
}

void MainController::AcknowledgeUpdate()
{
    UserData& user = *userData;
    user.u_update_time = user.m_update_time;
    user.UpdateDataSave();
}

void MainController::UpdateNoticeClose() { ui::Show(UpdateNoticeObj, false); }

void MainController::BackAwake() { SeceneManage(0); }
