/*
 * Lays the pictures of a registry out in one image, grouped by family, and saves it as PNG. Names
 * are split into family and number, sorted and grouped; a first pass over the groups adds up the
 * height, and a second pass paints with the same cell and row arithmetic, so the two must change
 * together. A cell gets a checked ground, then the picture scaled to fit or a red square when it
 * could not be made, and last its label. A failed picture does not stop the rest: failures are
 * collected and reported after saving.
 */
#include "art/ArtSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "art/ArtKit.h"
#include "engine/PngFile.h"
#include "engine/text/FontLocator.h"
#include "engine/text/Fonts.h"

namespace {

constexpr int kCell = 136;      // one small picture and its margin
constexpr int kLabel = 20;      // the name under it
constexpr int kHeading = 30;    // a family's title row
constexpr int kColumns = 16;
constexpr int kMargin = 12;

struct Entry {
    std::string name;
    std::string family;  // the name up to its last '/'
    long number = -1;    // the number after it, when there is one
};

// Only a tail made wholly of digits counts as a number: "ore/iron/12" becomes family "ore/iron"
// and number 12, while "ore/12b" and "ore/" keep their whole name as family and -1 as number.
Entry Split(const std::string& name)
{
    Entry e{name, name, -1};
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) return e;
    const std::string tail = name.substr(slash + 1);
    if (!tail.empty() && std::all_of(tail.begin(), tail.end(), [](unsigned char ch) { return std::isdigit(ch); })) {
        e.family = name.substr(0, slash);
        e.number = std::stol(tail);
    }
    return e;
}

// Families in the order they were named, numbers in numeric order.
std::vector<std::vector<Entry>> Families(const eng::Pictures& pictures)
{
    std::vector<Entry> all;
    for (const std::string& n : pictures.Names()) all.push_back(Split(n));
    // Numbers compare as values, so 2 comes before 10. A picture without a number has its whole
    // name as family and sorts by that among the rest; the shared group for such pictures opens
    // where the first of them falls.
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        if (a.family != b.family) return a.family < b.family;
        return a.number < b.number;
    });
    std::vector<std::vector<Entry>> out;
    for (const Entry& e : all) {
        // Names without a number share one family: the loose pictures.
        const std::string key = e.number >= 0 ? e.family : std::string("(single pictures)");
        // A group is created together with its first entry, so f[0] exists for each group searched
        // here and speaks for the whole group.
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& f) {
            const std::string k = f[0].number >= 0 ? f[0].family : std::string("(single pictures)");
            return k == key;
        });
        if (it == out.end()) out.push_back({e});
        else it->push_back(e);
    }
    return out;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y)
{
    SDL_Rect at{x, y, src->w, src->h};
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(src, nullptr, dst, &at);
}

void FillRect(SDL_Surface* s, int x, int y, int w, int h, art::Color c)
{
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), Uint8(c.a * 255)));
}

// A label in the Japanese face, or the same text in the art's own stroke digits
// when no font can be found.
void Label(SDL_Surface* sheet, eng::text::FontSet* fonts, const std::string& text, int x, int y, int pixels, bool bold)
{
    if (TTF_Font* font = fonts ? fonts->Text(bold, pixels) : nullptr) {
        Surface s(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{250, 238, 214, 255}));
        if (s) Blit(s.get(), sheet, x, y);
        return;
    }
    // Letters become spaces instead of vanishing, so the digits keep their place: "iron 12" is
    // drawn as five blanks and then 12.
    std::string digits;
    for (char ch : text) digits += std::isdigit(static_cast<unsigned char>(ch)) || ch == '/' ? ch : ' ';
    const float h = pixels * 0.7f;
    eng::PixelCanvas canvas(static_cast<int>(art::GlyphsWidth(digits, h)) + 4, pixels);
    art::Fill(canvas, art::Glyphs(digits, {2, (pixels - h) / 2}, h, 2), art::Hex(0xfaeed6));
    // SDL wraps these pixels without copying them, so canvas has to outlive the surface; declared
    // later, the surface is freed first.
    Surface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(canvas.Bytes().data()), canvas.Width(),
                                                 canvas.Height(), 32, canvas.Width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (s) Blit(s.get(), sheet, x, y);
}

}  // namespace

bool WriteArtSheet(const eng::Pictures& pictures, const std::string& path, std::string& error)
{
    const auto families = Families(pictures);

    // Large pictures get cells twice the size, so interiors and the map stay readable.
    auto cellOf = [&](const std::vector<Entry>& f) {
        // One picture over 256 pixels on either side doubles the cell of its whole family, which
        // keeps the rows even; exactly 256 stays small.
        int big = 0;
        for (const Entry& e : f)
            if (const eng::PictureSource* s = pictures.Find(e.name)) big = std::max({big, s->width, s->height});
        return big > 256 ? kCell * 2 : kCell;
    };
    int height = kMargin;
    for (const auto& f : families) {
        // Doubling the cell halves the columns, so rows keep their width: 2176 / 136 = 16 or 2176
        // / 272 = 8. Twenty small pictures need (20 + 15) / 16 = 2 rows, adding 30 + 2 * 156 = 342
        // pixels.
        const int cell = cellOf(f), columns = kColumns * kCell / cell;
        const int rows = (static_cast<int>(f.size()) + columns - 1) / columns;
        height += kHeading + rows * (cell + kLabel);
    }
    height += kMargin;
    const int width = kMargin * 2 + kColumns * kCell;

    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        error = std::string("art sheet: ") + SDL_GetError();
        return false;
    }
    FillRect(sheet.get(), 0, 0, width, height, art::Hex(0x2e2420));

    std::unique_ptr<eng::text::FontSet> fonts;
    eng::text::FontFiles files;
    std::string fontError;
    // Without fonts the sheet is still made, with labels drawn by the digit fallback; fontError
    // goes no further.
    if (eng::text::LocateFonts(eng::text::FontSearch{}, files, fontError)) fonts = std::make_unique<eng::text::FontSet>(files);

    std::vector<std::string> failed;
    int y = kMargin;
    for (const auto& f : families) {
        const int cell = cellOf(f), columns = kColumns * kCell / cell;
        Label(sheet.get(), fonts.get(), f[0].number >= 0 ? f[0].family : "single pictures", kMargin, y + 4, 20, true);
        y += kHeading;
        for (std::size_t i = 0; i < f.size(); ++i) {
            const int x = kMargin + static_cast<int>(i % columns) * cell;
            const int top = y + static_cast<int>(i / columns) * (cell + kLabel);
            // A checked ground shows what is transparent.
            for (int cy = 0; cy < cell - 8; cy += 8)
                for (int cx = 0; cx < cell - 8; cx += 8)
                    FillRect(sheet.get(), x + 4 + cx, top + 4 + cy, 8, 8,
                             ((cx + cy) / 8) % 2 ? art::Hex(0x4a3c34) : art::Hex(0x54453c));
            eng::PictureImage image;
            std::string why;
            const eng::PictureSource* src = pictures.Find(f[i].name);
            // A zero-sized image counts as a failure too, since the scale below divides by its
            // width and height.
            if (!src || !eng::MakePicture(*src, fonts.get(), image, why) || image.width <= 0 || image.height <= 0) {
                failed.push_back(f[i].name + (why.empty() ? "" : " (" + why + ")"));
                FillRect(sheet.get(), x + 4, top + 4, cell - 8, cell - 8, art::Hex(0xc03030));
            } else {
                // The smaller ratio keeps the proportions and fits both sides, enlarging small
                // pictures as well: 200 by 100 in a 128 square gives 0.64, so 128 by 64, moved
                // down 32 to the centre. A very thin side keeps at least one pixel.
                const float k = std::min(float(cell - 8) / image.width, float(cell - 8) / image.height);
                const int w = std::max(1, int(image.width * k)), h = std::max(1, int(image.height * k));
                eng::PictureImage fitted = eng::ScaleImage(image, w, h);
                Surface s(SDL_CreateRGBSurfaceWithFormatFrom(fitted.rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
                if (s) Blit(s.get(), sheet.get(), x + 4 + (cell - 8 - w) / 2, top + 4 + (cell - 8 - h) / 2);
            }
            const Entry& e = f[i];
            // Family "ore/iron" and 12 give "iron 12". A family without a slash is used whole,
            // because npos + 1 wraps to 0.
            const std::string label = e.number >= 0 ? e.family.substr(e.family.rfind('/') + 1) + " " + std::to_string(e.number) : e.name;
            Label(sheet.get(), fonts.get(), label, x + 6, top + cell - 2, 14, false);
        }
        const int rows = (static_cast<int>(f.size()) + columns - 1) / columns;
        y += rows * (cell + kLabel);
    }
    fonts.reset();

    if (!eng::SavePngFile(sheet.get(), path, error)) {
        error = "art sheet: " + error;
        return false;
    }
    if (!failed.empty()) {
        error = "art sheet: these pictures could not be made:";
        for (const std::string& n : failed) error += " " + n;
        return false;
    }
    return true;
}
