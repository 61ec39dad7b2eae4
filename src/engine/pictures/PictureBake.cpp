// The bake: every registered picture painted once and stored at each scale, exact
// (PNG) or, for the painterly scenes, lossy (WebP). Only delverdom_bake and the tests
// call it; the game itself only reads (PictureFolder.cpp).
#include <SDL.h>
#include <SDL_image.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/pictures/PictureFolder.h"

namespace eng {

namespace {

constexpr const char* kIndex = "index.txt";

// The lossy encoder's qualities tried in turn, the first that keeps a picture above
// the floors is kept. 80 holds most of the game's scenes at most scales; the finer
// grain of some (a facility at a smaller scale, the map) needs 88.
constexpr int kQualityLadder[] = {80, 88, 94, 98};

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

bool Encode(const WebPConfig& config, const PictureImage& img, std::vector<std::uint8_t>& out)
{
    WebPPicture picture;
    if (!WebPValidateConfig(&config) || !WebPPictureInit(&picture)) return false;
    picture.use_argb = config.lossless;
    picture.width = img.width;
    picture.height = img.height;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPPictureImportRGBA(&picture, img.rgba.data(), img.width * 4) && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    if (ok) out.assign(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    return ok;
}

// The picture as lossy WebP at `quality`: one thread and fixed settings, so the same
// pixels always give the same bytes. The alpha plane, where there is one, is kept
// exactly, and so are the colours under transparent pixels (a texture's filtering
// reads them at the edges).
bool EncodeLossy(const PictureImage& img, int quality, std::vector<std::uint8_t>& out)
{
    WebPConfig config;
    if (!WebPConfigPreset(&config, WEBP_PRESET_PICTURE, static_cast<float>(quality))) return false;
    config.method = 4;
    config.thread_level = 0;
    config.use_sharp_yuv = 1;
    config.alpha_quality = 100;
    config.exact = 1;
    config.segments = 4;
    return Encode(config, img, out);
}

// The picture as lossless WebP: the same RGBA bytes back, transparent pixels' colours
// too, in about two thirds of the PNG's bytes and decoded in about two thirds of its
// time (measured on the game's sprites and icons). Effort 5 of 9: 6 saved 0.4 % more
// for a quarter more bake time.
bool EncodeExact(const PictureImage& img, std::vector<std::uint8_t>& out)
{
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 5)) return false;
    config.exact = 1;
    config.thread_level = 0;
    return Encode(config, img, out);
}

bool DecodeWebP(const std::vector<std::uint8_t>& data, PictureImage& out)
{
    int w = 0, h = 0;
    std::uint8_t* px = WebPDecodeRGBA(data.data(), data.size(), &w, &h);
    if (!px) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + static_cast<std::size_t>(w) * h * 4);
    WebPFree(px);
    return true;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& data, std::string& error)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    f.close();
    if (!f) error = "cannot write " + path;
    return static_cast<bool>(f);
}

std::size_t FileSize(const std::string& path)
{
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::size_t>(n);
}

// Writes `data` as stem.webp in place of the file stored so far.
bool KeepWebP(const std::string& dir, const std::string& stem, const std::vector<std::uint8_t>& data,
              BakedPicture& baked, std::string& error)
{
    const std::string webp = stem + ".webp";
    if (!WriteFile(dir + "/" + webp, data, error)) return false;
    std::error_code ec;
    if (baked.file != webp) std::filesystem::remove(dir + "/" + baked.file, ec);
    baked.file = webp;
    baked.bytes = data.size();
    return true;
}

// Exact: the smaller of the PNG and lossless WebP.
bool StoreExact(const PictureImage& img, const std::string& dir, const std::string& stem, BakedPicture& baked,
                std::string& error)
{
    std::vector<std::uint8_t> data;
    if (!EncodeExact(img, data)) {
        error = "the WebP encoder failed";
        return false;
    }
    return data.size() >= baked.bytes || KeepWebP(dir, stem, data, baked, error);
}

// Stores one picture at one scale under `stem` in dir; fills `baked` with what it did.
bool Store(const PictureSource& src, const PictureImage& img, const std::string& dir, const std::string& stem,
           BakedPicture& baked, std::string& error)
{
    const std::string png = stem + ".png";
    if (!SavePng(img, dir + "/" + png, error)) return false;
    baked.file = png;
    baked.bytes = baked.exactBytes = FileSize(dir + "/" + png);
    if (!StoreExact(img, dir, stem, baked, error)) return false;
    if (src.store != PictureStore::Painterly) return true;
    for (int quality : kQualityLadder) {
        std::vector<std::uint8_t> data;
        PictureImage back;
        if (!EncodeLossy(img, quality, data) || !DecodeWebP(data, back)) {
            error = "the WebP encoder failed";
            return false;
        }
        const PictureDifference d = ComparePictures(img, back);
        if (d.psnr < kLossyPsnrFloor || d.ssim < kLossySsimFloor) continue;
        // Lossy only where it pays: a flat scene the exact file holds in less stays exact.
        if (data.size() >= baked.bytes) return true;
        if (!KeepWebP(dir, stem, data, baked, error)) return false;
        baked.quality = quality;
        baked.difference = d;
        return true;
    }
    return true;  // no quality on the ladder holds it: it stays exact
}

struct BakeTarget {
    std::string dir;
    float scale;
};

// Paints each picture once and stores it in every target folder at its scale.
bool Bake(const Pictures& pictures, text::FontSet* fonts, const std::vector<BakeTarget>& targets, int threads,
          std::string& error, std::vector<BakedPicture>* report)
{
    namespace fs = std::filesystem;
    for (const BakeTarget& t : targets) {
        if (!(t.scale > 0 && t.scale <= 1)) {
            error = "the scale must be above 0 and at most 1";
            return false;
        }
        std::error_code ec;
        fs::create_directories(t.dir, ec);
        if (ec) {
            error = "cannot make " + t.dir + ": " + ec.message();
            return false;
        }
    }
    const std::vector<std::string> names = pictures.Names();
    // baked[t][i]: picture i in target t; an empty file where it could not be made.
    std::vector<std::vector<BakedPicture>> baked(targets.size(), std::vector<BakedPicture>(names.size()));
    std::vector<std::string> errors(names.size());
    auto bake = [&](std::size_t i) {
        const PictureSource& src = *pictures.Find(names[i]);
        PictureImage img;
        char stem[32];
        std::snprintf(stem, sizeof stem, "%04zu", i);
        if (!MakePicture(src, fonts, img, errors[i])) return;
        for (std::size_t t = 0; t < targets.size(); ++t) {
            const float scale = targets[t].scale;
            const PictureImage scaled =
                scale < 1 ? ScaleImage(img, std::max(1, static_cast<int>(std::lround(img.width * scale))),
                                       std::max(1, static_cast<int>(std::lround(img.height * scale))))
                          : PictureImage{};
            BakedPicture b;
            b.name = names[i];
            b.scale = scale;
            if (!Store(src, scale < 1 ? scaled : img, targets[t].dir, stem, b, errors[i])) return;
            baked[t][i] = std::move(b);
        }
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

    for (std::size_t i = 0; i < names.size(); ++i)
        if (baked.back()[i].file.empty()) {
            error = "the picture \"" + names[i] + "\" could not be made: " + errors[i];
            return false;
        }
    for (std::size_t t = 0; t < targets.size(); ++t) {
        const std::string& dir = targets[t].dir;
        std::ofstream index(dir + "/" + kIndex + std::string(".part"));
        std::set<std::string> kept{kIndex};
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The registered size, which an SVG without one of its own gives as 0 x 0.
            const PictureSource& src = *pictures.Find(names[i]);
            index << src.width << '\t' << src.height << '\t' << baked[t][i].file << '\t' << names[i] << '\n';
            kept.insert(baked[t][i].file);
        }
        index.close();
        if (!index) {
            error = "cannot write the picture index in " + dir;
            return false;
        }
        std::error_code ec;
        fs::rename(dir + "/" + kIndex + ".part", dir + "/" + kIndex, ec);
        if (ec) {
            error = "cannot write the picture index in " + dir + ": " + ec.message();
            return false;
        }
        // A picture an older bake stored in the other format would be installed and
        // shipped beside the new one: what the index does not name goes.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if ((ext == ".png" || ext == ".webp") && !kept.count(it->path().filename().string()))
                fs::remove(it->path(), ec);
        }
        if (report) report->insert(report->end(), baked[t].begin(), baked[t].end());
    }
    return true;
}

}  // namespace

bool BakePictures(const Pictures& pictures, text::FontSet* fonts, const std::string& dir, int threads,
                  std::string& error, float scale, std::vector<BakedPicture>* report)
{
    return Bake(pictures, fonts, {{dir, scale}}, threads, error, report);
}

bool BakePictureScales(const Pictures& pictures, text::FontSet* fonts, const std::string& root, int threads,
                       const std::vector<float>& scales, std::string& error, std::vector<BakedPicture>* report)
{
    if (scales.empty()) {
        error = "no scale to bake";
        return false;
    }
    std::vector<BakeTarget> targets;
    for (float s : scales) targets.push_back({root + "/" + PictureScales::FolderName(s), s});
    if (!Bake(pictures, fonts, targets, threads, error, report)) return false;
    // What an older build of one scale left at the root would hide nothing (scale
    // folders are read first), but would be installed and mislead: it goes.
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove(fs::path(root) / kIndex, ec);
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if ((it->path().extension() == ".png" || it->path().extension() == ".webp") && it->is_regular_file(ec))
            fs::remove(it->path(), ec);
    return true;
}

}  // namespace eng
