// What the title's guides say, against the tables they are written from.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DB.h"
#include "title/TitleContent.h"

TEST(TitleContent, EveryBlockAMineLaysOutBelongsToANamedFamily)
{
    DB db;
    db.DicSetUp();
    for (int stage = 1; stage <= 12; ++stage)
        for (const auto& [kind, weight] : db.StageTable(stage))
            EXPECT_NE(title::BlockFamilyName(kind), "不明なブロック") << "stage " << stage << " kind " << kind;
}

TEST(TitleContent, DropNamesFollowTheDropTables)
{
    DB db;
    db.DicSetUp();
    struct Case {
        int first, last;
        std::vector<std::string> names;
    } cases[] = {
        {0, 0, {"金貨"}},                               // the loose soil always gives gold
        {1, 1, {"金貨", "脆い木", "紙のスクロール", "屑骨", "遺物"}},
        {54, 55, {}},                                    // nothing but the no-drop entry
    };
    for (const Case& c : cases) EXPECT_EQ(title::DropNames(db, c.first, c.last), c.names) << c.first;
    const auto treasure = title::DropNames(db, 56, 61);
    EXPECT_EQ(treasure.back(), "遺物");
    EXPECT_EQ(std::count(treasure.begin(), treasure.end(), "遺物"), 1);
}

TEST(TitleContent, TheMapGuideListsEveryMineWithItsCost)
{
    DB db;
    db.DicSetUp();
    const auto entries = title::MapGuide(db);
    ASSERT_EQ(entries.size(), 13u);
    for (int stage = 1; stage <= 12; ++stage) {
        const std::string& text = entries[static_cast<std::size_t>(stage)].body;
        EXPECT_EQ(text.rfind("出発に要るランタン：" + std::to_string(db.StageNeedTicket[stage]) + "\n", 0), 0u) << text;
        EXPECT_NE(text.find("よく採れる素材："), std::string::npos);
    }
}
