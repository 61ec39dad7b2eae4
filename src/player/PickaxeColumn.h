// PickaxeColumn: one value of every pickaxe (power, quality, need, durability,
// maximum or kind), keyed by pickaxe number, read and written like the record's
// other tables. It also remembers which numbers were written since the record last
// matched the save, so that saving after a strike, a forge, a repair or an equip
// writes the pickaxes that changed and not the whole inventory, however large.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/IntMap.h"

class PickaxeColumn {
public:
    // Adds the number or replaces its value.
    void Set(int number, int value)
    {
        Put(number, value);
        Changed(number);
    }
    // Adds a new number; fails (KeyError) when it is already there.
    void Add(int number, int value)
    {
        if (ContainsKey(number)) throw eng::KeyError("key " + std::to_string(number) + " is already in the map");
        Put(number, value);
        Changed(number);
    }
    // The value to change in place (a repair's failed point); counts as written.
    int& At(int number)
    {
        int& value = values_[Slot(number)];
        Changed(number);
        return value;
    }
    // Reads a number; fails (KeyError) when it is absent.
    const int& operator[](int number) const { return values_[Slot(number)]; }
    const int& At(int number) const { return values_[Slot(number)]; }

    bool ContainsKey(int number) const
    {
        return number >= 0 && static_cast<std::size_t>(number) < held_.size() && held_[static_cast<std::size_t>(number)];
    }
    std::size_t Count() const { return count_; }
    // The numbers held, from the lowest.
    std::vector<int> Keys() const
    {
        std::vector<int> keys;
        keys.reserve(count_);
        for (std::size_t n = 0; n < held_.size(); ++n)
            if (held_[n]) keys.push_back(static_cast<int>(n));
        return keys;
    }

    // A new column holding numbers 0 to count - 1, all 0, every one of them unsaved.
    void Reset(int count)
    {
        const auto n = static_cast<std::size_t>(std::max(0, count));
        values_.assign(n, 0);
        held_.assign(n, 1);
        count_ = n;
        changed_.clear();
        seen_.clear();
        allChanged_ = true;
    }
    // Sets a value as read from the save: nothing to write back.
    void Load(int number, int value) { Put(number, value); }
    // Drops a number (the last, after a discard), as the save drops it.
    void Remove(int number)
    {
        if (!ContainsKey(number)) return;
        held_[static_cast<std::size_t>(number)] = 0;
        --count_;
        while (!held_.empty() && !held_.back()) {
            held_.pop_back();
            values_.pop_back();
        }
    }

    // Whether every number is to be written (the column was made anew).
    bool AllChanged() const { return allChanged_; }
    // Whether nothing was written since the column last matched the save.
    bool Unchanged() const { return !allChanged_ && changed_.empty(); }
    // The numbers written since the last save, in the order first written; may repeat none.
    const std::vector<int>& ChangedNumbers() const { return changed_; }
    // The column now matches the save.
    void MarkSaved()
    {
        changed_.clear();
        allChanged_ = false;
        seen_.clear();
    }

private:
    // Pickaxes are numbered from 0 without gaps, so the values lie in one array by
    // number: a big inventory loads without a look-up per pickaxe.
    std::size_t Slot(int number) const
    {
        if (!ContainsKey(number)) throw eng::KeyError("key " + std::to_string(number) + " is not in the map");
        return static_cast<std::size_t>(number);
    }
    void Put(int number, int value)
    {
        if (number < 0) throw eng::KeyError("key " + std::to_string(number) + " is no pickaxe number");
        const auto n = static_cast<std::size_t>(number);
        if (n >= held_.size()) {
            held_.resize(n + 1, 0);
            values_.resize(n + 1, 0);
        }
        if (!held_[n]) {
            held_[n] = 1;
            ++count_;
        }
        values_[n] = value;
    }
    void Changed(int number)
    {
        if (allChanged_ || number < 0) return;
        const auto n = static_cast<std::size_t>(number);
        if (n >= seen_.size()) seen_.resize(n + 1, false);
        if (seen_[n]) return;
        seen_[n] = true;
        changed_.push_back(number);
    }

    std::vector<int> values_;
    std::vector<char> held_;  // by number: whether it is held
    std::size_t count_ = 0;
    std::vector<int> changed_;
    std::vector<bool> seen_;  // by number: already in changed_
    bool allChanged_ = false;
};
