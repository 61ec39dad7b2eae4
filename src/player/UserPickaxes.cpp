// The pickaxe inventory of the player record. Pickaxes are numbered 0 to upc - 1
// without gaps, each a column across the six maps upp, upq, upn, upd, upmd, upk;
// the equip slots upe name pickaxes by number. Callers change the columns or the
// slots in memory and then call PickaxeSave.
#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/UserData.h"

namespace {

std::string Key(const char* prefix, int number) { return prefix + std::to_string(number); }

// The six columns with their keys' prefixes, in the order a pickaxe is saved.
struct ColumnKey {
    PickaxeColumn UserData::*column;
    const char* prefix;
};
constexpr ColumnKey kColumns[] = {
    {&UserData::upp, "upp_"}, {&UserData::upq, "upq_"}, {&UserData::upn, "upn_"},
    {&UserData::upd, "upd_"}, {&UserData::upmd, "upmd_"}, {&UserData::upk, "upk_"},
};

// The pickaxe inventory's keys: a write under any of them since the columns last
// matched the save means reading them again. (The first-start flag, which every start
// writes again, is compared by its value instead.)
eng::PrefStore::Watch PickaxeKeys(eng::PrefStore& prefs)
{
    return prefs.WatchPrefixes({"upc_", "upp_", "upq_", "upn_", "upd_", "upmd_", "upk_", "upe_"});
}

// Whether the first start has given the first pickaxe: the count is at least 1 then.
bool FirstPickaxeGiven(const eng::PrefStore& prefs) { return prefs.GetInt("FirstAwakeFlag") == 1; }

// A pickaxe's power, quality, need and maximum durability may be any value an int
// holds; only a negative one, which nothing makes, is corrected.
constexpr int kMostPickaxeValue = INT_MAX;
constexpr int kLastKind = 2;  // 0 pickaxe, 1 hammer, 2 shovel

// The pickaxe number a key names after its column's prefix ("upp_12" is 12), or -1
// for anything else ("upp_012", "upp_x").
int NumberAfter(const std::string& key, std::size_t prefixLength)
{
    const char* first = key.data() + prefixLength;
    const char* last = key.data() + key.size();
    if (first == last || (*first == '0' && last - first > 1)) return -1;
    int n = -1;
    const auto [end, ec] = std::from_chars(first, last, n);
    return ec == std::errc() && end == last ? n : -1;
}

// Calls fn(n, key, value) for every key of the column's prefix that the save holds
// with a number below limit. One walk along the save's sorted keys, so loading a big
// inventory costs no look-up per pickaxe.
template <class Fn>
void ForEachStored(const eng::PrefStore& prefs, const char* prefix, int limit, Fn fn)
{
    const auto& entries = prefs.Entries();
    const std::string p = prefix;
    for (auto it = entries.lower_bound(p); it != entries.end() && it->first.compare(0, p.size(), p) == 0; ++it) {
        const int n = NumberAfter(it->first, p.size());
        if (n >= 0 && n < limit) fn(n, it->first, it->second);
    }
}

// A stored value as the game's int: the save's own reading for anything but a plain
// integer (a real, a number beyond an int), which it also logs.
int IntOf(const eng::PrefStore& prefs, const std::string& key, const eng::PrefStore::Value& value)
{
    if (const auto* i = std::get_if<long long>(&value); i && *i >= INT_MIN && *i <= INT_MAX) return static_cast<int>(*i);
    return prefs.GetInt(key);
}

}  // namespace

void UserData::DicUserPickaxesSetUp()
{
    for (const auto& c : kColumns) (this->*c.column).Reset(upc);
    upe = IntTable();
    for (int s = 0; s < upce; ++s) upe.Add(s, 0);
}

// Nothing bounds the inventory but what the save holds: "upc_" is believed up to
// the first number the save has no pickaxe under, so a count raised by hand over a
// few pickaxes reads as those few, found in as many look-ups.
int UserData::CheckedPickaxeCount() const
{
    const eng::PrefStore& prefs = GetEngine().Prefs();
    const int least = FirstPickaxeGiven(prefs) ? 1 : 0;
    const int stored = prefs.GetInt("upc_");
    // A pickaxe is held when any of its six keys is: no more than the save has keys.
    const int limit = static_cast<int>(std::clamp<long long>(stored, 0, static_cast<long long>(prefs.Entries().size())));
    std::vector<char> present(static_cast<std::size_t>(limit), 0);
    int held = 0;
    // Every pickaxe the game saves has all six keys, so the power alone usually tells.
    for (const auto& c : kColumns) {
        ForEachStored(prefs, c.prefix, limit, [&](int n, const std::string&, const eng::PrefStore::Value&) {
            present[static_cast<std::size_t>(n)] = 1;
        });
        while (held < limit && present[static_cast<std::size_t>(held)]) ++held;
        if (held == limit) break;
    }
    const int count = std::max(least, held);
    if (count != stored) ReportCorrection("upc_", stored, count);
    return count;
}

// A corrected value counts as changed, so the next save of the pickaxes writes it.
void UserData::LoadPickaxe(int n)
{
    const eng::PrefStore& prefs = GetEngine().Prefs();
    auto read = [&](PickaxeColumn& column, const char* prefix, int most) {
        const std::string key = Key(prefix, n);
        const int value = Checked(key, 0, most);
        if (value == prefs.GetInt(key)) column.Load(n, value);
        else column.Set(n, value);
    };
    read(upp, "upp_", kMostPickaxeValue);
    read(upq, "upq_", kMostPickaxeValue);
    read(upn, "upn_", kMostPickaxeValue);
    read(upmd, "upmd_", kMostPickaxeValue);
    read(upd, "upd_", upmd[n]);
    read(upk, "upk_", kLastKind);
}

// A slot that was never saved (one just opened by an artifact) reads pickaxe 0;
// one naming a pickaxe the inventory lacks goes back to pickaxe 0 as well.
void UserData::LoadSlots()
{
    for (int s = 0; s < upce; ++s) {
        const std::string key = Key("upe_", s);
        const int named = GetEngine().Prefs().GetInt(key);
        const int slot = named >= 0 && named < upc ? named : 0;
        if (slot != named) ReportCorrection(key, named, slot);
        upe.Set(s, slot);
    }
}

void UserData::MarkPickaxesAsStored()
{
    eng::PrefStore& prefs = GetEngine().Prefs();
    pickaxesMatch_ = {prefs.Serial(), prefs.WritesUnder(PickaxeKeys(prefs)), upc, FirstPickaxeGiven(prefs)};
}

bool UserData::PickaxeKeysUntouched() const
{
    eng::PrefStore& prefs = GetEngine().Prefs();
    return pickaxesMatch_.store == prefs.Serial() && pickaxesMatch_.writes == prefs.WritesUnder(PickaxeKeys(prefs)) &&
           pickaxesMatch_.firstPickaxeGiven == FirstPickaxeGiven(prefs);
}

bool UserData::PickaxesAsStored() const
{
    if (!PickaxeKeysUntouched() || pickaxesMatch_.count != upc) return false;
    for (const auto& c : kColumns)
        if (!(this->*c.column).Unchanged() || (this->*c.column).Count() != static_cast<std::size_t>(upc)) return false;
    return true;
}

// Opening a list of a large inventory reads nothing it already holds.
void UserData::PickaxeLoad()
{
    if (PickaxesAsStored()) {
        LoadSlots();
        return;
    }
    upc = CheckedPickaxeCount();
    const eng::PrefStore& prefs = GetEngine().Prefs();
    const auto count = static_cast<std::size_t>(upc);
    // The maximum durability first: it bounds the durability left.
    for (const auto& [column, prefix] : {kColumns[0], kColumns[1], kColumns[2], kColumns[4], kColumns[3], kColumns[5]}) {
        PickaxeColumn& values = this->*column;
        if (values.Count() != count) values.Reset(upc);
        values.MarkSaved();
        const bool durability = column == &UserData::upd, kind = column == &UserData::upk;
        std::vector<char> read(count, 0);
        ForEachStored(prefs, prefix, upc, [&](int n, const std::string& key, const eng::PrefStore::Value& stored) {
            read[static_cast<std::size_t>(n)] = 1;
            const int v = IntOf(prefs, key, stored);
            const int most = durability ? upmd[n] : kind ? kLastKind : kMostPickaxeValue;
            const int value = std::clamp(v, 0, most);
            if (value == v) {
                values.Load(n, value);
            } else {
                // Corrected: the next save of the pickaxes writes it.
                ReportCorrection(key, v, value);
                values.Set(n, value);
            }
        });
        // A missing key reads 0.
        for (int n = 0; n < upc; ++n)
            if (!read[static_cast<std::size_t>(n)]) values.Load(n, 0);
    }
    MarkPickaxesAsStored();
    LoadSlots();
}

void UserData::PickaxeSave()
{
    auto& prefs = GetEngine().Prefs();
    // A save writes only what the record changed: a pickaxe key someone else wrote
    // since still differs from the columns afterwards.
    const bool untouched = PickaxeKeysUntouched();
    prefs.SetInt("upc_", upc);
    // The pickaxes written, each read back once below.
    std::vector<int> written;
    for (const auto& c : kColumns) {
        PickaxeColumn& column = this->*c.column;
        if (column.AllChanged()) {
            for (int n = 0; n < upc; ++n) prefs.SetInt(Key(c.prefix, n), column[n]);
            written.resize(static_cast<std::size_t>(upc));
            for (int n = 0; n < upc; ++n) written[static_cast<std::size_t>(n)] = n;
            continue;
        }
        for (int n : column.ChangedNumbers()) {
            if (n >= upc) continue;  // beyond the count: not a pickaxe of the inventory
            prefs.SetInt(Key(c.prefix, n), column[n]);
            written.push_back(n);
        }
    }
    for (int s = 0; s < upce; ++s) prefs.SetInt(Key("upe_", s), upe[s]);
    prefs.Flush();
    // Read back what was written, as a load would read it.
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    for (const auto& c : kColumns) (this->*c.column).MarkSaved();
    for (int n : written) LoadPickaxe(n);
    if (untouched) MarkPickaxesAsStored();
    else pickaxesMatch_ = {};
    LoadSlots();
}

// The keys of the old last number stay in the store; they are ignored until a
// later pickaxe takes that number and overwrites them.
int UserData::AddPickaxe(int power, int quality, int need, int durability, int kind)
{
    const int n = upc;
    upc += 1;
    upp.Set(n, power);
    upq.Set(n, quality);
    upn.Set(n, need);
    upd.Set(n, durability);
    upmd.Set(n, durability);
    upk.Set(n, kind);
    return n;
}

void UserData::DestroyPickaxe(int Number)
{
    if (Number < 0 || Number >= upc) {
        // No pickaxe chosen; removing "nothing" must not cost the player the last pickaxe.
        eng::log::Debug("DestroyPickaxe: no pickaxe " + std::to_string(Number) + " among " +
                        std::to_string(upc));
        return;
    }
    // The pickaxes above move down one number. The save gets the same renumbering in
    // steps over the next frames (one commit when it is all written), so a long
    // inventory costs the tap no more than a short one; reads see it at once.
    const bool untouched = PickaxesAsStored();
    std::vector<std::string> prefixes;
    for (const auto& c : kColumns) {
        PickaxeColumn& column = this->*c.column;
        for (int a = Number; a < upc - 1; ++a) {
            if (untouched) column.Load(a, column[a + 1]);
            else column.Set(a, column[a + 1]);
        }
        column.Remove(upc - 1);
        prefixes.emplace_back(c.prefix);
    }
    // Slots follow their pickaxes to the new numbers. The town never discards an
    // equipped pickaxe, so no slot names Number itself.
    for (int s = 0; s < upce; ++s)
        if (upe[s] > Number) upe.Set(s, upe[s] - 1);
    // The columns matched the save: renumbering the save's keys keeps them matching.
    if (untouched) GetEngine().Prefs().CloseGap(prefixes, Number, upc);
    upc = upc - 1;
    // The old last number's keys stay in the store and are ignored until a later
    // pickaxe takes that number and overwrites them.
    PickaxeSave();
    if (untouched) {
        MarkPickaxesAsStored();
        return;
    }
    // Columns that did not match the save were written whole: read back as a load would.
    DicUserPickaxesSetUp();
    PickaxeLoad();
}
