// The story scenes on their timetables: the guild's and the guide's first visits,
// the guild's greeting, the clear event and the ending with its records, fade
// and way back to the title.
#include <gtest/gtest.h>

#include "TownFixture.h"

namespace {

// `at` counts seconds from entering the facility and `line` indexes the text table. Entries must
// be in rising time order, because the clock can only be run forward from one to the next.
struct Timed {
    double at;
    int line;
};

// Enters a facility at t0 and checks that each line is in the character's label
// just after its time, and the previous one just before.
void ExpectTimetable(TownFixture& f, int facility, const eng::Ref<eng::Label>& label, const TextTable& lines,
                     const std::vector<Timed>& table)
{
    // Every wait below is worked out from this start and the engine's current time, so the
    // rounding of each wait up to whole frames doesn't add up over a long scene.
    const double t0 = f.engine.Time();
    f.town->ChoiceUI(facility);
    int previous = -1;
    for (const Timed& t : table) {
        // The first entry has no predecessor to check. For entries at 0 and 2 s the label is read
        // at 0.45, 1.95 and 2.45 s.
        if (previous >= 0) {
            f.Run(t0 + t.at - 0.05 - f.engine.Time());
            EXPECT_EQ(f.Text(label), lines[previous]) << "before line " << t.line;
        }
        // A character line needs 0.4 s to type whatever its length, so 0.45 s is the earliest
        // comfortable moment to expect the whole text. It also fits the guild's closest pair, at
        // 20 and 21 s.
        f.Run(t0 + t.at + 0.45 - f.engine.Time());
        EXPECT_EQ(f.Text(label), lines[t.line]) << "line " << t.line << " at " << t.at;
        previous = t.line;
    }
}

// Reads each picture's own active flag, in list order, so the result doesn't depend on whether the
// panel around the pictures is shown.
std::vector<bool> Poses(const std::vector<eng::ObjectRef>& pictures)
{
    std::vector<bool> shown;
    for (const auto& p : pictures) shown.push_back(p->ActiveSelf());
    return shown;
}

TEST(TownStory, TheGuildsFirstVisitKeepsItsTimetableAndSetsTheGoal)
{
    auto save = SettledSave();
    // The settled save marks this visit as seen; zero makes the scene play again.
    save["FirstPlant1"] = 0;
    TownFixture f(save);
    const double t0 = f.engine.Time();
    ExpectTimetable(f, 1, f.town->Plant1Text, f.town->Plant1MassageList,
                    {{0, 9},   {2, 10},  {5, 11},  {8, 12},  {11, 13}, {14, 14}, {17, 15}, {20, 16},
                     {21, 17}, {24, 18}, {27, 19}, {30, 20}, {33, 21}, {36, 22}, {39, 23}, {42, 24}});
    // The clock stands at 42.45 s here: the last line is written, but the scene still holds the
    // controls back.
    EXPECT_FALSE(f.Shown(f.town->UnderUI));
    EXPECT_FALSE(f.Shown(f.town->PlantButton[0]));
    EXPECT_EQ(Poses(f.town->Plant1Charactor), (std::vector<bool>{false, true, false}));  // line 24: even
    // Brackets the scene's end at 45 s: at 44.9 s the visit is not yet stored as seen, at 45.1 s
    // it is.
    f.Run(t0 + 44.9 - f.engine.Time());
    EXPECT_EQ(f.prefs.GetInt("FirstPlant1"), 0);
    f.Run(0.2);
    EXPECT_EQ(f.Banner(), "Clear条件 : 遺物を30個集めよう!!");
    EXPECT_EQ(f.prefs.GetInt("FirstPlant1"), 1);
    EXPECT_TRUE(f.Shown(f.town->UnderUI));
    EXPECT_TRUE(f.Shown(f.town->PlantButton[0]));
    EXPECT_EQ(Poses(f.town->Plant1Charactor), (std::vector<bool>{true, false, false}));
}

TEST(TownStory, TheGuidesFirstVisitRunsTwoSecondsALineAndOpensTheMines)
{
    auto save = SettledSave();
    save["FirstPlant5"] = 0;
    TownFixture f(save);
    const double t0 = f.engine.Time();
    std::vector<Timed> table{{0, 2}};
    for (int n = 3; n <= 17; ++n) table.push_back({2.0 * (n - 2), n});
    ExpectTimetable(f, 5, f.town->Plant5Text, f.town->Plant5MassageList, table);
    EXPECT_EQ(Poses(f.town->Plant5Charactor), (std::vector<bool>{false, false, true}));  // line 17: odd
    f.Run(t0 + 31.9 - f.engine.Time());
    EXPECT_FALSE(f.Shown(f.town->PlantButton[4]));
    f.Run(0.2);
    EXPECT_EQ(f.Banner(), "採掘へ出発できるようになりました");
    EXPECT_EQ(f.prefs.GetInt("FirstPlant5"), 1);
    EXPECT_TRUE(f.Shown(f.town->PlantButton[4]));
    EXPECT_TRUE(f.Shown(f.town->UnderUI));
}

TEST(TownStory, TheGuildGreetsUnlessEveryTierIsClaimedAndNotYetCleared)
{
    // The values on either side of 7, the one that starts the clear event; 99 is what that event
    // stores when it finishes.
    for (int reward : {6, 99}) {
        auto save = SettledSave();
        save["u_artifact_reward"] = reward;
        TownFixture f(save);
        f.town->ChoiceUI(1);
        f.Run(0.5);
        const std::string said = f.Text(f.town->Plant1Text);
        // Either greeting is accepted, so the test doesn't depend on which one is picked.
        EXPECT_TRUE(said == f.town->Plant1MassageList[0] || said == f.town->Plant1MassageList[6]) << said;
        EXPECT_TRUE(f.Shown(f.town->UnderUI));
        EXPECT_EQ(f.prefs.GetInt("u_artifact_reward"), reward);
    }
}

TEST(TownStory, TheClearEventLeadsIntoTheEndingWithTheRecordsAndTheFade)
{
    auto save = SettledSave();
    save["u_artifact_reward"] = 7;
    save["a_DigCount"] = 1234;
    // The two mines' counts, 2 and 3, come back in the ending as a single total of 5 departures.
    save["a_Map0Count"] = 2;
    save["a_Map11Count"] = 3;
    save["StartTime_year"] = 2026;
    save["StartTime_month"] = 3;
    save["StartTime_day"] = 5;
    save["StartTime_hour"] = 9;
    save["StartTime_minute"] = 7;
    TownFixture f(save);
    eng::Label* box = f.town->OpningTextBox->GetInChildren<eng::Label>();
    const double t0 = f.engine.Time();
    f.town->ChoiceUI(1);
    f.Run(0.45);
    EXPECT_EQ(f.Text(f.town->Plant1Text), "......");  // line 25 at once
    EXPECT_FALSE(f.Shown(f.town->UnderUI));
    // The clear date is stored on entry, not when the ending shows it. The year comes from the
    // fixture's virtual clock.
    EXPECT_EQ(f.prefs.GetInt("ClearTime_year"), 2027);

    f.Run(t0 + 25.9 - f.engine.Time());
    EXPECT_EQ(f.prefs.GetInt("u_artifact_reward"), 7);
    f.Run(0.2);
    EXPECT_EQ(f.prefs.GetInt("u_artifact_reward"), 99);
    EXPECT_FALSE(f.Shown(f.town->Plant[0]));
    const double e = t0 + 26;  // the ending starts
    f.Run(e + 0.5 - f.engine.Time());
    EXPECT_EQ(box->text, "-GAME CLEAR-");
    // Times here count from the ending's start, `e`. The one move between facilities is this
    // test's own switch to the guild.
    struct Record {
        double at;
        const char* text;
    } records[] = {
        {4, "破壊したブロック数 : 1234"},          {6, "村を移動した回数 : 1"},
        {8, "修理した回数 : 0"},                   {10, "製作した道具の数 : 0"},
        {12, "製作したスクロールの数 : 0"},        {14, "採掘へ出発した回数 : 5"},
        {16, "始めた日付 : 2026:3:5:9:7"},         {18, "クリアした日付 : 2027:1:1:10:0"},
        {20, "- CREDIT - "},
        {22, "- Illustration - \n DELVERDOM Painter: townsfolk \n DELVERDOM Painter: town, mines \n"
             " DELVERDOM Painter: tools, finds \n DELVERDOM Painter: blocks, icons"},
        {26, "- BGM - \n DELVERDOM Synth: town, mine \n DELVERDOM Synth: sea"},
        {29, "- SE - \n DELVERDOM Synth: effects"},
        {31, "- Produce - \n The DELVERDOM developers"},
        {33, "-THANK YOU FOR PLAYING-"},
    };
    // Each line is whole just before the next one starts (the last one 2 s on).
    for (std::size_t i = 0; i < std::size(records); ++i) {
        // The first record, due at 4 s, is read at 5.9 s; the last, due at 33 s, at 34.9 s.
        const double until = i + 1 < std::size(records) ? records[i + 1].at : records[i].at + 2;
        f.Run(e + until - 0.1 - f.engine.Time());
        EXPECT_EQ(box->text, records[i].text) << "at " << records[i].at;
    }
    // The fade: 85 steps of 0.05 s from step 15 (33 s), then 4 s to the way back.
    f.Run(e + 41.2 - f.engine.Time());
    // 33 s plus 85 × 0.05 s plus 4 s gives 41.25 s, so the button is checked at 41.2 and 41.3 s.
    // The fade has already settled just short of opaque and must not move when the button appears.
    EXPECT_FLOAT_EQ(f.town->ClearPanel->Get<eng::Image>()->color.a, 252.f / 255.f);
    EXPECT_FALSE(f.Shown(f.town->BackMenuButton));
    f.Run(0.1);
    EXPECT_TRUE(f.Shown(f.town->BackMenuButton));
    EXPECT_FLOAT_EQ(f.town->ClearPanel->Get<eng::Image>()->color.a, 252.f / 255.f);
}

}  // namespace
