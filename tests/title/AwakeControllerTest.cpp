// The title through its controller: the wall breaking on its timetable, the covers
// and the data button by the record, the play-record rows typed out, the panels
// and their sounds, and the start into the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../audio/SoundWorld.h"
#include "audio/SoundLibrary.h"
#include "player/UserData.h"
#include "title/AwakeController.h"
#include "title/TitleScene.h"
#include "title/TitleWidgets.h"

namespace {

// Puts the title scene on top of the SoundWorld harness. A test that needs a record fills a
// PrefStore first and hands it in, and that store must outlive this object.
struct Title : SoundWorld {
    explicit Title(eng::PrefStore* store = nullptr) : SoundWorld(store)
    {
        // Only scene 0 gets content from this builder. A load of another scene leaves it empty,
        // which is enough for StartGame's test, since that one looks only at the scene's name.
        build = [](eng::Scene& s) {
            if (s.Index() == 0) BuildTitleScene(s);
        };
    }
    AwakeController& Controller() { return Get<AwakeController>(); }
    int BlocksStanding()
    {
        auto& blocks = Controller().EffectObj;
        // A reference to a destroyed block converts to false, so what is counted is the blocks
        // still standing and not the length of the list.
        return static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [](const eng::ObjectRef& b) { return bool(b); }));
    }
    std::vector<std::string> Effects() const { return platform.audio.Effects(); }
    void ClearEffects() { platform.audio.ClearEffects(); }
};

// Marks artifacts 0 to artifacts - 1 with value. A value other than 1 makes keys that exist and
// yet do not count as held, which the cover and play-record tests rely on being told apart.
void Hold(eng::PrefStore& store, int artifacts, int value = 1)
{
    store.SetInt("FirstAwakeFlag", 1);
    for (int n = 0; n < artifacts; ++n) store.SetInt("u_artifact_" + std::to_string(n), value);
}

int Units(const std::string& utf8)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so one per character:
    // "破" is the bytes E7 A0 B4, of which only E7 counts.
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;  // the texts here are all in the BMP
    return n;
}

}  // namespace

TEST(Title, TheTapUncoversTheMenuAndBreaksOneBlockEveryTwoHundredthsOfASecond)
{
    Title w;
    w.Open(0);
    AwakeController& title = w.Controller();
    const int wall = static_cast<int>(title.EffectObj.size());
    ASSERT_EQ(wall, 30);
    EXPECT_TRUE(title.TapButton->ActiveSelf());
    EXPECT_FALSE(title.Menu->ActiveSelf());

    title.TapDig();
    EXPECT_FALSE(title.TapButton->ActiveSelf());
    EXPECT_TRUE(title.Menu->ActiveSelf());
    // This frame is also the first millisecond of the timetable below, which is why elapsed starts
    // at 0.001 and not at zero.
    w.engine.Frame(0.001);  // removal takes effect after the frame
    EXPECT_EQ(w.BlocksStanding(), wall - 1) << "the first block breaks at once";

    struct Step {
        double until;  // seconds after the tap
        // Blocks broken by time t are 1 + floor(t / 0.02), up to the 30 of the wall. The moments
        // sit just beside a break: 0.019 is before the second and 0.021 after it, 0.1005 gives 1 +
        // 5 = 6, and 0.5805 is just past 29 * 0.02 = 0.58, when the last one goes.
        int broken;
    } steps[] = {{0.019, 1}, {0.021, 2}, {0.1005, 6}, {0.5805, 30}};
    double elapsed = 0.001;
    for (const Step& s : steps) {
        // Run takes a duration, so the time already played is subtracted. Steps of half a
        // millisecond keep the frames finer than the margins around each break; a usual frame
        // would span most of an interval and blur the count.
        w.Run(s.until - elapsed, 0.0005);
        elapsed = s.until;
        EXPECT_EQ(wall - w.BlocksStanding(), s.broken) << "at " << s.until << " s";
    }

    // Every anchor got one of the three bursts, which outlive the wall by seconds.
    for (const eng::ObjectRef& anchor : title.BrakeObjParent) {
        ASSERT_TRUE(anchor);
        int bursts = 0;
        // rfind with position 0 is a prefix test, so the strike's "BrakeDirection" child is not
        // taken for a burst.
        for (const auto& child : anchor->Children()) bursts += child->Name().rfind("BrakeObj[", 0) == 0;
        EXPECT_EQ(bursts, 1) << anchor->Name();
    }
    // The strike shows over the last block broken, and is gone a moment later.
    EXPECT_TRUE(title.BrakeObjParent.back()->FindChild("BrakeDirection"));
    w.Run(0.4);
    EXPECT_FALSE(title.BrakeObjParent.back()->FindChild("BrakeDirection"));
}

TEST(Title, CoversLiftAtFortyFiftySixtyAndAllSixtyThreeArtifacts)
{
    // Guards 0 to 3 lift at 40, 50, 60 and 63 artifacts. The cases take the counts on both sides
    // of 40, 50 and 63, so an off-by-one there shows; 60 itself must already lift the third.
    struct Case {
        int held;
        int value;
        std::array<bool, 4> covered;
    } cases[] = {
        {0, 1, {true, true, true, true}},     {39, 1, {true, true, true, true}},
        {40, 1, {false, true, true, true}},   {49, 1, {false, true, true, true}},
        {50, 1, {false, false, true, true}},  {60, 1, {false, false, false, true}},
        {62, 1, {false, false, false, true}}, {63, 1, {false, false, false, false}},
        {63, 2, {true, true, true, true}},  // only a 1 counts as held
    };
    for (const Case& c : cases) {
        // A fresh store for each case, so no artifact carries over from the one before. It is
        // declared ahead of the Title that points to it and is therefore destroyed after it.
        eng::PrefStore store;
        Hold(store, c.held, c.value);
        Title w(&store);
        w.Open(0);
        w.Controller().TapDig();
        for (std::size_t g = 0; g < 4; ++g)
            EXPECT_EQ(w.Controller().DataButtonGuards[g]->ActiveSelf(), c.covered[g]) << c.held << " guard " << g;
    }
}

TEST(Title, TheDataButtonAppearsOnlyOnceTheEndingHasRun)
{
    // The boundary lies between 7 and 8. Only the first entry spells out its pair type; the list's
    // element type is deduced from it.
    for (auto [reward, shown] : {std::pair{0, false}, {7, false}, {8, true}, {99, true}}) {
        eng::PrefStore store;
        store.SetInt("FirstAwakeFlag", 1);
        store.SetInt("u_artifact_reward", reward);
        Title w(&store);
        w.Open(0);
        // Whatever the reward, the button stays hidden until the tap has uncovered the menu.
        EXPECT_FALSE(w.Controller().DataButton->ActiveSelf());
        w.Controller().TapDig();
        EXPECT_EQ(w.Controller().DataButton->ActiveSelf(), shown) << reward;
    }
}

TEST(Title, ACoveredRecordStaysClosedAndAnUncoveredOneListsTheCollection)
{
    eng::PrefStore store;
    // 45 lies between the first two thresholds, 40 and 50, so record 0 is open and record 1 still
    // covered in the same run.
    Hold(store, 45);
    store.SetInt("u_artifact_reward", 99);
    Title w(&store);
    w.Open(0);
    AwakeController& title = w.Controller();
    title.TapDig();
    title.OpenRecord(1);  // needs 50
    EXPECT_FALSE(title.RecordPanels[1]->ActiveSelf());
    title.OpenRecord(0);
    ASSERT_TRUE(title.RecordPanels[0]->ActiveSelf());
    w.Run(w.kFrame);
    const eng::SceneObject* content = title.RecordPanels[0]->FindChild("Card/Body/Content");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->Children().size(), 1u + 63u);  // a note, then one entry per artifact
    // The note takes the first place, so entry n is artifact n - 1: entry 1 is artifact 0, which
    // is held, and entry 63 is artifact 62, beyond the 45 held, so its name is masked.
    const eng::SceneObject* held = content->FindChild("Entry[1]/Heading");
    const eng::SceneObject* unseen = content->FindChild("Entry[63]/Heading");
    ASSERT_TRUE(held && unseen);
    EXPECT_NE(held->Get<eng::Label>()->text.find("金色の実"), std::string::npos);
    EXPECT_NE(unseen->Get<eng::Label>()->text.find("？？？"), std::string::npos);
}

TEST(Title, ThePlayRecordRowsShowTheRecord)
{
    eng::PrefStore store;
    Hold(store, 10);
    store.SetInt("u_artifact_10", 2);  // not held
    const std::pair<const char*, int> values[] = {
        {"a_DigCount", 321}, {"a_PlantCount", 4},  {"a_RipairCount", 2}, {"a_BrackSmithCount", 3},
        {"a_ScrollCount", 5}, {"a_Map0Count", 1},  {"a_Map5Count", 2},   {"a_Map11Count", 3},
        {"StartTime_year", 2024}, {"StartTime_month", 3}, {"StartTime_day", 5}, {"StartTime_hour", 9},
        {"StartTime_minute", 7},  {"StartTime_second", 30},
    };
    for (auto [key, v] : values) store.SetInt(key, v);
    Title w(&store);
    w.Open(0);
    w.Controller().TapDig();
    w.Controller().OpnePlayData();
    // Long enough for every row to finish typing: the longest here, the start date, has 20
    // characters and needs 0.475 s.
    w.Run(1.0);
    // The mining trips are summed over the mines, 1 + 2 + 3 = 6. Dates are written without zero
    // padding and without the stored seconds, and a clear date that was never stored reads as
    // zeros. Artifact 10, stored as 2, is left out of the count of 10.
    const char* rows[] = {
        "破壊したブロック数 : 321", "村を移動した回数 : 4",      "修理した回数 : 2",
        "製作した道具の数 : 3",     "製作したスクロールの数 : 5", "採掘へ出発した回数 : 6",
        "始めた日付 : 2024:3:5:9:7", "クリアした日付 : 0:0:0:0:0", "採掘した遺物 : 10",
    };
    for (int r = 0; r < 9; ++r) EXPECT_EQ(w.Controller().PlayDataTexts[r]->text, rows[r]) << r;
}

TEST(Title, ARowOfTwentyCharactersIsCompleteFourHundredSeventyFiveThousandthsAfterOpening)
{
    eng::PrefStore store;
    store.SetInt("FirstAwakeFlag", 1);
    store.SetInt("a_DigCount", 12345678);  // "破壊したブロック数 : 12345678" is 20 characters
    Title w(&store);
    w.Open(0);
    AwakeController& title = w.Controller();
    const std::string full = "破壊したブロック数 : 12345678";
    ASSERT_EQ(Units(full), 20);

    title.OpnePlayData();
    EXPECT_EQ(title.PlayDataTexts[0]->text, "破") << "the first character shows at once";
    // The first character costs no time and the other 19 take 0.025 s each, so the row is complete
    // at 19 * 0.025 = 0.475 s. Half a millisecond earlier one character is still missing; the next
    // millisecond passes the mark.
    w.Run(0.4745, 0.0005);
    EXPECT_EQ(Units(title.PlayDataTexts[0]->text), 19);
    w.Run(0.001, 0.0005);
    EXPECT_EQ(title.PlayDataTexts[0]->text, full);
}

TEST(Title, ReopeningThePlayRecordWhileItTypesStartsEveryRowAfresh)
{
    eng::PrefStore store;
    store.SetInt("FirstAwakeFlag", 1);
    store.SetInt("a_DigCount", 1234);
    Title w(&store);
    w.Open(0);
    AwakeController& title = w.Controller();
    title.OpnePlayData();
    w.Run(0.2);
    title.ClosePlayData();
    title.OpnePlayData();
    EXPECT_EQ(title.PlayDataTexts[0]->text, "破") << "the new opening starts the row from its first letter";
    w.Run(0.1);
    EXPECT_EQ(title.PlayDataTexts[0]->text, "破壊したブ") << "no letters of the earlier opening mixed in";
    w.Run(1.0);
    EXPECT_EQ(title.PlayDataTexts[0]->text, "破壊したブロック数 : 1234");
    EXPECT_EQ(title.PlayDataTexts[8]->text, "採掘した遺物 : 0");
}

TEST(Title, PanelsOpenWithTheMessageSoundAndCloseWithTheTap)
{
    using Op = void (AwakeController::*)();
    struct Case {
        const char* panel;
        Op open, close;
    } cases[] = {
        {"PlayDataPanel", &AwakeController::OpnePlayData, &AwakeController::ClosePlayData},
        {"MapDataPanel", &AwakeController::OpneMapData, &AwakeController::CloseMapData},
        {"BlackSmithDataPanel", &AwakeController::OpneBlackSmithData, &AwakeController::CloseBlackSmithData},
        {"BlockDataPanel", &AwakeController::OpneBlockData, &AwakeController::CloseBlockData},
        {"PPPanel", &AwakeController::OpnePP, &AwakeController::ClosePP},
    };
    Title w;
    w.Open(0);
    AwakeController& title = w.Controller();
    title.TapDig();
    for (const Case& c : cases) {
        eng::SceneObject* panel = w.Scene().FindObject(c.panel);
        ASSERT_TRUE(panel) << c.panel;
        // Drops the sounds of the tap and of the panel before, so that the exact comparison below
        // sees this panel's two sounds alone, in order.
        w.ClearEffects();
        (title.*c.open)();
        EXPECT_TRUE(panel->ActiveInHierarchy()) << c.panel;
        (title.*c.close)();
        EXPECT_FALSE(panel->ActiveInHierarchy()) << c.panel;
        EXPECT_EQ(w.Effects(), (std::vector<std::string>{sound::kMessage, sound::kTap})) << c.panel;
    }
    title.CallCredit(true);
    EXPECT_TRUE(title.Credit->ActiveInHierarchy());
    title.CallCredit(false);
    EXPECT_FALSE(title.Credit->ActiveInHierarchy());
}

TEST(Title, TheGuidesAreWrittenFromTheTables)
{
    Title w;
    w.Open(0);
    auto heading = [&](const char* panel, int entry) {
        const eng::SceneObject* p = w.Scene().FindObject(panel);
        const eng::SceneObject* o = p ? p->FindChild("Card/Body/Content/Entry[" + std::to_string(entry) + "]/Heading") : nullptr;
        return o ? o->Get<eng::Label>()->text : std::string("(none)");
    };
    auto body = [&](const char* panel, int entry) {
        const eng::SceneObject* p = w.Scene().FindObject(panel);
        const eng::SceneObject* o = p ? p->FindChild("Card/Body/Content/Entry[" + std::to_string(entry) + "]/Text") : nullptr;
        return o ? o->Get<eng::Label>()->text : std::string("(none)");
    };
    EXPECT_EQ(heading("MapDataPanel", 1), "第1鉱山　平原");
    EXPECT_NE(body("MapDataPanel", 1).find("出発に要るランタン：10\nはじめから行けます"), std::string::npos);
    EXPECT_EQ(heading("MapDataPanel", 12), "第12鉱山　ダンジョン");
    EXPECT_NE(body("MapDataPanel", 12).find("出発に要るランタン：20\n「地図-ダンジョン-」を見つけると行けます"), std::string::npos);
    EXPECT_EQ(heading("BlackSmithDataPanel", 2), "ハンマー");
    EXPECT_NE(body("BlackSmithDataPanel", 2).find("掘力×6　品質×2　消費×3　耐久×2"), std::string::npos);
    EXPECT_EQ(heading("BlockDataPanel", 1), "ゆるい土");
    EXPECT_NE(body("BlockDataPanel", 1).find("出るもの：金貨"), std::string::npos);
}

TEST(Title, StartGameTapsAndLoadsTheTown)
{
    Title w;
    w.Open(0);
    w.Controller().TapDig();
    w.ClearEffects();
    w.Controller().StartGame();
    EXPECT_EQ(w.Effects(), std::vector<std::string>{sound::kTap});
    // The load is not expected to be done when StartGame returns; the frames run here let it take
    // effect before the scene's name is read.
    w.Run(2 * w.kFrame);
    EXPECT_EQ(w.Scene().Name(), "Main");
}

// The prompt breathes lively while the player is about, and once the title has sat
// untouched a while slower, shallower and in fewer steps (fewer frames to draw); a
// move of the pointer brings the lively breath back.
TEST(Title, ThePromptBreathesAndRestsOnceUntouched)
{
    Title w;
    w.Open(0);
    auto* prompt = w.Scene().FindObject("TapText");
    ASSERT_NE(prompt, nullptr);
    auto* pulse = prompt->Get<title::Pulse>();
    auto* label = prompt->GetInChildren<eng::Label>();
    ASSERT_TRUE(pulse && label);
    // Counts how often the label's look changes over `seconds`, and its faintest.
    auto watch = [&](double seconds) {
        int changes = 0;
        float last = label->color.a, faintest = last;
        const double end = w.engine.Time() + seconds - 1e-9;
        while (w.engine.Time() < end) {
            w.engine.Frame(1.0 / 60);
            if (label->color.a != last) ++changes;
            last = label->color.a;
            faintest = std::min(faintest, last);
        }
        return std::pair{changes, faintest};
    };
    const auto [lively, livelyFaintest] = watch(4);
    EXPECT_FALSE(pulse->Resting());
    EXPECT_GE(lively, 50);
    EXPECT_LT(livelyFaintest, 0.2f);

    w.Run(pulse->restAfter);
    ASSERT_TRUE(pulse->Resting());
    const auto [resting, restingFaintest] = watch(8);
    EXPECT_GE(resting, 12) << "still visibly alive";
    EXPECT_LE(resting, 17);
    EXPECT_GE(restingFaintest, 0.69f);
    EXPECT_LT(restingFaintest, 0.75f);

    w.engine.GetInput().Push({eng::PointerEvent::Kind::Move, {300, 300}});
    watch(0.1);
    EXPECT_FALSE(pulse->Resting());
}
