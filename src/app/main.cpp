// delverdom: the game's entry point. Parses the command line, opens the save,
// starts the window (or the headless twin) and runs frames until the player
// quits or the automation script ends.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Options.h"
#include "engine/Platform.h"
#include "engine/Script.h"
#include "engine/SdlPlatform.h"
#include "art/ArtSheet.h"
#include "art/GameArt.h"
#include "engine/pictures/Pictures.h"
#include "game/Scenes.h"
#include "app/Session.h"

namespace {

std::string AsideStamp(const eng::DateTime& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

int Run(const eng::Options& o)
{
    eng::log::SetVerbose(o.log);
    if (!o.iconFile.empty()) {
        std::string error;
        if (eng::SdlPlatform::WriteIcon(o.iconSize, o.iconFile, error)) return 0;
        std::cerr << "delverdom: cannot write the icon: " << error << "\n";
        return 1;
    }

    // Headless runs, and any run given --clock, keep a virtual clock that moves with game time.
    std::unique_ptr<eng::Clock> clock;
    if (o.headless || o.clock) clock = std::make_unique<eng::VirtualClock>(o.clock ? *o.clock : eng::SystemClock().Now());
    else clock = std::make_unique<eng::SystemClock>();

    const std::uint64_t seed =
        o.seed ? *o.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string savePath = o.savePath.empty() ? eng::DefaultSavePath() : o.savePath;
    // The game lives on the heap: in the browser it outlives this function.
    auto game = std::make_unique<Session>(std::move(clock), seed, savePath, AsideStamp(eng::SystemClock().Now()));

    eng::PlatformOptions po;
    po.headless = o.headless || !o.artSheet.empty();  // the sheet needs no window
    po.windowWidth = o.windowWidth;
    po.windowHeight = o.windowHeight;
    po.fullscreen = o.fullscreen;
    po.safeArea = o.safeArea;
    std::string error;
    game->platform = eng::CreatePlatform(po, error);
    if (!game->platform) {
        std::cerr << "delverdom: " << error << "\n";
        return 1;
    }
    eng::Platform& platform = *game->platform;

    // Registering paints nothing: each picture is made the first time it is drawn.
    RegisterGamePictures(platform.GetPictures());
    if (!o.artSheet.empty()) {
        if (!WriteArtSheet(platform.GetPictures(), o.artSheet, error)) {
            std::cerr << "delverdom: cannot write the art sheet " << o.artSheet << ": " << error << "\n";
            return 1;
        }
        return 0;
    }

    eng::UrlOpener* urls = o.headless ? static_cast<eng::UrlOpener*>(&game->recorder) : &game->browser;
    game->engine = std::make_unique<eng::Engine>(eng::EngineServices{
        &game->random, game->clock.get(), &game->prefs, &platform, o.debug, &o.testHooks, urls});
    eng::Engine& engine = *game->engine;
    RegisterGameScenes(engine);
    engine.Boot(o.startScene);

    int status = 0;
    auto step = [&] {
        engine.Frame(kFrame);
        game->clock->Advance(kFrame);
        if (!platform.Headless()) {
            if (!platform.PollEvents(engine.GetInput())) engine.RequestQuit();
            platform.Present(engine.ActiveScene());
        }
    };

    if (!o.script.empty()) {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (o.script != "-") {
            file.open(o.script);
            if (!file) {
                std::cerr << "delverdom: cannot read the script " << o.script << "\n";
                return 2;
            }
            in = &file;
        }
        eng::ScriptRunner runner(engine, platform, *game->clock, step, kFrame, std::cout, std::cerr);
        status = runner.Run(*in, o.script == "-" ? "stdin" : o.script);
    } else if (o.headless) {
        step();
    } else {
#ifdef __EMSCRIPTEN__
        // The browser calls us once per display refresh; the game stays alive after main returns.
        RunInBrowser(std::move(game), o);
        return 0;
#else
        // The window: real time, one frame per display refresh.
        auto last = std::chrono::steady_clock::now();
        while (!engine.QuitRequested()) {
            auto now = std::chrono::steady_clock::now();
            const double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            if (!LiveFrame(*game, dt)) break;
        }
#endif
    }
    game->prefs.Flush();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    eng::ParseResult parsed = eng::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "delverdom: " << parsed.error << "\n\n" << eng::Usage("delverdom");
        return 2;
    }
    if (parsed.options.help) {
        std::cout << eng::Usage("delverdom");
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "delverdom " << DELVERDOM_VERSION << "\n";
        return 0;
    }
    try {
        return Run(parsed.options);
    } catch (const std::exception& e) {
        std::cerr << "delverdom: " << e.what() << "\n";
        return 1;
    }
}
