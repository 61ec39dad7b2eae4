// The pickaxe inventory of the player record. Pickaxes are numbered 0 to upc - 1
// without gaps, each a column across the six maps upp, upq, upn, upd, upmd, upk;
// the equip slots upe name pickaxes by number. Callers change the columns or the
// slots in memory and then call PickaxeSave.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/UserData.h"

namespace {

IntTable ZeroColumn(int count)
{
    IntTable map;
    for (int k = 0; k < count; ++k) map.Add(k, 0);
    return map;
}

std::string Key(const char* prefix, int number) { return prefix + std::to_string(number); }

// A pickaxe's power, quality, need and maximum durability may be any value an int
// holds; only a negative one, which nothing makes, is corrected.
constexpr int kMostPickaxeValue = INT_MAX;
constexpr int kLastKind = 2;  // 0 pickaxe, 1 hammer, 2 shovel

// Whether the save holds pickaxe n: any of its six keys.
bool Holds(const eng::PrefStore& prefs, int n)
{
    for (const char* prefix : {"upp_", "upq_", "upn_", "upd_", "upmd_", "upk_"})
        if (prefs.HasKey(Key(prefix, n))) return true;
    return false;
}

}  // namespace

void UserData::DicUserPickaxesSetUp()
{
    upp = ZeroColumn(upc);
    upq = ZeroColumn(upc);
    upn = ZeroColumn(upc);
    upd = ZeroColumn(upc);
    upmd = ZeroColumn(upc);
    upk = ZeroColumn(upc);
    upe = ZeroColumn(upce);
}

// Nothing bounds the inventory but what the save holds: "upc_" is believed up to
// the first number the save has no pickaxe under, so a count raised by hand over a
// few pickaxes reads as those few, found in as many look-ups.
int UserData::CheckedPickaxeCount() const
{
    const eng::PrefStore& prefs = GetEngine().Prefs();
    const int least = prefs.GetInt("FirstAwakeFlag") == 1 ? 1 : 0;
    const int stored = prefs.GetInt("upc_");
    int held = 0;
    while (held < stored && Holds(prefs, held)) ++held;
    const int count = std::max(least, held);
    if (count != stored) ReportCorrection("upc_", stored, count);
    return count;
}

void UserData::PickaxeLoad()
{
    upc = CheckedPickaxeCount();
    for (int n = 0; n < upc; ++n) {
        upp.Set(n, Checked(Key("upp_", n), 0, kMostPickaxeValue));
        upq.Set(n, Checked(Key("upq_", n), 0, kMostPickaxeValue));
        upn.Set(n, Checked(Key("upn_", n), 0, kMostPickaxeValue));
        upmd.Set(n, Checked(Key("upmd_", n), 0, kMostPickaxeValue));
        upd.Set(n, Checked(Key("upd_", n), 0, upmd[n]));
        upk.Set(n, Checked(Key("upk_", n), 0, kLastKind));
    }
    // A slot that was never saved (one just opened by an artifact) reads pickaxe 0;
    // one naming a pickaxe the inventory lacks goes back to pickaxe 0 as well.
    for (int s = 0; s < upce; ++s) {
        const std::string key = Key("upe_", s);
        const int named = GetEngine().Prefs().GetInt(key);
        const int slot = named >= 0 && named < upc ? named : 0;
        if (slot != named) ReportCorrection(key, named, slot);
        upe.Set(s, slot);
    }
}

void UserData::PickaxeSave()
{
    auto& prefs = GetEngine().Prefs();
    prefs.SetInt("upc_", upc);
    for (int n = 0; n < upc; ++n) {
        prefs.SetInt(Key("upp_", n), upp[n]);
        prefs.SetInt(Key("upq_", n), upq[n]);
        prefs.SetInt(Key("upn_", n), upn[n]);
        prefs.SetInt(Key("upd_", n), upd[n]);
        prefs.SetInt(Key("upmd_", n), upmd[n]);
        prefs.SetInt(Key("upk_", n), upk[n]);
    }
    for (int s = 0; s < upce; ++s) prefs.SetInt(Key("upe_", s), upe[s]);
    prefs.Flush();
    PickaxeLoad();
}

// The keys of the old last number stay in the store; they are ignored until a
// later pickaxe takes that number and overwrites them.
void UserData::DestroyPickaxe(int Number)
{
    if (Number < 0 || Number >= upc) {
        // No pickaxe chosen; removing "nothing" must not cost the player the last pickaxe.
        eng::log::Debug("DestroyPickaxe: no pickaxe " + std::to_string(Number) + " among " +
                        std::to_string(upc));
        return;
    }
    for (int a = Number; a < upc - 1; ++a) {
        upp.Set(a, upp[a + 1]);
        upq.Set(a, upq[a + 1]);
        upn.Set(a, upn[a + 1]);
        upd.Set(a, upd[a + 1]);
        upmd.Set(a, upmd[a + 1]);
        upk.Set(a, upk[a + 1]);
    }
    // Slots follow their pickaxes to the new numbers. The town never discards an
    // equipped pickaxe, so no slot names Number itself.
    for (int s = 0; s < upce; ++s)
        if (upe[s] > Number) upe.Set(s, upe[s] - 1);
    upc = upc - 1;
    PickaxeSave();
    DicUserPickaxesSetUp();
    PickaxeLoad();
}
