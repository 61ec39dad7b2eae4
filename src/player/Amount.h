// Adding to a count of the player record without leaving the int: a count that has
// reached the largest int (only a tampered save gets there) stays there.
#pragma once

#include <climits>

inline int AddAmount(int amount, long long more)
{
    const long long sum = static_cast<long long>(amount) + more;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
