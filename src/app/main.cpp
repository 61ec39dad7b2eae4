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
#include "art/ArtSheet.h"
#include "art/GameArt.h"
#include "engine/pictures/Pictures.h"
#include "game/Scenes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string AsideStamp(const eng::DateTime& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

int Run(const eng::Options& o)
{
    eng::log::SetVerbose(o.log);

    // Headless runs, and any run given --clock, keep a virtual clock that moves with game time.
    std::unique_ptr<eng::Clock> clock;
    if (o.headless || o.clock) clock = std::make_unique<eng::VirtualClock>(o.clock ? *o.clock : eng::SystemClock().Now());
    else clock = std::make_unique<eng::SystemClock>();

    const std::uint64_t seed =
        o.seed ? *o.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    eng::SeededRandom random(seed);

    const std::string savePath = o.savePath.empty() ? eng::DefaultSavePath() : o.savePath;
    eng::PrefStore prefs(savePath, AsideStamp(eng::SystemClock().Now()));

    eng::PlatformOptions po;
    po.headless = o.headless || !o.artSheet.empty();  // the sheet needs no window
    po.windowWidth = o.windowWidth;
    po.windowHeight = o.windowHeight;
    po.fullscreen = o.fullscreen;
    po.safeArea = o.safeArea;
    std::string error;
    std::unique_ptr<eng::Platform> platform = eng::CreatePlatform(po, error);
    if (!platform) {
        std::cerr << "delverdom: " << error << "\n";
        return 1;
    }

    // Registering paints nothing: each picture is made the first time it is drawn.
    RegisterGamePictures(platform->GetPictures());
    if (!o.artSheet.empty()) {
        if (!WriteArtSheet(platform->GetPictures(), o.artSheet, error)) {
            std::cerr << "delverdom: cannot write the art sheet " << o.artSheet << ": " << error << "\n";
            return 1;
        }
        return 0;
    }

    eng::BrowserUrlOpener browser;
    eng::RecordingUrlOpener recorder;
    eng::UrlOpener* urls = o.headless ? static_cast<eng::UrlOpener*>(&recorder) : &browser;
    eng::Engine engine({&random, clock.get(), &prefs, platform.get(), o.debug, &o.testHooks, urls});
    RegisterGameScenes(engine);
    engine.Boot(o.startScene);

    int status = 0;
    auto step = [&] {
        engine.Frame(kFrame);
        clock->Advance(kFrame);
        if (!platform->Headless()) {
            if (!platform->PollEvents(engine.GetInput())) engine.RequestQuit();
            platform->Present(engine.ActiveScene());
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
        eng::ScriptRunner runner(engine, *platform, *clock, step, kFrame, std::cout, std::cerr);
        status = runner.Run(*in, o.script == "-" ? "stdin" : o.script);
    } else if (o.headless) {
        step();
    } else {
        // The window: real time, one frame per display refresh.
        auto last = std::chrono::steady_clock::now();
        while (!engine.QuitRequested()) {
            if (!platform->PollEvents(engine.GetInput())) break;
            const auto now = std::chrono::steady_clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            if (dt > 0.1) dt = 0.1;  // after a stall, slow down rather than jump
            engine.Frame(dt);
            clock->Advance(dt);
            platform->Present(engine.ActiveScene());
            // ---- idle: nothing on screen changed, so nothing was drawn and no display
            // refresh held the loop back; sleep until the next frame is due.
            if (!platform->PresentDrew()) {
                const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
                platform->WaitForEvents(kFrame - spent);
            }
            // ---- end idle
        }
    }
    prefs.Flush();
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
