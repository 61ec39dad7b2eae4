// Pictures: the registry of every picture the game shows, by name, and of how it
// is made: painted by code on a PixelCanvas, rasterised from SVG text kept in the
// source, or taken from the colour emoji font. Registering only keeps the recipe,
// so it costs nothing at start-up. The build runs every recipe once and stores the
// pictures in a folder beside the game (PictureFolder, written by PictureBake); the
// game reads a picture from there, at the scale its window wants, and paints it
// from its recipe only when the folder lacks it. The renderer reads a scene's
// pictures ahead and keeps each as a texture.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/pictures/PixelCanvas.h"

namespace eng {

namespace text {
class FontSet;
}

// How a baked picture is stored. Exact: lossless, every pixel as painted (lines, text,
// sprites, icons). Painterly: a large painted scene of soft shading and grain, which
// lossless formats store at great cost and the eye reads the same a little lossy.
enum class PictureStore { Exact, Painterly };

struct PictureSource {
    enum class Kind { Drawn, Svg, Emoji } kind = Kind::Drawn;
    int width = 0;   // pixels; 0 for an SVG: its own size
    int height = 0;
    std::function<void(PixelCanvas&)> paint;  // Drawn
    std::string text;                         // Svg: the document; Emoji: the characters
    PictureStore store = PictureStore::Exact;
};

class Pictures {
public:
    using Painter = std::function<void(PixelCanvas&)>;

    // A picture painted by code on a width x height canvas. A build that only reads
    // the pictures baked ahead (the browser's, DELVERDOM_BAKED_PICTURES) drops the
    // painter here and so carries none of the painting code; a picture missing from
    // the baked folder then stays clear.
    template <class Paint>
    void AddDrawn(std::string name, int width, int height, Paint&& paint, PictureStore store = PictureStore::Exact)
    {
#ifdef DELVERDOM_BAKED_PICTURES
        (void)paint;
        AddPainter(std::move(name), width, height, {}, store);
#else
        AddPainter(std::move(name), width, height, Painter(std::forward<Paint>(paint)), store);
#endif
    }
    void AddPainter(std::string name, int width, int height, Painter paint, PictureStore store = PictureStore::Exact);
    // A picture from SVG text, rasterised at width x height (0, 0: the document's size).
    void AddSvg(std::string name, std::string svg, int width = 0, int height = 0);
    // A picture of one emoji (UTF-8), scaled from the font's bitmap to size x size.
    void AddEmoji(std::string name, std::string emoji, int size = 128);

    bool Has(const std::string& name) const { return sources_.count(name) != 0; }
    const PictureSource* Find(const std::string& name) const;
    std::vector<std::string> Names() const;
    // Grows each time a picture is added or replaced, so caches know to look again.
    std::uint64_t Version() const { return version_; }

private:
    void Put(std::string name, PictureSource s);
    std::map<std::string, PictureSource> sources_;
    std::uint64_t version_ = 0;
};

// Straight-alpha RGBA pixels of a picture.
struct PictureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Makes the pixels of a source; false with `error` when it cannot be made (a broken
// SVG, no emoji font). fonts may be null when no emoji pictures are needed.
bool MakePicture(const PictureSource& source, text::FontSet* fonts, PictureImage& out, std::string& error);

// Scales straight-alpha RGBA pixels to a new size by averaging (weighted by alpha,
// so transparent edges do not darken), or bilinearly when growing.
PictureImage ScaleImage(const PictureImage& in, int width, int height);

}  // namespace eng
