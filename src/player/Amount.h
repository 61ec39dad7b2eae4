// Counts of the player record (gold, items, lanterns, scrolls, counters) run from 0
// to the int's top, and the save keeps every one of them as it was written. The
// game's additions stop at the top rather than wrap around to a debt, and a price
// times a number of points is formed in 64 bits, where it cannot overflow.
#pragma once

#include <climits>

constexpr int kMostAmount = INT_MAX;

// amount + more, kept within 0 and kMostAmount.
inline int AddAmount(int amount, long long more)
{
    const long long sum = static_cast<long long>(amount) + more;
    return sum > kMostAmount ? kMostAmount : sum < 0 ? 0 : static_cast<int>(sum);
}

// Adds to a count in place, the same way.
inline void AddTo(int& amount, long long more) { amount = AddAmount(amount, more); }

// price × points without overflow: any two ints multiply exactly in 64 bits.
inline long long Cost(int price, int points) { return static_cast<long long>(price) * points; }
