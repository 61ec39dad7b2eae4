// The list boxes: what a tap asks of the scene's controller in the town and in
// the mine, the counts they show, and the tap sound that follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/OffscreenText.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "player/TimeData.h"
#include "player/UserData.h"
#include "ui/ArtifactBoxPrefab.h"
#include "ui/BoxRoutes.h"
#include "ui/ItemBoxPrefab.h"
#include "ui/PickaxeBoxPrefab.h"
#include "ui/Prefabs.h"
#include "ui/ScrollBoxPrefab.h"
#include "ui/Sound.h"

namespace {

// Writes down every route a box takes: the controller's cards and, as the counter
// that spawned a material chooser's boxes, its slots.
class RecordingRoutes : public eng::Component, public BoxRoutes, public MaterialRoutes {
public:
    // Routes in the order they were asked for, each written with eng::Op. A button's op has the
    // same form, so one literal such as "AddMaterial(2,1)" can be checked against both.
    std::vector<std::string> calls;
    void ItemInfoInstant(int n) override { calls.push_back(eng::Op("ItemInfoInstant", n)); }
    void ArtifactInfoInstant(int n) override { calls.push_back(eng::Op("ArtifactInfoInstant", n)); }
    void ScrollInfoInstant(int n) override { calls.push_back(eng::Op("ScrollInfoInstant", n)); }
    void OpneScrollInfo(int n) override { calls.push_back(eng::Op("OpneScrollInfo", n)); }
    void OpnePickaxeInfo(int n, int s) override { calls.push_back(eng::Op("OpnePickaxeInfo", n, s)); }
    void AddMaterial(int i, int m) override { calls.push_back(eng::Op("AddMaterial", i, m)); }
    void AddSubMaterial(int i, int m) override { calls.push_back(eng::Op("AddSubMaterial", i, m)); }
    void AddScrollMaterial(int i, int m) override { calls.push_back(eng::Op("AddScrollMaterial", i, m)); }
};

// Tallies tap sounds alone. The other sounds have empty bodies, so a box that played one of them
// instead would leave taps unchanged and fail the count.
class CountingSounds : public eng::Component, public GameSounds {
public:
    int taps = 0;
    void CallTapSound() override { ++taps; }
    void CallMessageSound() override {}
    void CallBrakeSound() override {}
    void CallPickaxeSound() override {}
    void CallBlackSmithSound() override {}
    void CallScrollSound() override {}
    void CallArtifactSound() override {}
    void CallBumpSound() override {}
};

// One scene holding what a box looks for: the player's data, a controller, sounds and the
// templates. The tests name it "Main" for the town or "Dig" for the mine. The engine is given the
// addresses of random, clock and prefs, so these are declared before it and outlive it.
struct BoxScene {
    eng::SeededRandom random{1};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    eng::Engine engine{{&random, &clock, &prefs, nullptr}};
    // Set by the scene builder in the constructor, so a test can use these pointers as soon as the
    // fixture is built.
    UserData* user = nullptr;
    RecordingRoutes* routes = nullptr;
    CountingSounds* sounds = nullptr;
    Prefabs* prefabs = nullptr;
    eng::SceneObject* list = nullptr;

    explicit BoxScene(const char* sceneName)
    {
        engine.RegisterScene(1, sceneName, [this](eng::Scene& s) {
            s.Canvas().AddChild("TimeData").Add<TimeData>();
            user = &s.Canvas().AddChild("UserData").Add<UserData>();
            routes = &s.Canvas().AddChild("Controller").Add<RecordingRoutes>();
            sounds = &s.Canvas().AddChild("SE").Add<CountingSounds>();
            prefabs = &s.Canvas().AddChild("Prefabs").Add<Prefabs>();
            AddSharedTemplates(*prefabs);
            list = &s.Canvas().AddChild("List");
        });
        engine.Boot(1);
        Frame();  // the record's first start
    }
    void Frame() { engine.Frame(1.0 / 60.0); }
    // Puts a copy of the template at index under the list. The result is dereferenced unchecked,
    // so index must name a template that exists. Set the box's status or number before running a
    // frame, then read its op or count.
    eng::SceneObject& Spawn(const std::vector<Prefab>& templates, int index)
    {
        eng::SceneObject& box = *SpawnFrom(templates, index, *list, "test");
        return box;
    }
    // Calls the button's handler directly, without pointer input or hit testing, so the route is
    // in calls on return and no frame is needed.
    void Tap(eng::SceneObject& box) { box.Get<eng::Button>()->onClick(); }
    std::string Op(eng::SceneObject& box) { return box.Get<eng::Button>()->op; }
    // Needs a child named ItemCountText, which the item and scroll boxes have.
    std::string Count(eng::SceneObject& box) { return box.FindChild("ItemCountText")->Get<eng::Label>()->text; }
};

TEST(ItemBoxPrefab, InTheTownEachStatusHasItsRouteAndTheCountFollowsTheHoldings)
{
    BoxScene s("Main");
    s.user->u_item.Set(2, 3);
    // Indexed by status. The first number is the item and the second is the slot given to
    // PlaceFor, so status 2 with item 2 and slot 1 expects AddSubMaterial(2,1). Status 0 opens the
    // card and drops the slot.
    const char* routes[] = {"ItemInfoInstant(2)", "AddMaterial(2,1)", "AddSubMaterial(2,1)", "AddScrollMaterial(2,1)"};
    for (int status = 0; status <= 3; ++status) {
        eng::SceneObject& box = s.Spawn(s.prefabs->BoxItem, 2);
        auto* c = box.Get<ItemBoxPrefab>();
        c->PlaceFor(*s.routes, status, 1);
        s.Frame();
        EXPECT_EQ(s.Op(box), routes[status]);
        s.Tap(box);
        // The recorder is shared by all four passes, so only the newest entry belongs to this box.
        EXPECT_EQ(s.routes->calls.back(), routes[status]);
        EXPECT_EQ(s.Count(box), "3");
    }
    EXPECT_EQ(s.sounds->taps, 4);

    // This box has already had a frame when the holdings drop from 3 to 2, so showing "2" proves
    // the count is read again later and not just at the start.
    eng::SceneObject& box = s.Spawn(s.prefabs->BoxItem, 2);
    s.Frame();
    s.user->u_item.Set(2, 2);  // one placed in a material slot
    s.Frame();
    EXPECT_EQ(s.Count(box), "2");
}

TEST(ItemBoxPrefab, LongCountsGetSmallerDigitsAndStayOnOneLineOfTheBadge)
{
    OffscreenText measure(1080, 200);
    ASSERT_TRUE(measure.error.empty()) << measure.error;
    BoxScene s("Main");
    eng::SceneObject& box = s.Spawn(s.prefabs->BoxItem, 1);
    eng::SceneObject& badge = *box.FindChild("ItemCountText");
    float last = 1000;
    for (int count : {7, 99999, 123456, 1234567, 2147483647}) {
        s.user->u_item.Set(1, count);
        s.Frame();
        const eng::Label& label = *badge.Get<eng::Label>();
        EXPECT_EQ(label.text, std::to_string(count)) << "plain digits, however many";
        EXPECT_LE(label.fontSize, last) << count;
        last = label.fontSize;
        const auto& lines = measure.text->Layout(label.text, label.fontSize, label.bold, badge.CanvasRect().w);
        EXPECT_EQ(lines.size(), 1u) << count << " wraps";
    }
    s.user->u_item.Set(1, 12);
    s.Frame();
    EXPECT_EQ(badge.Get<eng::Label>()->fontSize, 36) << "short counts keep their size";
}

TEST(ItemBoxPrefab, InTheMineTheCountIsEmptyAndATapOpensTheCard)
{
    BoxScene s("Dig");
    // Seven are held, so an empty label cannot be put down to having none.
    s.user->u_item.Set(5, 7);
    eng::SceneObject& box = s.Spawn(s.prefabs->BoxItem, 5);
    // The mine's result panel spawns its haul uncounted and gives it to no counter:
    // whatever the status, the mine has one route.
    box.Get<ItemBoxPrefab>()->Status = 2;
    box.Get<ItemBoxPrefab>()->CountsHoldings = false;
    s.Frame();
    EXPECT_EQ(s.Count(box), "");
    s.Tap(box);
    // In the town, status 2 would have gone to AddSubMaterial. Comparing the whole list also
    // proves that the tap asked for nothing else.
    EXPECT_EQ(s.routes->calls, (std::vector<std::string>{"ItemInfoInstant(5)"}));
}

TEST(ScrollBoxPrefab, ShowsTheCountHeldAndRoutesByStatus)
{
    BoxScene s("Dig");
    s.user->u_scroll.Set(7, 4);
    // Status 1 asks for the instant card and status 2 for OpneScrollInfo, here in the mine.
    for (int status : {1, 2}) {
        eng::SceneObject& box = s.Spawn(s.prefabs->BoxScroll, 7);
        box.Get<ScrollBoxPrefab>()->Status = status;
        s.Frame();
        EXPECT_EQ(s.Count(box), "4");
        s.Tap(box);
    }
    EXPECT_EQ(s.routes->calls, (std::vector<std::string>{"ScrollInfoInstant(7)", "OpneScrollInfo(7)"}));
    EXPECT_EQ(s.sounds->taps, 2);
}

TEST(PickaxeBoxPrefab, MarksAPickaxeThatAnyEquipSlotNamesAndShowsItsPowerAndDurability)
{
    BoxScene s("Main");
    s.user->upc = 3;
    for (int n = 0; n < 3; ++n) {
        s.user->upk.Set(n, n);
        s.user->upp.Set(n, 10 + n);
        s.user->upd.Set(n, 5 + n);
        s.user->upmd.Set(n, 30);
    }
    s.user->upe.Set(0, 2);
    for (int number : {0, 2}) {
        eng::SceneObject& box = s.Spawn(s.prefabs->BoxPickaxe, number);
        auto* c = box.Get<PickaxeBoxPrefab>();
        c->PickaxeNumber = number;
        c->Status = 3;
        s.Frame();
        EXPECT_EQ(c->EquipmentText->ActiveSelf(), number == 2) << number;
        EXPECT_EQ(c->StatsText->text, "掘力 " + std::to_string(s.user->upp[number]) + "\n耐久 " +
                                          std::to_string(s.user->upd[number]) + "/" +
                                          std::to_string(s.user->upmd[number]));
        s.Tap(box);
    }
    EXPECT_EQ(s.routes->calls, (std::vector<std::string>{"OpnePickaxeInfo(0,3)", "OpnePickaxeInfo(2,3)"}));
}

TEST(ArtifactBoxPrefab, OpensTheArtifactCardInTheTownAndTheMine)
{
    for (const char* scene : {"Main", "Dig"}) {
        // A new scene for each pass starts with an empty record, so the list below holds this tap
        // alone.
        BoxScene s(scene);
        eng::SceneObject& box = s.Spawn(s.prefabs->BoxArtifact, 42);
        s.Frame();
        EXPECT_EQ(s.Op(box), "ArtifactInfoInstant(42)");
        s.Tap(box);
        EXPECT_EQ(s.routes->calls, (std::vector<std::string>{"ArtifactInfoInstant(42)"})) << scene;
    }
}

}  // namespace
