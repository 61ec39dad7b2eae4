// What the title's guides say, against the tables they are written from.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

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

// The credits and the copyright file that ships with the package name the same
// libraries and fonts under the same licences.
TEST(TitleContent, TheCreditsAgreeWithTheShippedCopyrightSummary)
{
    std::ifstream in(std::string(DELVERDOM_SOURCE_DIR) + "/dist/copyright");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string copyright = text.str();
    // How the credits' Japanese names a licence, and how the copyright file names it.
    const std::pair<const char*, const char*> kLicences[] = {
        {"（zlib License）", "zlib"},
        {"（MIT License）", "Expat (MIT)"},
        {"（Public Domain）", "public domain"},
        {"（MIT形式のライセンス）", "MIT-style (HPND)"},
        {"（SIL Open Font License 1.1）", "SIL OFL 1.1"},
        {"（IPAフォントライセンス v1.0）", "IPA Font License 1.0"},
    };
    int credited = 0;
    for (const title::DocEntry& e : title::Credits()) {
        const char* licence = nullptr;
        for (const auto& [credit, shipped] : kLicences)
            if (e.body.find(credit) != std::string::npos) licence = shipped;
        if (!licence) continue;
        ++credited;
        // "IPAゴシック（IPA Gothic）" is "IPA Gothic" in the file.
        std::string name = e.heading;
        if (auto open = name.find("（"); open != std::string::npos)
            name = name.substr(open + 3, name.rfind("）") - open - 3);
        const auto line = copyright.find("\n " + name + " (");
        ASSERT_NE(line, std::string::npos) << name << " is credited but not in the copyright file";
        const std::string row = copyright.substr(line + 1, copyright.find('\n', line + 1) - line - 1);
        EXPECT_TRUE(row.ends_with(licence)) << name << ": credited as " << licence << ", shipped as " << row;
    }
    EXPECT_EQ(credited, 10);
    EXPECT_NE(title::Credits().front().body.find("MIT License"), std::string::npos);
    EXPECT_NE(copyright.find("Files: *\nCopyright: 2026 The DELVERDOM developers\nLicense: Expat"), std::string::npos);
}
