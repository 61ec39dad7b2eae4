// IntMap: the game's table type. A map from int keys to values that iterates in
// the order the keys were first added, because the weighted lotteries walk their
// weights in that order and the order is therefore part of the data.
//
// Adding a key that is already present fails, and so does reading a key that is
// absent; both throw eng::KeyError. Set() adds or replaces. Removing a key keeps
// the relative order of the others.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class KeyError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

template <class V>
class IntMap {
public:
    using Entry = std::pair<int, V>;

    IntMap() = default;
    IntMap(std::initializer_list<Entry> entries)
    {
        for (const auto& e : entries) Add(e.first, e.second);
    }

    // Adds a new key; throws KeyError when the key is already present.
    void Add(int key, V value)
    {
        if (index_.count(key)) throw KeyError("key " + std::to_string(key) + " is already in the map");
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }

    // Adds the key or replaces its value, keeping its place in the order.
    void Set(int key, V value)
    {
        auto it = index_.find(key);
        if (it == index_.end()) Add(key, std::move(value));
        else entries_[it->second].second = std::move(value);
    }

    // Reads a key; throws KeyError when it is absent.
    const V& operator[](int key) const { return entries_[Slot(key)].second; }
    V& At(int key) { return entries_[Slot(key)].second; }
    const V& At(int key) const { return entries_[Slot(key)].second; }

    bool ContainsKey(int key) const { return index_.count(key) != 0; }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    // Removes a key if present; returns whether it was there.
    bool Remove(int key)
    {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        std::size_t slot = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(slot));
        for (auto& [k, s] : index_)
            if (s > slot) --s;
        return true;
    }

    void Clear()
    {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // Keys in insertion order.
    std::vector<int> Keys() const
    {
        std::vector<int> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }

private:
    std::size_t Slot(int key) const
    {
        auto it = index_.find(key);
        if (it == index_.end()) throw KeyError("key " + std::to_string(key) + " is not in the map");
        return it->second;
    }

    std::vector<Entry> entries_;
    std::unordered_map<int, std::size_t> index_;
};

}  // namespace eng
