// Times the save: a store holding as many keys as a long game's save, then a few
// keys changed and flushed, as after every action. Prints the median and the 99th
// percentile in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/PrefStore.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_flush FILE [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(10, std::atoi(argv[2])) : 200;
    eng::PrefStore prefs(argv[1], "bench");
    for (int i = 0; i < 1200; ++i) prefs.SetInt("k_" + std::to_string(i), i);
    prefs.Flush();
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 4; ++k) prefs.SetInt("k_" + std::to_string((r * 7 + k * 131) % 1200), r + k);
        const auto start = std::chrono::steady_clock::now();
        prefs.Flush();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.3f %.3f\n", ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]);
    return 0;
}
