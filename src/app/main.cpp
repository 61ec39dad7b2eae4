// delverdom: the game's entry point. Parses the command line, opens the save,
// starts the window (or the headless twin) and runs frames until the player
// quits or the automation script ends.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/FrameClock.h"
#include "engine/Platform.h"
#include "engine/Script.h"
#include "engine/text/FontLocator.h"
#include "art/ArtSheet.h"
#include "art/GameIcon.h"
#include "art/GameArt.h"
#include "audio/SoundSheet.h"
#include "engine/pictures/Pictures.h"
#include "game/Scenes.h"
#include "app/Session.h"

namespace {

// Exit statuses beyond 0 (played and saved), 1 (could not start) and 2 (a bad option or script line).
constexpr int kSaveInUse = 3;    // the save is held by another running game or another program
constexpr int kSaveFailed = 4;   // the last changes could not be saved

// SIGTERM and SIGINT ask a run without a window to quit as the title's exit would;
// a window gets them from SDL as its close event.
volatile std::sig_atomic_t stopAsked = 0;
void AskToStop(int)
{
    stopAsked = 1;
    // A script read from standard input may be waiting for its next line: end it.
    ::close(0);
}

void CatchStopSignals(void (*handler)(int) = AskToStop)
{
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a script read from a pipe returns at once
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// Tells the player why the game cannot use the save, on screen or on stderr.
// Returns true when the player asked to try again.
bool SaveInUse(eng::PrefStore& prefs, bool window)
{
    const bool byGame = prefs.OpenResult() == eng::PrefStore::Opening::InUseByGame;
    const std::string said =
        byGame ? "このセーブデータは、すでに起動している地底探訪が使っています。そちらを終了してから起動してください。"
               : "このセーブデータは別のプログラムが使っています。そのプログラムを閉じてから、もう一度試してください。";
    if (!window) {
        std::cerr << "delverdom: the save " << prefs.Path()
                  << (byGame ? " is in use by another running game; " : " is locked by another program; ") << said
                  << "\n";
        return false;
    }
    const std::string text = said + "\n\n" + prefs.Path();
    if (byGame) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "地底探訪", text.c_str(), nullptr);
        return false;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "再試行"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "終了"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, "地底探訪", text.c_str(), 2, buttons, nullptr};
    int chosen = 0;
    return SDL_ShowMessageBox(&box, &chosen) == 0 && chosen == 1;
}

std::string AsideStamp(const eng::DateTime& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

int Run(const app::Options& o)
{
    eng::log::SetVerbose(o.log);
    if (!o.writeIcons.empty()) {
        std::string error;
        if (!WriteGameIcons(o.writeIcons, "delverdom", error)) {
            std::cerr << "delverdom: cannot write the icons: " << error << "\n";
            return 1;
        }
        return 0;
    }

    // The sound sheet needs neither a save nor a screen.
    if (!o.soundSheet.empty()) {
        std::string error;
        if (!sound::WriteSoundSheet(o.soundSheet, error)) {
            std::cerr << "delverdom: cannot write the sound sheet into " << o.soundSheet << ": " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (!o.iconFile.empty()) {
        std::string error;
        if (WriteGameIcon(o.iconSize, o.iconFile, error)) return 0;
        std::cerr << "delverdom: cannot write the icon: " << error << "\n";
        return 1;
    }

    // Headless runs, and any run given --clock, keep a virtual clock that moves with game time.
    std::unique_ptr<eng::Clock> gameClock;
    if (o.headless || o.clock)
        gameClock = std::make_unique<eng::VirtualClock>(o.clock ? *o.clock : eng::SystemClock().Now());
    else gameClock = std::make_unique<eng::SystemClock>();

    const std::uint64_t seed =
        o.seed ? *o.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string savePath = o.savePath.empty() ? app::DefaultSavePath() : o.savePath;
    // A file grown past the size limit is a write that fails (and is said as a save
    // failure), not the end of the game.
    std::signal(SIGXFSZ, SIG_IGN);
    // A stop asked while the save is being opened ends the run once it is open; a window
    // hands the signals back to SDL, which makes them its close event.
    const bool window = !o.headless && o.artSheet.empty();
    // In a window, the sounds are made once the first frame is on screen (LiveFrame).
    if (window) eng::SoundBank::HoldWorkers(true);
    CatchStopSignals();
    // The game lives on the heap: in the browser it outlives this function.
    auto game = std::make_unique<Session>(std::move(gameClock), seed, savePath, AsideStamp(eng::SystemClock().Now()));
    game->options = o;
    eng::PrefStore& prefs = game->prefs;
    while (prefs.OpenResult() != eng::PrefStore::Opening::Ready && !stopAsked) {
        if (!SaveInUse(prefs, window)) return kSaveInUse;
        prefs.RetryOpen();
    }
    if (stopAsked) return prefs.Close() ? 0 : kSaveFailed;
    if (!o.headless) CatchStopSignals(SIG_DFL);

    eng::PlatformOptions po;
    po.headless = o.headless || !o.artSheet.empty();  // the sheet needs no window
    po.windowWidth = o.windowWidth;
    po.windowHeight = o.windowHeight;
    po.fullscreen = o.fullscreen;
    po.safeArea = o.safeArea;
    if (!po.headless) po.windowConfigPath = app::DefaultWindowConfigPath();
    po.title = "地底探訪";
    po.paintIcon = PaintGameIcon;
    po.screenshotName = "delverdom";
    std::string error;
    game->platform = eng::CreatePlatform(po, error);
    if (!game->platform) {
        std::cerr << "delverdom: " << error << "\n";
        // Started from the menu there is no terminal to read: a missing font is said
        // in a window of the desktop's own, as a failed save is.
        if (window && error.rfind(eng::text::kNoJapaneseFont, 0) == 0) {
            const std::string text = std::string("日本語のフォントが見つからないため、起動できません。\n"
                                                 "Debian のパッケージ ") +
                                     eng::text::kFontPackage + " をインストールしてください。\n\n  sudo apt-get install " +
                                     eng::text::kFontPackage;
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "地底探訪", text.c_str(), nullptr);
        }
        return 1;
    }
    eng::Platform* platform = game->platform.get();

    // Registering paints nothing: each picture is made the first time it is drawn.
    RegisterGamePictures(platform->GetPictures());
    if (!o.artSheet.empty()) {
        if (!WriteArtSheet(platform->GetPictures(), o.artSheet, error)) {
            std::cerr << "delverdom: cannot write the art sheet " << o.artSheet << ": " << error << "\n";
            return 1;
        }
        return 0;
    }

    eng::UrlOpener* urls = o.headless ? static_cast<eng::UrlOpener*>(&game->recorder) : &game->browser;
    game->engine = std::make_unique<eng::Engine>(
        eng::EngineServices{&game->random, game->clock.get(), &prefs, platform, o.debug, &game->options.testHooks, urls});
    eng::Engine& engine = *game->engine;
    eng::Clock* clock = game->clock.get();
    RegisterGameScenes(engine);
    // A window shows every frame it draws: a scene is built between two of them.
    engine.SetBuildBetweenFrames(!platform->Headless());
#ifdef __EMSCRIPTEN__
    // In a page the title's pictures may still be on their way: the page's loop
    // builds the first scene once they are in (RunInBrowser).
    if (o.headless || !o.script.empty()) engine.Boot(o.startScene);
#else
    engine.Boot(o.startScene);
#endif

    int status = 0;
    auto frame = [&] {
        if (stopAsked) engine.RequestQuit();
        engine.Frame(kFrame);
        clock->Advance(kFrame);
    };
    // Tests may play a script as a display of another rate would show it
    // (--test-hook display-hz=N): each turn is one drawn frame of 1/N s, and the
    // fixed steps fall where they fall, as in the window.
    const double displayHz = std::atof(engine.TestHook("display-hz").c_str());
    eng::FrameClock paced;
    auto step = [&] {
        if (displayHz > 0) {
            int steps = 0;
            while (steps == 0) {
                steps = paced.Advance(1.0 / displayHz, {});
                for (int i = 0; i < steps; ++i) frame();
            }
        } else {
            frame();
        }
        if (!platform->Headless()) {
            if (!platform->PollEvents(engine.GetInput())) engine.RequestQuit();
            platform->Present(engine.ActiveScene());
            engine.BuildPendingScene();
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
        // In a window the script plays as a player would: the window's own loop runs in
        // real time, and the script's taps and waits go into it between its steps.
        // Headless, the steps follow each other as fast as the machine allows.
        std::function<void()> live;
        if (window) {
            StartLive(*game);
            live = [&] {
                const long long before = engine.FrameCount();
                while (!engine.QuitRequested() && engine.FrameCount() == before) {
                    const LiveTurn turn = LiveFrame(*game);
                    if (!turn.open) engine.RequestQuit();
                    else if (turn.rest > 0) platform->WaitForEvents(turn.rest);
                }
            };
        }
        eng::ScriptRunner runner(engine, *platform, *clock, window ? live : std::function<void()>(step), kFrame,
                                 std::cout, std::cerr);
        status = runner.Run(*in, o.script == "-" ? "stdin" : o.script);
    } else if (o.headless) {
        step();
    } else {
        // ---- The window's loop: fixed steps of game time, one drawing (see LiveFrame) ----
        StartLive(*game);
#ifdef __EMSCRIPTEN__
        // The browser calls LiveFrame once per display refresh; the game stays alive
        // after main returns, and the page keeps the save written as it goes.
        RunInBrowser(std::move(game), o);
        return 0;
#else
        while (!engine.QuitRequested()) {
            const LiveTurn turn = LiveFrame(*game);
            if (!turn.open) break;
            if (turn.rest > 0) platform->WaitForEvents(turn.rest);
        }
#endif
        // ---- end of the window's loop ----
    }
    if (!prefs.Close()) {
        std::cerr << "delverdom: the last changes could not be saved to " << prefs.Path()
                  << "; 最後の記録を保存できませんでした。\n";
        if (window)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "地底探訪",
                                     ("最後の記録を保存できませんでした。\n\n" + prefs.Path()).c_str(), nullptr);
        if (status == 0) status = kSaveFailed;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "delverdom: " << parsed.error << "\n\n" << app::Usage("delverdom");
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::Usage("delverdom");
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
