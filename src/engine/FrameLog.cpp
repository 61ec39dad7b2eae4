#include "engine/FrameLog.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng::framelog {

namespace {

struct Sink {
    std::FILE* file = nullptr;
    double update = 0;
    Sink()
    {
        // An unset or empty variable, or a failed open, leaves file null, which turns the writing
        // off.
        if (const char* path = std::getenv("DELVERDOM_FRAME_LOG"); path && *path) file = std::fopen(path, "a");
    }
    ~Sink()
    {
        if (file) std::fclose(file);
    }
};

Sink& Out()
{
    static Sink sink;
    return sink;
}

}  // namespace

bool Enabled() { return Out().file != nullptr; }

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void SceneRequested(int index)
{
    if (std::FILE* f = Out().file) std::fprintf(f, "request %.6f %d\n", Now(), index), std::fflush(f);
}

void SceneBuilt(std::string_view name, double ms)
{
    // A string_view need not end in a null character, so its length bounds the %.*s.
    if (std::FILE* f = Out().file)
        std::fprintf(f, "built %.6f %.3f %.*s\n", Now(), ms, int(name.size()), name.data()), std::fflush(f);
}

// Updates of 2 ms and 3 ms before one draw are logged as 5 on that frame.
void Updated(double ms) { Out().update += ms; }

void Drew(std::string_view scene, double ms, bool complete, bool drawn, double presentMs, double redrawn)
{
    Sink& s = Out();
    if (s.file) {
        std::fprintf(s.file, "frame %.6f %.3f %.3f %.*s %d %d %.3f %.3f\n", Now(), s.update, ms, int(scene.size()),
                     scene.data(), complete ? 1 : 0, drawn ? 1 : 0, presentMs, drawn ? redrawn : 0);
        std::fflush(s.file);
    }
    s.update = 0;
}

void Note(std::string_view what, double ms)
{
    if (std::FILE* f = Out().file)
        std::fprintf(f, "note %.6f %.3f %.*s\n", Now(), ms, int(what.size()), what.data()), std::fflush(f);
}

}  // namespace eng::framelog
