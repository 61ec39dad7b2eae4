// How large a count of the player record may grow. Play never comes near it; a
// hand-edited save is brought under it when loaded, and the sums of a dig stop at
// it, so that the game's own additions (a facility switch counted, a price paid
// back, a scroll written) always stay inside an int.
#pragma once

#include <climits>

constexpr int kMostAmount = 2000000000;

// amount + more, kept within 0 and kMostAmount.
inline int AddAmount(int amount, long long more)
{
    const long long sum = static_cast<long long>(amount) + more;
    return sum > kMostAmount ? kMostAmount : sum < 0 ? 0 : static_cast<int>(sum);
}
