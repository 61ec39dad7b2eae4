// The gold a broken block pays: integer product, then single precision, then
// rounding halves to even.
#include <gtest/gtest.h>

#include "mine/GoldAward.h"

namespace {

// One call and the gold it must pay: g times quality is the base, while c0 and c1 count the held
// artifacts worth +10% and +20% each.
struct GoldCase {
    const char* what;
    int g, quality;
    GoldFind find;
    int c0, c1;
    int gold;
};

TEST(GoldAward, FollowsTheGamesSinglePrecisionArithmetic)
{
    // Only a plain find is multiplied by 0.7. The repeated artifact shows the order of the sums: 3
    // x 10 is 30, +20% makes 36, and doubled it is 72.
    const GoldCase cases[] = {
        {"the worked example: 4 x 150 x 0.7", 4, 150, GoldFind::Plain, 0, 0, 420},
        {"the worked example with one +10% artifact", 4, 150, GoldFind::Plain, 1, 0, 462},
        {"5 x 0.7 is 3.5 in single precision (3.4999... in double) and goes to even 4", 1, 5, GoldFind::Plain, 0, 0, 4},
        {"a held artifact pays the product: 5 + 10% = 5.5 goes to 6", 5, 1, GoldFind::HeldArtifact, 1, 0, 6},
        {"15 + 10% = 16.5 goes to even 16", 15, 1, GoldFind::HeldArtifact, 1, 0, 16},
        {"an artifact found twice pays double, with +20%", 3, 10, GoldFind::RepeatArtifact, 0, 1, 72},
        {"both gold effects add up: 100 x (1 + 0.2 + 0.1 x 2)", 1, 100, GoldFind::HeldArtifact, 2, 1, 140},
        {"loose earth has no gold in it", 0, 150, GoldFind::Plain, 3, 3, 0},
    };
    for (const GoldCase& c : cases) EXPECT_EQ(GoldAward(c.g, c.quality, c.find, c.c0, c.c1), c.gold) << c.what;
}

}  // namespace
