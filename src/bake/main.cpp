// delverdom_bake: paints every picture of the game with its own painters and writes
// them into a folder the game reads at start (see PictureFolder). Run by the build.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "art/GameArt.h"
#include "art/TitleBackdrop.h"
#include "engine/Log.h"
#include "engine/pictures/PictureFolder.h"
#include "engine/text/FontLocator.h"
#include "engine/text/Fonts.h"

namespace {

// One line a stored picture: scale, name, file, bytes, the exact PNG's bytes, and
// for a lossy one its quality, PSNR and SSIM; then the totals of each scale.
bool WriteReport(const std::string& path, const std::vector<eng::BakedPicture>& report)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "delverdom_bake: cannot write %s\n", path.c_str());
        return false;
    }
    std::fprintf(f, "scale\tpicture\tfile\tbytes\tpng_bytes\tquality\tpsnr_db\tssim\n");
    std::map<float, std::pair<std::size_t, std::size_t>> totals;
    for (const auto& b : report) {
        totals[b.scale].first += b.bytes;
        totals[b.scale].second += b.exactBytes;
        if (b.quality == 0) continue;
        std::fprintf(f, "%g\t%s\t%s\t%zu\t%zu\t%d\t%.2f\t%.4f\n", b.scale, b.name.c_str(), b.file.c_str(), b.bytes,
                     b.exactBytes, b.quality, b.difference.psnr, b.difference.ssim);
    }
    for (const auto& [s, t] : totals) std::fprintf(f, "%g\tall\t-\t%zu\t%zu\t-\t-\t-\n", s, t.first, t.second);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // --scale F (above 0, at most 1): every picture stored F times its size, for a
    // build that downloads its pictures (see the README). --scales F,G,...: the
    // folder is a root of one folder a scale, as the game chooses among them.
    // --report FILE: a table of what each picture was stored as, with the lossy
    // ones' quality and their difference from the painting.
    float scale = 1;
    std::vector<float> scales;
    std::string dir, reportPath;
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
        } else if (a == "--report" && i + 1 < argc) {
            reportPath = argv[++i];
        } else if (dir.empty() && !a.empty() && a[0] != '-') {
            dir = a;
        } else {
            dir.clear();
            break;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: delverdom_bake [--scale F | --scales F,G,...] [--report FILE] FOLDER\n");
        return 2;
    }
    eng::Pictures pictures;
    // Every picture the game registers: at start, and as its scenes are built.
    RegisterGamePictures(pictures);
    art::RegisterTitleBackdrop(pictures);
    std::string error;
    eng::text::FontFiles files;
    std::unique_ptr<eng::text::FontSet> fonts;
    if (eng::text::LocateFonts({}, files, error)) fonts = std::make_unique<eng::text::FontSet>(files);
    // A build shares the machine: no more than six painters.
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
    std::vector<eng::BakedPicture> report;
    const bool ok = scales.empty() ? eng::BakePictures(pictures, fonts.get(), dir, threads, error, scale, &report)
                                   : eng::BakePictureScales(pictures, fonts.get(), dir, threads, scales, error, &report);
    if (!ok) {
        std::fprintf(stderr, "delverdom_bake: %s\n", error.c_str());
        return 1;
    }
    return reportPath.empty() || WriteReport(reportPath, report) ? 0 : 1;
}
