// The long lists: only the rows on screen are built, the right entries stand in the
// right cells as the list scrolls by wheel and drag, and the list empties when its
// owner removes its boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "ui/BoxList.h"
#include "ui/GridLayout.h"

namespace {

// A list 1000 wide and 600 high: five cells of 170 a row (24 apart, 24 inside the
// edge), rows 218 apart, so three rows show at a time, one of them in part.
struct ListScene {
    eng::SeededRandom random{1};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::PrefStore prefs;
    eng::Engine engine{{&random, &clock, &prefs, nullptr}};
    eng::SceneObject* content = nullptr;
    ui::BoxWindow* window = nullptr;
    int made = 0;  // boxes made so far

    ListScene()
    {
        engine.RegisterScene(1, "Main", [this](eng::Scene& s) {
            content = &ui::BoxList(s.Canvas(), "List", {40, 300, 1000, 600});
            window = ui::WindowOf(*content);
        });
        engine.Boot(1);
        Frame();
    }
    void Frame() { engine.Frame(1.0 / 60.0); }
    void Fill(int count, int failing = -1)
    {
        window->Fill(count, [this, failing](int n, eng::SceneObject& into) -> eng::SceneObject* {
            if (n == failing) return nullptr;
            ++made;
            auto& box = into.AddChild("Box[" + std::to_string(n) + "]");
            box.Add<eng::Button>().op = eng::Op("Open", n);
            return &box;
        });
    }
    eng::ScrollView& View() const { return *content->Parent()->Get<eng::ScrollView>(); }
    int Children() const
    {
        int n = 0;
        for (const auto& c : content->Children()) n += !c->IsDestroyed();
        return n;
    }
    // The entries the rows from `first` to `last` hold, five a row.
    static std::vector<int> Rows(int first, int last, int count)
    {
        std::vector<int> entries;
        for (int n = first * 5; n < (last + 1) * 5 && n < count; ++n) entries.push_back(n);
        return entries;
    }
};

TEST(BoxWindow, AHundredThousandEntriesBuildOnlyTheRowsOnScreenInTheirCells)
{
    ListScene s;
    s.Fill(100000);
    // Rows 0 and 1 show whole, row 2 in part; row 3 is the spare below.
    EXPECT_EQ(s.window->Built(), ListScene::Rows(0, 3, 100000));
    EXPECT_EQ(s.Children(), 20);
    EXPECT_EQ(s.window->Count(), 100000);
    EXPECT_FLOAT_EQ(s.View().contentHeight, 24 + 20000 * 200 + 19999 * 18.f);
    s.Frame();
    const eng::Rect cell7 = s.window->BoxOf(7)->CanvasRect();  // row 1, column 2
    EXPECT_FLOAT_EQ(cell7.x, 40 + 24 + 2 * 194.f);
    EXPECT_FLOAT_EQ(cell7.y, 300 + 24 + 218.f);
    EXPECT_FLOAT_EQ(cell7.w, 170.f);
}

TEST(BoxWindow, WheelAndDragBringInTheRowsScrolledToAndRemoveThoseLeft)
{
    ListScene s;
    s.Fill(10001);
    const eng::Vec2 middle{540, 600};
    // Ten lines of the wheel are 900 units: rows 4 to 6 show, with 3 and 7 spare.
    s.engine.GetInput().Push({eng::PointerEvent::Kind::Wheel, middle, -10});
    s.Frame();
    EXPECT_EQ(s.window->Built(), ListScene::Rows(3, 7, 10001));
    s.Frame();
    EXPECT_FLOAT_EQ(s.content->CanvasRect().y, 300 - 900.f);
    EXPECT_FLOAT_EQ(s.window->BoxOf(20)->CanvasRect().y, 300 - 900 + 24 + 4 * 218.f);
    EXPECT_EQ(s.Children(), 25);

    // A drag upwards past the end stops at the last row, entry 10000 alone on it.
    const float end = s.View().contentHeight - 600;
    s.engine.GetInput().Push({eng::PointerEvent::Kind::Press, middle});
    s.Frame();
    s.engine.GetInput().Push({eng::PointerEvent::Kind::Move, {540, 300}});
    s.engine.GetInput().Push({eng::PointerEvent::Kind::Move, {540, 100}});
    s.Frame();
    s.View().scroll = 1e9f;  // as a drag past the end asks
    s.Frame();
    s.engine.GetInput().Push({eng::PointerEvent::Kind::Release, {540, 100}});
    s.Frame();
    EXPECT_FLOAT_EQ(s.View().scroll, end);
    const std::vector<int> built = s.window->Built();
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.back(), 10000);
    EXPECT_EQ(built.front(), 1997 * 5);  // rows 1998 to 2000 show, 1997 is the spare
    EXPECT_FLOAT_EQ(s.window->BoxOf(10000)->CanvasRect().y, 300 - end + 24 + 2000 * 218.f);
    s.Frame();
    EXPECT_LE(s.Children(), 25);
}

TEST(BoxWindow, AListFilledAgainKeepsItsPlaceAndEmptiesWhenItsOwnerRemovesItsBoxes)
{
    ListScene s;
    s.Fill(500);
    s.View().scroll = 2000;
    s.Frame();
    // Filled again with fewer entries (a pickaxe discarded, say), the list stays as
    // far down as they reach.
    s.Fill(30);
    s.Frame();
    EXPECT_FLOAT_EQ(s.View().scroll, 24 + 6 * 200 + 5 * 18.f - 600);
    EXPECT_EQ(s.window->Built(), ListScene::Rows(2, 5, 30));

    std::vector<eng::ObjectRef> owned;
    for (int n : s.window->Built()) owned.push_back(s.window->BoxOf(n));
    for (auto& box : owned) box->Destroy();  // as the town closes a list
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.window->Count(), 0);
    EXPECT_EQ(s.Children(), 0);
    EXPECT_FLOAT_EQ(s.View().contentHeight, 0.f);
    s.Fill(3);
    s.window->Clear();
    s.Frame();
    EXPECT_EQ(s.Children(), 0);
}

TEST(BoxWindow, AnEntryWithoutABoxStaysAnEmptyCellAndIsNotAskedForAgain)
{
    ListScene s;
    s.Fill(12, 3);
    const int made = s.made;
    EXPECT_EQ(made, 11);
    for (int i = 0; i < 5; ++i) s.Frame();
    EXPECT_EQ(s.made, made);
    EXPECT_EQ(s.window->BoxOf(3), nullptr);
    EXPECT_FLOAT_EQ(s.window->BoxOf(4)->CanvasRect().x, 40 + 24 + 4 * 194.f);  // still in its own cell
}

}  // namespace
