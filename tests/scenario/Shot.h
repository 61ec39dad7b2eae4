// A screenshot a scenario took, read back so that a test can look at its pixels.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

class Shot {
public:
    explicit Shot(const std::string& path)
    {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            rgba_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Shot()
    {
        if (rgba_) SDL_FreeSurface(rgba_);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool Read() const { return rgba_ != nullptr; }
    int Width() const { return rgba_ ? rgba_->w : 0; }
    int Height() const { return rgba_ ? rgba_->h : 0; }
    const Uint8* At(int x, int y) const { return static_cast<const Uint8*>(rgba_->pixels) + y * rgba_->pitch + x * 4; }
    // How far two pixels are apart: the sum of the red, green and blue differences.
    int Distance(int x1, int y1, int x2, int y2) const
    {
        const Uint8 *a = At(x1, y1), *b = At(x2, y2);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
    // The share of the pixels of a rectangle that differ from the other shot's.
    double ShareDiffering(const Shot& other, int x, int y, int w, int h, int tolerance = 24) const
    {
        int differing = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const Uint8 *a = At(i, j), *b = other.At(i, j);
                differing += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > tolerance;
            }
        return static_cast<double>(differing) / (static_cast<double>(w) * h);
    }

private:
    SDL_Surface* rgba_ = nullptr;
};
