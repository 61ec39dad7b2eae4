/*
 * Checks that a map with integer keys iterates by insertion and not by key, that its lookups stay
 * right after a removal, and that doubles turn into ints by two separate rules. Each test builds
 * its own data, so none depends on another.
 */
#include "engine/IntMap.h"

#include <gtest/gtest.h>

#include "engine/Rounding.h"

namespace {

TEST(IntMap, IteratesInInsertionOrderNotKeyOrder)
{
    eng::IntMap<int> m;
    m.Add(36, 4);
    m.Add(0, 20);
    m.Add(999, 140);
    m.Add(11, 20);
    EXPECT_EQ(m.Keys(), (std::vector<int>{36, 0, 999, 11}));
    m.Set(0, 5);  // replacing keeps the place
    EXPECT_EQ(m.Keys(), (std::vector<int>{36, 0, 999, 11}));
    EXPECT_EQ(m[0], 5);
    m.Set(7, 1);  // a new key goes last
    EXPECT_EQ(m.Keys().back(), 7);
}

TEST(IntMap, AddingAnExistingKeyAndReadingAMissingKeyFail)
{
    eng::IntMap<std::string> m{{1, "a"}};
    EXPECT_THROW(m.Add(1, "b"), eng::KeyError);
    EXPECT_EQ(m[1], "a");  // the failed add changed nothing
    EXPECT_THROW((void)m[2], eng::KeyError);
    EXPECT_THROW((void)m.At(-1), eng::KeyError);
    EXPECT_EQ(m.Count(), 1u);
}

TEST(IntMap, RemovingKeepsTheOthersInOrderAndLookupsRight)
{
    eng::IntMap<int> m{{5, 50}, {6, 60}, {7, 70}, {8, 80}};
    EXPECT_TRUE(m.Remove(6));
    EXPECT_FALSE(m.Remove(6));
    // Keys 7 and 8 came after the removed one, so they show that lookups still hold once the
    // places behind the gap have changed.
    EXPECT_EQ(m.Keys(), (std::vector<int>{5, 7, 8}));
    EXPECT_EQ(m[7], 70);
    EXPECT_EQ(m[8], 80);
    EXPECT_THROW((void)m[6], eng::KeyError);
}

TEST(Rounding, HalvesGoToEvenAndOtherConversionsTruncate)
{
    struct Case {
        double in;
        int rounded;
        int truncated;
    } cases[] = {
        {0.5, 0, 0}, {1.5, 2, 1}, {2.5, 2, 2}, {3.5, 4, 3}, {-0.5, 0, 0}, {-1.5, -2, -1}, {-2.5, -2, -2},
        {2.4999, 2, 2}, {2.5001, 3, 2}, {7.0, 7, 7}, {-2.7, -3, -2}, {1e6 + 0.5, 1000000, 1000000},
    };
    // 2.5 and 3.5 round to 2 and 4, while -2.7 truncates toward zero to -2, where a floor would
    // give -3.
    for (const auto& c : cases) {
        EXPECT_EQ(eng::RoundToInt(c.in), c.rounded) << c.in;
        EXPECT_EQ(eng::TruncToInt(c.in), c.truncated) << c.in;
    }
}

}  // namespace
