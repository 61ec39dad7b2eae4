// PickaxeColumn: one value of every pickaxe (power, quality, need, durability,
// maximum or kind), keyed by pickaxe number, read and written like the record's
// other tables. It also remembers which numbers were written since the record last
// matched the save, so that saving after a strike, a forge, a repair or an equip
// writes the pickaxes that changed and not the whole inventory, however large.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/IntMap.h"

class PickaxeColumn {
public:
    // Adds the number or replaces its value.
    void Set(int number, int value)
    {
        table_.Set(number, value);
        Changed(number);
    }
    // Adds a new number; fails (KeyError) when it is already there.
    void Add(int number, int value)
    {
        table_.Add(number, value);
        Changed(number);
    }
    // The value to change in place (a repair's failed point); counts as written.
    int& At(int number)
    {
        int& value = table_.At(number);
        Changed(number);
        return value;
    }
    // Reads a number; fails (KeyError) when it is absent.
    const int& operator[](int number) const { return table_[number]; }
    const int& At(int number) const { return table_.At(number); }

    bool ContainsKey(int number) const { return table_.ContainsKey(number); }
    std::size_t Count() const { return table_.Count(); }
    std::vector<int> Keys() const { return table_.Keys(); }
    auto begin() const { return table_.begin(); }
    auto end() const { return table_.end(); }

    // A new column holding numbers 0 to count - 1, all 0, every one of them unsaved.
    void Reset(int count)
    {
        table_.Clear();
        for (int n = 0; n < count; ++n) table_.Add(n, 0);
        changed_.clear();
        allChanged_ = true;
    }
    // Sets a value as read from the save: nothing to write back.
    void Load(int number, int value) { table_.Set(number, value); }
    // Drops a number (the last, after a discard), as the save drops it.
    void Remove(int number) { table_.Remove(number); }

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
    void Changed(int number)
    {
        if (allChanged_ || number < 0) return;
        const auto n = static_cast<std::size_t>(number);
        if (n >= seen_.size()) seen_.resize(n + 1, false);
        if (seen_[n]) return;
        seen_[n] = true;
        changed_.push_back(number);
    }

    eng::IntMap<int> table_;
    std::vector<int> changed_;
    std::vector<bool> seen_;  // by number: already in changed_
    bool allChanged_ = false;
};
