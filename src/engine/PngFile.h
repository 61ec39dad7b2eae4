// Writing a picture as a PNG file that is either whole or absent: the image is
// encoded in memory, written beside its place and moved there only once every
// byte has reached the file, so a full disk or a folder that refuses the file is
// reported instead of leaving a truncated picture.
#pragma once

#include <string>

struct SDL_Surface;

namespace eng {

// Writes surface to path as a PNG; false with `error` set when it could not.
bool SavePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace eng
