// Entering the blacksmith's: the greeting, the first-visit scene and the smithing
// book's scene on their timetables, and the scenes playing again when cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlacksmithFixture.h"

namespace {

// Times count from the moment the scene starts. A table must list them in rising order, since
// ExpectTimetable moves the clock forward from one entry to the next.
struct Timed {
    double at;  // seconds after entering (or after handing the book over)
    int line;
};

std::vector<bool> Poses(BlacksmithFixture& f)
{
    // Reads the pictures' own switches, whatever their parents' state, and returns them all, so a
    // comparison also fails when two poses show at once.
    std::vector<bool> shown;
    for (const auto& p : f.smith->view.pictures) shown.push_back(p->ActiveSelf());
    return shown;
}

// Checks that each line is in the blacksmith's bubble just after its time, and the
// one before it just before, from t0 on.
void ExpectTimetable(BlacksmithFixture& f, double t0, const std::vector<Timed>& table)
{
    // Nothing in the table precedes the first entry, so its "before" check is skipped; the tests
    // check the line spoken at time 0 themselves.
    int previous = -1;
    for (const Timed& t : table) {
        if (previous >= 0) {
            // Run lengths are worked out from t0, so rounding to frames does not add up along the
            // table. For an entry at 4 the old line is checked at 3.95 and the new one, by then
            // complete, at 4.45.
            f.Run(t0 + t.at - 0.05 - f.engine.Time());
            EXPECT_EQ(f.Text(f.smith->view.speech), f.town->Plant2MassageList[previous]) << "before line " << t.line;
        }
        f.Run(t0 + t.at + 0.45 - f.engine.Time());
        EXPECT_EQ(f.Text(f.smith->view.speech), f.town->Plant2MassageList[t.line]) << "line " << t.line;
        EXPECT_EQ(Poses(f), (std::vector<bool>{t.line % 2 == 0, t.line % 2 == 1, false})) << "line " << t.line;
        previous = t.line;
    }
}

TEST(BlacksmithStory, TheFirstVisitIntroducesHimAndOpensTheForge)
{
    BlacksmithFixture f(SmithSave({{"FirstPlant2", 0}}));
    const double t0 = f.engine.Time();
    f.Enter();
    EXPECT_TRUE(f.Shown(f.smith->Plant2Atention));
    EXPECT_FALSE(f.ShownSelf(f.town->UnderUI));
    EXPECT_FALSE(f.ShownSelf(f.smith->view.buttons));
    EXPECT_TRUE(f.smith->view.pictures[2]->ActiveSelf());
    f.Run(0.45);
    EXPECT_EQ(f.Text(f.smith->view.speech), f.town->Plant2MassageList[17]);

    ExpectTimetable(f, t0, {{2, 18}, {4, 19}, {6, 20}, {8, 21}, {10, 22}, {12, 23}});
    EXPECT_FALSE(f.Shown(f.smith->Plant2Atention));
    EXPECT_FALSE(f.ShownSelf(f.town->UnderUI));
    // The last table check leaves the clock at 12.45. Stopping at 13.9 and again at 14.1 pins the
    // scene's end between the two, and shows that the flag is still 0 until then.
    f.Run(t0 + 13.9 - f.engine.Time());
    EXPECT_EQ(f.Stored("FirstPlant2"), 0);

    f.Run(0.2);
    EXPECT_EQ(f.Banner(), "鍛冶屋を利用できるようになりました!!");
    EXPECT_EQ(f.Stored("FirstPlant2"), 1);
    EXPECT_TRUE(f.ShownSelf(f.town->UnderUI));
    EXPECT_TRUE(f.ShownSelf(f.smith->view.buttons));
    EXPECT_EQ(Poses(f), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(f.Text(f.smith->view.speech), f.town->Plant2MassageList[23]);  // the end speaks no line
}

TEST(BlacksmithStory, ASceneCutShortPlaysAgainOnTheNextVisit)
{
    BlacksmithFixture f(SmithSave({{"FirstPlant2", 0}}));
    f.Enter();
    // Nine seconds falls between the lines at 8 and 10, so the scene is under way and its flag is
    // not yet stored.
    f.Run(9);
    f.Reload();
    EXPECT_EQ(f.user->FirstPlant2, 0);
    f.Enter();
    EXPECT_TRUE(f.Shown(f.smith->Plant2Atention));
    EXPECT_FALSE(f.ShownSelf(f.town->UnderUI));
}

TEST(BlacksmithStory, TheSmithingBookOpensTheSubSlots)
{
    BlacksmithFixture f(SmithSave({{"u_artifact_29", 1}}));
    f.Enter();
    EXPECT_TRUE(f.Shown(f.smith->Plant2Atention));
    EXPECT_TRUE(f.Shown(f.smith->SlotGiveButton));
    EXPECT_FALSE(f.ShownSelf(f.smith->view.buttons));
    EXPECT_TRUE(f.ShownSelf(f.town->UnderUI));  // he only asks; the player may still leave
    f.Run(0.5);
    EXPECT_EQ(f.Text(f.smith->view.speech), f.town->Plant2MassageList[8]);

    // Taken before the tap, because Tap runs a frame of its own and the timetable counts from the
    // handing over.
    const double t0 = f.engine.Time();
    f.Tap(f.smith->SlotGiveButton);
    EXPECT_FALSE(f.ShownSelf(f.smith->Plant2Atention));
    EXPECT_FALSE(f.ShownSelf(f.smith->SlotGiveButton));
    EXPECT_FALSE(f.ShownSelf(f.town->UnderUI));
    f.Run(0.45);
    EXPECT_EQ(f.Text(f.smith->view.speech), f.town->Plant2MassageList[9]);
    ExpectTimetable(f, t0, {{2, 10}, {4, 11}, {6, 12}, {8, 13}, {10, 14}, {12, 15}});
    f.Run(t0 + 13.9 - f.engine.Time());
    EXPECT_EQ(f.Stored("FirstSubSlot"), 0);
    f.Run(0.2);
    EXPECT_EQ(f.Banner(), "副素材を選択可能になりました!!");
    EXPECT_EQ(f.Stored("FirstSubSlot"), 1);
    EXPECT_EQ(f.Stored("FirstPlant2"), 1);
    EXPECT_TRUE(f.ShownSelf(f.town->UnderUI));
    EXPECT_TRUE(f.ShownSelf(f.smith->view.buttons));
    EXPECT_EQ(Poses(f), (std::vector<bool>{true, false, false}));
}

TEST(BlacksmithStory, OtherwiseHeGreetsAndHisButtonsStay)
{
    struct Case {
        const char* what;
        std::map<std::string, int> keys;
    };
    // The last case shows that holding a book does not start the scene once FirstSubSlot is 1.
    for (const Case& c : {Case{"no book", {}}, Case{"no book, the slots once opened", {{"FirstSubSlot", 1}}},
                          Case{"the book already read", {{"u_artifact_30", 1}, {"FirstSubSlot", 1}}}}) {
        BlacksmithFixture f(SmithSave(c.keys));
        f.Enter();
        f.Run(0.5);
        EXPECT_EQ(f.Text(f.smith->view.speech), "今日はどうするんだ？") << c.what;
        EXPECT_TRUE(f.Shown(f.smith->view.buttons)) << c.what;
        EXPECT_FALSE(f.Shown(f.smith->Plant2Atention)) << c.what;
        EXPECT_FALSE(f.Shown(f.smith->SlotGiveButton)) << c.what;
        EXPECT_TRUE(f.Shown(f.town->UnderUI)) << c.what;
    }
}

}  // namespace
