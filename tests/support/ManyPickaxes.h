// A save's keys for a big inventory: pickaxes 0 to count - 1, each of values of its
// own (as a long game's would be), with "upc_" set to the count.
#pragma once

#include <map>
#include <string>

inline void AddPickaxes(std::map<std::string, int>& keys, int count)
{
    keys["upc_"] = count;
    for (int n = 0; n < count; ++n) {
        const std::string at = std::to_string(n);
        keys["upp_" + at] = 3 + n % 400;
        keys["upq_" + at] = 150;
        keys["upn_" + at] = 30;
        keys["upd_" + at] = 30;
        keys["upmd_" + at] = 30;
        keys["upk_" + at] = n % 2;
    }
}
