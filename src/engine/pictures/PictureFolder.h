// PictureFolder: pictures made ahead of time. The build runs the game's own painters
// once (delverdom_bake) and writes every picture as a PNG file into a folder with an
// index; the game reads a picture from there instead of painting it, which takes a
// fraction of a millisecond for an icon where painting took tens.
//
// index.txt holds one line per picture: its registered width and height, file and name, separated by
// tabs. A picture whose registered size differs from its line is painted instead,
// so a folder left over from an older build never shows a wrong picture's shape.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/pictures/Pictures.h"

namespace eng {

class PictureFolder {
public:
    // Reads the index in dir; false with `error` when there is none or it is unreadable.
    bool Open(const std::string& dir, std::string& error);
    bool IsOpen() const { return !dir_.empty(); }
    const std::string& Dir() const { return dir_; }
    std::size_t Size() const { return entries_.size(); }

    // Whether the folder holds this picture at this size.
    bool Holds(const std::string& name, int width, int height) const;
    // Reads the picture's pixels; false with `error` when the file is unreadable.
    bool Read(const std::string& name, PictureImage& out, std::string& error) const;

    // The folder to read: $DELVERDOM_PICTURES when set, else "pictures" beside the
    // executable (a build tree), else <prefix>/share/games/delverdom/pictures or
    // <prefix>/share/delverdom/pictures next to the executable's bin or games folder
    // (an installed game). Empty when none holds an index.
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

// Paints every registered picture and writes the folder (index and PNG files).
// Drawn pictures are painted on `threads` workers; the rest on the calling thread.
// With `scale` below 1 each picture is stored that much smaller (for a build that
// must download its pictures and shows them on a small canvas); the index keeps the
// registered sizes, so the game draws them in the same places, from fewer pixels.
bool BakePictures(const Pictures& pictures, text::FontSet* fonts, const std::string& dir, int threads,
                  std::string& error, float scale = 1);

}  // namespace eng
