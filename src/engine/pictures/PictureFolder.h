// PictureFolder: pictures made ahead of time. The build runs the game's own painters
// once (delverdom_bake) and writes every picture as a file into a folder with an
// index (a PNG, or lossy WebP for the painterly scenes); the game reads a picture
// from there instead of painting it, which takes a fraction of a millisecond for an
// icon where painting took tens.
//
// index.txt holds one line per picture: its registered width and height, file and name, separated by
// tabs. A picture whose registered size differs from its line is painted instead,
// so a folder left over from an older build never shows a wrong picture's shape.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/pictures/PictureQuality.h"
#include "engine/pictures/Pictures.h"

namespace eng {

class PictureFolder {
public:
    // Reads the index in dir; false with `error` when there is none or it is unreadable.
    bool Open(const std::string& dir, std::string& error);
    bool IsOpen() const { return !dir_.empty(); }
    const std::string& Dir() const { return dir_; }
    std::size_t Size() const { return entries_.size(); }

    // The file the picture is stored in, in Dir(); false when the folder has none.
    bool FileOf(const std::string& name, std::string& file) const;
    // Whether the folder holds this picture at this size.
    bool Holds(const std::string& name, int width, int height) const;
    // Reads the picture's pixels; false with `error` when the file is unreadable.
    bool Read(const std::string& name, PictureImage& out, std::string& error) const;

    // The pictures' root folder: $DELVERDOM_PICTURES when set, else "pictures" beside
    // the executable (a build tree), else <prefix>/share/games/delverdom/pictures or
    // <prefix>/share/delverdom/pictures next to the executable's bin or games folder
    // (an installed game). Empty when none holds pictures: neither a scale folder
    // (see PictureScales) nor an index of its own.
    static std::string Locate();

private:
    struct Entry {
        int width = 0;
        int height = 0;
        std::string file;
    };
    std::string dir_;
    std::map<std::string, Entry> entries_;
};

// The pictures at several scales, one folder each under one root, named by the
// scale's factor ("1", "0.75", "0.5"): a screen drawing the canvas at half its size
// reads the half-size pictures and holds a quarter of the pixels. A root that holds
// an index of its own (a build that baked one scale only) is that one folder.
class PictureScales {
public:
    // Opens every scale folder under root; false with `error` when none opens.
    bool Open(const std::string& root, std::string& error);
    bool IsOpen() const { return !folders_.empty(); }
    const std::string& Root() const { return root_; }
    // The scales present, smallest first.
    std::vector<float> Scales() const;
    // The folder for a screen that draws `pixelScale` output pixels per canvas pixel:
    // the smallest scale holding at least that many, else the largest there is.
    // Null when none is open.
    const PictureFolder* For(float pixelScale) const;
    float ScaleFor(float pixelScale) const;

    // The folder name a scale is stored under ("1", "0.75", "0.5").
    static std::string FolderName(float scale);

private:
    struct Scale {
        float scale;
        std::unique_ptr<PictureFolder> folder;
    };
    const Scale* Pick(float pixelScale) const;
    std::string root_;
    std::vector<Scale> folders_;  // smallest first
};

// What the bake stored for one picture at one scale.
struct BakedPicture {
    std::string name;
    float scale = 1;
    std::string file;              // in its scale's folder
    std::size_t bytes = 0;         // of that file
    std::size_t exactBytes = 0;    // of the picture stored exactly (PNG)
    int quality = 0;               // the lossy encoder's quality; 0 for an exact picture
    PictureDifference difference;  // from the painting; for an exact one, none
};

// Paints every registered picture and writes the folder (index and picture files).
// Drawn pictures are painted on `threads` workers; the rest on the calling thread.
// With `scale` below 1 each picture is stored that much smaller (for a build that
// must download its pictures and shows them on a small canvas); the index keeps the
// registered sizes, so the game draws them in the same places, from fewer pixels.
// A painterly picture is stored as lossy WebP, at the lowest quality of a short
// ladder that keeps it above the floors of PictureQuality.h, when that is smaller
// than its PNG; every other picture is a PNG, read back byte for byte. The encoder
// runs on one thread with fixed settings: every bake gives the same bytes.
// `report`, when given, receives a line a picture and scale.
bool BakePictures(const Pictures& pictures, text::FontSet* fonts, const std::string& dir, int threads,
                  std::string& error, float scale = 1, std::vector<BakedPicture>* report = nullptr);
// Paints every picture once and writes one folder a scale under root, each named
// by PictureScales::FolderName.
bool BakePictureScales(const Pictures& pictures, text::FontSet* fonts, const std::string& root, int threads,
                       const std::vector<float>& scales, std::string& error,
                       std::vector<BakedPicture>* report = nullptr);

}  // namespace eng
