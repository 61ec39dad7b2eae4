// The bare floor the game is measured against: a plain SDL2 program that opens a
// window of the size it is given (540 x 960 unless told, a 1080 x 1920 logical
// canvas, as the game's), draws one Japanese label and then, as the game does,
// draws again only when something changed: when the window is shown, uncovered or
// resized. Between those it sleeps in SDL_WaitEvent. It writes the same frame lines
// as the game's DELVERDOM_FRAME_LOG so the benchmark reads both alike.
//
// With --every-frame it is instead the floor for a game's busy frames: for the
// seconds given it draws sixty frames a second without waiting for a change, each
// either the label over a panel ("panel") or one layer as large as the window, made
// once and copied whole ("layer"), timed, as the game's drawing is, to the end of
// SDL_RenderFlush.
//
//   bench_bare [--window WxH] [--every-frame panel|layer SECONDS] [FONT]
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A window event after which what the window shows must be drawn again.
bool NeedsDrawing(const SDL_Event& e)
{
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        return true;
    default:
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int width = 540, height = 960;
    const char* busy = nullptr;  // --every-frame: what each frame draws
    double busySeconds = 0;
    const char* fontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 1 || height < 1) {
                std::fprintf(stderr, "bare: --window wants WxH, not %s\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--every-frame") == 0 && i + 2 < argc) {
            busy = argv[++i];
            busySeconds = std::atof(argv[++i]);
            if ((std::strcmp(busy, "panel") != 0 && std::strcmp(busy, "layer") != 0) || busySeconds <= 0) {
                std::fprintf(stderr, "bare: --every-frame wants panel or layer and a number of seconds\n");
                return 2;
            }
        } else {
            fontPath = argv[i];
        }
    }
    const char* logPath = std::getenv("DELVERDOM_FRAME_LOG");
    std::FILE* log = logPath ? std::fopen(logPath, "a") : nullptr;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                    : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* font = TTF_OpenFont(fontPath, 64);
    if (!renderer || !font) {
        std::fprintf(stderr, "bare: cannot start: %s\n", font ? SDL_GetError() : TTF_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "地底探訪", SDL_Color{255, 255, 255, 255});
    SDL_Texture* label = SDL_CreateTextureFromSurface(renderer, s);
    const SDL_Rect dst{540 - s->w / 2, 960 - s->h / 2, s->w, s->h};
    SDL_FreeSurface(s);
    if (busy) {
        const bool layer = std::strcmp(busy, "layer") == 0;
        const SDL_Rect panel{90, 560, 900, 800};
        auto paint = [&] {
            SDL_SetRenderDrawColor(renderer, 20, 16, 14, 255);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawColor(renderer, 70, 52, 40, 255);
            SDL_RenderFillRect(renderer, &panel);
            SDL_RenderCopy(renderer, label, nullptr, &dst);
        };
        // The layer: the same picture, made once at the window's own pixel size.
        SDL_Texture* whole = nullptr;
        if (layer) {
            int ow = width, oh = height;
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            whole = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
            SDL_SetRenderTarget(renderer, whole);
            paint();
            SDL_SetRenderTarget(renderer, nullptr);
        }
        const double start = Now();
        double next = start;
        bool running = true;
        while (running && Now() - start < busySeconds) {
            const double started = Now();
            if (whole) {
                SDL_RenderSetLogicalSize(renderer, 0, 0);
                SDL_RenderCopy(renderer, whole, nullptr, nullptr);
                SDL_RenderSetLogicalSize(renderer, 1080, 1920);
            } else {
                paint();
            }
            SDL_RenderFlush(renderer);
            const double drawn = (Now() - started) * 1000;
            SDL_RenderPresent(renderer);
            if (log) {
                std::fprintf(log, "frame %.6f 0 %.3f bare 1 1\n", Now(), drawn);
                std::fflush(log);
            }
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) running = false;
            next += 1.0 / 60;
            const double rest = next - Now();
            if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
            else next = Now();
        }
        if (whole) SDL_DestroyTexture(whole);
    }
    bool open = !busy;
    bool dirty = true;  // the first frame
    while (open) {
        if (dirty) {
            const double started = Now();
            SDL_SetRenderDrawColor(renderer, 20, 16, 14, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, label, nullptr, &dst);
            SDL_RenderPresent(renderer);
            dirty = false;
            if (log) {
                std::fprintf(log, "frame %.6f 0 %.3f bare 1 1\n", Now(), (Now() - started) * 1000);
                std::fflush(log);
            }
        }
        SDL_Event e;
        if (!SDL_WaitEvent(&e)) break;
        do {
            if (e.type == SDL_QUIT) open = false;
            dirty = dirty || NeedsDrawing(e);
        } while (SDL_PollEvent(&e));
    }
    SDL_DestroyTexture(label);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    if (log) std::fclose(log);
    return 0;
}
