/*
 * Turns picture folders into name lookups: an index becomes a map from picture name to size and
 * file, and the files are decoded into unpadded RGBA rows. A request goes from a pixel scale
 * through PictureScales::Pick to one PictureFolder, whose Read joins the folder path and the
 * indexed file. Locate and PictureScales::Open both search with ScaleFolders, so they agree on
 * what counts as a scale folder.
 */
#include "engine/pictures/PictureFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace eng {

namespace {

constexpr const char* kIndex = "index.txt";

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
        // Width, height and file end at whitespace, so a file name cannot hold a space; the
        // picture name is the rest of the line and can. "64 48 a.png big sword" gives the name
        // "big sword".
        if (!(fields >> e.width >> e.height >> e.file) || !std::getline(fields >> std::ws, name) || name.empty()) {
            error = "a broken line in " + dir + "/" + kIndex + ": " + line;
            return false;
        }
        entries[name] = e;
    }
    // Members change only once the whole index has parsed, so a broken line leaves an earlier
    // opened folder as it was.
    dir_ = dir;
    entries_ = std::move(entries);
    // Before any reading thread starts: SDL_image may load its PNG and WebP libraries
    // on first use.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    return true;
}

bool PictureFolder::FileOf(const std::string& name, std::string& file) const
{
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    file = it->second.file;
    return true;
}

// Compares with the index, not with the file's pixels: a 64 x 64 picture stored at half size still
// matches 64 x 64.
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
    // Copied row by row because a surface's pitch may exceed width * 4, while out.rgba has no
    // padding.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    out.width * 4, &out.rgba[static_cast<std::size_t>(y) * out.width * 4]);
    // Without a conversion rgba is s itself, and freeing both would free it twice.
    if (rgba != s) SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    return true;
}

namespace {

// A folder name read as a scale: a number above 0 and at most 1, and nothing else.
bool ScaleOfName(const std::string& name, float& scale)
{
    if (name.empty() || name.size() > 8) return false;
    char* end = nullptr;
    scale = std::strtof(name.c_str(), &end);
    // strtof must have stopped at the end of the name: "0.5x" is refused, as are "0" and "1.5".
    return end && !*end && scale > 0 && scale <= 1;
}

// The scale folders under root that hold an index, by scale.
std::vector<std::pair<float, std::string>> ScaleFolders(const std::string& root)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<float, std::string>> found;
    std::error_code ec;
    // increment() sets ec afresh before the loop tests it, so an entry whose index check failed
    // does not end the scan.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        float scale = 0;
        if (ScaleOfName(it->path().filename().string(), scale) && fs::is_regular_file(it->path() / kIndex, ec))
            found.emplace_back(scale, it->path().string());
    }
    // Directory order is unspecified, and Pick needs the smallest scale first.
    std::sort(found.begin(), found.end());
    return found;
}

bool HoldsPictures(const std::string& dir)
{
    std::error_code ec;
    return !ScaleFolders(dir).empty() || std::filesystem::is_regular_file(std::filesystem::path(dir) / kIndex, ec);
}

}  // namespace

std::string PictureFolder::Locate()
{
    namespace fs = std::filesystem;
    std::vector<std::string> candidates;
    // A non-empty variable is the sole candidate: if it holds no pictures, the other places are
    // not tried.
    if (const char* env = std::getenv("DELVERDOM_PICTURES"); env && *env) {
        candidates.push_back(env);
    } else if (char* base = SDL_GetBasePath()) {
        // SDL's base path ends in a separator, so the first parent_path() below only drops that:
        // "/usr/games/" becomes "/usr/games", and the second gives "/usr".
        const fs::path exe(base);
        SDL_free(base);
        candidates.push_back((exe / "pictures").string());
        // Installed: where Debian keeps games' data (/usr/games beside /usr/share/games),
        // or the usual share/ of other prefixes.
        const fs::path prefix = exe.parent_path().parent_path();
        candidates.push_back((prefix / "share" / "games" / "delverdom" / "pictures").string());
        candidates.push_back((prefix / "share" / "delverdom" / "pictures").string());
    }
    for (const auto& c : candidates)
        if (HoldsPictures(c)) return c;
    return {};
}

// The name must get back through ScaleOfName, which takes at most eight characters; a third gives
// "0.333333", which just fits.
std::string PictureScales::FolderName(float scale)
{
    char name[16];
    std::snprintf(name, sizeof name, "%g", static_cast<double>(scale));
    return name;
}

bool PictureScales::Open(const std::string& root, std::string& error)
{
    // Cleared first, so unlike PictureFolder::Open a failure leaves nothing open, and pointers
    // handed out by For end here.
    folders_.clear();
    root_.clear();
    std::vector<std::pair<float, std::string>> found = ScaleFolders(root);
    // Without scale folders the root is the one folder: what it was baked at is not
    // written down, and with nothing to choose from it needs no number.
    if (found.empty()) found.emplace_back(1.f, root);
    std::string why;
    for (const auto& [scale, dir] : found) {
        auto folder = std::make_unique<PictureFolder>();
        if (folder->Open(dir, why)) folders_.push_back({scale, std::move(folder)});
        else error = why;
    }
    if (folders_.empty()) return false;
    root_ = root;
    if (!why.empty()) log::Error(why + "; the other scales are read");
    return true;
}

std::vector<float> PictureScales::Scales() const
{
    std::vector<float> out;
    for (const auto& f : folders_) out.push_back(f.scale);
    return out;
}

// With 0.5, 0.75 and 1 open, 0.6 picks 0.75, 0.5005 still picks 0.5, and 1.5 falls through to 1.
const PictureScales::Scale* PictureScales::Pick(float pixelScale) const
{
    if (folders_.empty()) return nullptr;
    // A hair of slack, so a window of exactly half the canvas counts as half.
    for (const auto& f : folders_)
        if (f.scale + 1e-3f >= pixelScale) return &f;
    return &folders_.back();
}

const PictureFolder* PictureScales::For(float pixelScale) const
{
    const Scale* s = Pick(pixelScale);
    return s ? s->folder.get() : nullptr;
}

// Gives 0 when nothing is open, which no folder's scale can be; a root with its own index reports
// 1.
float PictureScales::ScaleFor(float pixelScale) const
{
    const Scale* s = Pick(pixelScale);
    return s ? s->scale : 0;
}

}  // namespace eng
