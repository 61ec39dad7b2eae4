/*
 * Encodes a surface through an SDL stream whose write callback fills a local byte vector, then
 * puts that vector on disk with stdio. Encoding ends before a file is opened, so a failed encode
 * leaves the disk untouched. Failures return false with a message naming the path.
 */
#include "engine/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {

namespace {

// An SDL stream that appends everything written to it to a byte vector.
std::size_t AppendBytes(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
}

// Bytes are only ever appended, so size and seek requests get SDL's -1.
Sint64 NoSize(SDL_RWops*) { return -1; }
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
int CloseStream(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool SavePngFile(SDL_Surface* surface, const std::string& path, std::string& error)
{
    std::vector<unsigned char> bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string("cannot encode ") + path + ": " + SDL_GetError();
        return false;
    }
    rw->size = NoSize;
    rw->seek = NoSeek;
    rw->read = nullptr;
    rw->write = AppendBytes;
    rw->close = CloseStream;
    rw->hidden.unknown.data1 = &bytes;
    // The 1 makes SDL_image close the stream through CloseStream, so no path here frees rw.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || bytes.empty()) {
        error = std::string("cannot encode ") + path + ": " + IMG_GetError();
        return false;
    }
    // A device or a pipe (/dev/stdout) is written in place; a file is written beside
    // its place and moved there whole.
    struct stat st {};
    // A path that does not exist yet fails stat and counts as a file: new.png is first written as
    // new.png.part.
    const bool inPlace = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    const std::string part = inPlace ? path : path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int err = errno;
    // fclose flushes what stdio still buffers, so a full disk may show only here; err is taken
    // before it because this call can change errno.
    const bool closed = std::fclose(f) == 0;
    if (!closed && written) err = errno;
    if (!written || !closed) {
        // In place, part is the device or pipe itself and must stay.
        if (!inPlace) std::remove(part.c_str());
        error = "cannot write " + path + ": " + std::strerror(err);
        return false;
    }
    if (!inPlace && std::rename(part.c_str(), path.c_str()) != 0) {
        err = errno;
        std::remove(part.c_str());
        error = "cannot write " + path + ": " + std::strerror(err);
        return false;
    }
    return true;
}

}  // namespace eng
