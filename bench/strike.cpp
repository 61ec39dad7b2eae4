// Times a strike in the mine: the frame in which the player taps a block, with the
// save it writes, over a save as big as the caller made it (bench/make_save.py).
// The mine is played headless as the game builds it; when the field is cleared or
// the dig points run out the mine is entered again, which is not timed.
//
//   bench_strike SAVE [STRIKES] [--memory]
//
// Prints the median and the 90th percentile of the strike frame in milliseconds, the
// number of pickaxes the record held and how many strikes were timed. --memory plays
// on a copy of the save held in memory, so the figure leaves the file's commit out.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "mine/BlockObj.h"
#include "mine/DigController.h"
#include "mine/MineScene.h"
#include "player/TimeData.h"
#include "player/UserData.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A block the player can strike now, or nullptr.
BlockObj* Strikable(DigController& dig)
{
    for (int p = 0; p < DigController::kCells; ++p) {
        BlockObj* block = dig.Block[static_cast<std::size_t>(p)].Get();
        if (block && dig.BlockStatus[static_cast<std::size_t>(p)] == DigController::kRevealed &&
            block->BlockDurability > 0)
            return block;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string path;
    int strikes = 300;
    bool inMemory = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--memory") == 0) inMemory = true;
        else if (path.empty()) path = argv[i];
        else strikes = std::max(1, std::atoi(argv[i]));
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: bench_strike SAVE [STRIKES] [--memory]\n");
        return 2;
    }
    eng::PrefStore file(path, "bench");
    eng::PrefStore memory;
    if (inMemory) {
        for (const auto& [key, value] : file.Entries()) {
            if (const auto* i = std::get_if<long long>(&value)) memory.SetInt(key, static_cast<int>(*i));
            else memory.SetFloat(key, static_cast<float>(std::get<double>(value)));
        }
        memory.Flush();
    }
    eng::PrefStore& prefs = inMemory ? memory : file;

    eng::SeededRandom random{1};
    eng::VirtualClock clock{eng::DateTime{2027, 1, 1, 10, 0, 0}};
    eng::Engine engine{{&random, &clock, &prefs, nullptr}};
    engine.RegisterScene(2, "Dig", [](eng::Scene& s) {
        s.Canvas().AddChild("TimeData").Add<TimeData>();
        BuildMineScene(s);
    });
    DigController::Stage = 1;
    engine.Boot(2);
    engine.Frame(kStep);

    std::vector<double> ms;
    int pickaxes = 0;
    while (static_cast<int>(ms.size()) < strikes) {
        auto* dig = engine.ActiveScene().Find<DigController>();
        auto* user = engine.ActiveScene().Find<UserData>();
        BlockObj* block = dig ? Strikable(*dig) : nullptr;
        if (!block || !user || user->DigPoint < user->upn[dig->EquipmentPicaxeID]) {
            engine.LoadScene(2);
            engine.Frame(kStep);
            engine.Frame(kStep);
            if (!Strikable(*engine.ActiveScene().Find<DigController>())) {
                std::fprintf(stderr, "bench_strike: the mine offers no block to strike\n");
                return 1;
            }
            continue;
        }
        pickaxes = user->upc;
        const auto start = std::chrono::steady_clock::now();
        block->BlockButton();
        engine.Frame(kStep);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Between strikes, as a player's taps are: the effects play out untimed.
        for (int f = 0; f < 5; ++f) engine.Frame(kStep);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.3f %.3f %d %zu\n", ms[ms.size() / 2], ms[ms.size() * 9 / 10], pickaxes, ms.size());
    return 0;
}
