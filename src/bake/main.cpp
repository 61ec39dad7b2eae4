// delverdom_bake: paints every picture of the game with its own painters and writes
// them into a folder the game reads at start (see PictureFolder). Run by the build.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "art/GameArt.h"
#include "title/TitleBackdrop.h"
#include "engine/Log.h"
#include "engine/pictures/PictureFolder.h"
#include "engine/text/FontLocator.h"
#include "engine/text/Fonts.h"

int main(int argc, char** argv)
{
    // --scale F (above 0, at most 1): every picture stored F times its size, for a
    // build that downloads its pictures (see the README). --scales F,G,...: the
    // folder is a root of one folder a scale, as the game chooses among them.
    float scale = 1;
    std::vector<float> scales;
    std::string dir;
    auto number = [](const char* text, float& out) {
        char* end = nullptr;
        out = std::strtof(text, &end);
        return end && end != text && !*end && out > 0 && out <= 1;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--scale" && i + 1 < argc) {
            if (!number(argv[++i], scale)) {
                std::fprintf(stderr, "delverdom_bake: --scale wants a number above 0 and at most 1, not %s\n", argv[i]);
                return 2;
            }
        } else if (a == "--scales" && i + 1 < argc) {
            std::string list = argv[++i];
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                float s = 0;
                if (!number(list.substr(at, comma - at).c_str(), s)) {
                    std::fprintf(stderr, "delverdom_bake: --scales wants numbers above 0 and at most 1, not %s\n",
                                 list.c_str());
                    return 2;
                }
                scales.push_back(s);
                at = comma + 1;
            }
        } else if (dir.empty() && !a.empty() && a[0] != '-') {
            dir = a;
        } else {
            dir.clear();
            break;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: delverdom_bake [--scale F | --scales F,G,...] FOLDER\n");
        return 2;
    }
    eng::Pictures pictures;
    // Every picture the game registers: at start, and as its scenes are built.
    RegisterGamePictures(pictures);
    title::RegisterBackdrop(pictures);
    std::string error;
    eng::text::FontFiles files;
    std::unique_ptr<eng::text::FontSet> fonts;
    if (eng::text::LocateFonts({}, files, error)) fonts = std::make_unique<eng::text::FontSet>(files);
    // A build shares the machine: no more than six painters.
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
    const bool ok = scales.empty() ? eng::BakePictures(pictures, fonts.get(), dir, threads, error, scale)
                                   : eng::BakePictureScales(pictures, fonts.get(), dir, threads, scales, error);
    if (!ok) {
        std::fprintf(stderr, "delverdom_bake: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
