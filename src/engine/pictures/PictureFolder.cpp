#include "engine/pictures/PictureFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unordered_map>

namespace eng {

namespace {

constexpr const char* kIndex = "index.txt";

// The smallest lossless form SDL_image writes: a palette where the picture has at
// most 256 colours (most icons and blocks), three bytes a pixel where it is opaque
// throughout, four otherwise. Read back, each gives the same RGBA bytes.
SDL_Surface* PackedSurface(const PictureImage& img)
{
    const std::size_t count = static_cast<std::size_t>(img.width) * img.height;
    const std::uint8_t* px = img.rgba.data();
    std::unordered_map<std::uint32_t, std::uint8_t> palette;
    bool opaque = true, fewColours = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = px + i * 4;
        opaque = opaque && p[3] == 255;
        if (fewColours) {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            if (!palette.count(v)) {
                if (palette.size() == 256) fewColours = false;
                else palette.emplace(v, static_cast<std::uint8_t>(palette.size()));
            }
        }
    }
    if (fewColours && count > 0) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 8, SDL_PIXELFORMAT_INDEX8);
        if (!s) return nullptr;
        std::vector<SDL_Color> colours(palette.size());
        for (const auto& [v, index] : palette) {
            std::uint8_t c[4];
            std::memcpy(c, &v, 4);
            colours[index] = {c[0], c[1], c[2], c[3]};
        }
        SDL_SetPaletteColors(s->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
        for (int y = 0; y < img.height; ++y) {
            auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
            for (int x = 0; x < img.width; ++x) {
                std::uint32_t v;
                std::memcpy(&v, px + (static_cast<std::size_t>(y) * img.width + x) * 4, 4);
                row[x] = palette[v];
            }
        }
        return s;
    }
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(px), img.width, img.height, 32,
                                                           img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!rgba || !opaque) return rgba;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(rgba);
    return rgb;
}

bool SavePng(const PictureImage& img, const std::string& path, std::string& error)
{
    SDL_Surface* s = PackedSurface(img);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

bool PictureFolder::Open(const std::string& dir, std::string& error)
{
    std::ifstream in(dir + "/" + kIndex);
    if (!in) {
        error = "no picture index in " + dir;
        return false;
    }
    std::map<std::string, Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        Entry e;
        std::string name;
        if (!(fields >> e.width >> e.height >> e.file) || !std::getline(fields >> std::ws, name) || name.empty()) {
            error = "a broken line in " + dir + "/" + kIndex + ": " + line;
            return false;
        }
        entries[name] = e;
    }
    dir_ = dir;
    entries_ = std::move(entries);
    // Before any reading thread starts: SDL_image may load its PNG library on first use.
    IMG_Init(IMG_INIT_PNG);
    return true;
}

bool PictureFolder::Holds(const std::string& name, int width, int height) const
{
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.width == width && it->second.height == height;
}

bool PictureFolder::Read(const std::string& name, PictureImage& out, std::string& error) const
{
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        error = "not in the picture folder";
        return false;
    }
    const std::string path = dir_ + "/" + it->second.file;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = std::string("cannot read ") + path + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        SDL_FreeSurface(s);
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    out.width * 4, &out.rgba[static_cast<std::size_t>(y) * out.width * 4]);
    if (rgba != s) SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    return true;
}

std::string PictureFolder::Locate()
{
    namespace fs = std::filesystem;
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("DELVERDOM_PICTURES"); env && *env) {
        candidates.push_back(env);
    } else if (char* base = SDL_GetBasePath()) {
        const fs::path exe(base);
        SDL_free(base);
        candidates.push_back((exe / "pictures").string());
        // Installed: where Debian keeps games' data (/usr/games beside /usr/share/games),
        // or the usual share/ of other prefixes.
        const fs::path prefix = exe.parent_path().parent_path();
        candidates.push_back((prefix / "share" / "games" / "delverdom" / "pictures").string());
        candidates.push_back((prefix / "share" / "delverdom" / "pictures").string());
    }
    std::error_code ec;
    for (const auto& c : candidates)
        if (fs::is_regular_file(fs::path(c) / kIndex, ec)) return c;
    return {};
}

bool BakePictures(const Pictures& pictures, text::FontSet* fonts, const std::string& dir, int threads,
                  std::string& error, float scale)
{
    if (!(scale > 0 && scale <= 1)) {
        error = "the scale must be above 0 and at most 1";
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir + ": " + ec.message();
        return false;
    }
    const std::vector<std::string> names = pictures.Names();
    std::vector<std::string> files(names.size()), errors(names.size());
    auto bake = [&](std::size_t i) {
        const PictureSource& src = *pictures.Find(names[i]);
        PictureImage img;
        char file[32];
        std::snprintf(file, sizeof file, "%04zu.png", i);
        if (!MakePicture(src, fonts, img, errors[i])) return;
        if (scale < 1)
            img = ScaleImage(img, std::max(1, static_cast<int>(std::lround(img.width * scale))),
                             std::max(1, static_cast<int>(std::lround(img.height * scale))));
        if (!SavePng(img, dir + "/" + file, errors[i])) return;
        files[i] = file;
    };
    // Emoji and SVG pictures go through libraries that want one thread; painted ones
    // use only their own canvas.
    std::vector<std::size_t> drawn;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (pictures.Find(names[i])->kind == PictureSource::Kind::Drawn) drawn.push_back(i);
        else bake(i);
    }
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t k; (k = next++) < drawn.size();) bake(drawn[k]);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();

    std::ofstream index(dir + "/" + kIndex + std::string(".part"));
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (files[i].empty()) {
            error = "the picture \"" + names[i] + "\" could not be made: " + errors[i];
            return false;
        }
        // The registered size, which an SVG without one of its own gives as 0 x 0.
        const PictureSource& src = *pictures.Find(names[i]);
        index << src.width << '\t' << src.height << '\t' << files[i] << '\t' << names[i] << '\n';
    }
    index.close();
    if (!index) {
        error = "cannot write the picture index in " + dir;
        return false;
    }
    fs::rename(dir + "/" + kIndex + ".part", dir + "/" + kIndex, ec);
    if (ec) {
        error = "cannot write the picture index in " + dir + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace eng
