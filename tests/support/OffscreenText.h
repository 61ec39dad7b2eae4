// The game's fonts and text renderer drawing into a surface through SDL's software
// renderer: text measured and drawn exactly as on screen, with no window.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/text/FontLocator.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextRenderer.h"

class OffscreenText {
public:
    OffscreenText(int width, int height)
    {
        eng::text::FontFiles files;
        if (!eng::text::LocateFonts({}, files, error)) return;
        fonts = std::make_unique<eng::text::FontSet>(files);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        text = std::make_unique<eng::text::TextRenderer>(renderer, *fonts);
    }
    ~OffscreenText()
    {
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    OffscreenText(const OffscreenText&) = delete;
    OffscreenText& operator=(const OffscreenText&) = delete;

    // Empty when the fonts were found.
    std::string error;
    std::unique_ptr<eng::text::FontSet> fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::text::TextRenderer> text;
};
