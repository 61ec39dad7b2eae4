// The game in a browser page: the browser calls Tick once per display refresh, and
// the page drives the game through window.delverdom.run(lines), which takes the
// headless runner's script language. `wait` waits in game time, which here is real
// time, so a script runs across frames; `quit` and `screenshot` are refused (a page
// can neither close itself nor write files).
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "app/Session.h"
#include "engine/SaveTransfer.h"
#include "engine/SceneGate.h"
#include "engine/Script.h"
#include "engine/WebPlatform.h"
#include "game/DeskKeys.h"
#include "title/SaveImport.h"
#include "ui/SceneLoadingCard.h"

namespace {

// A script the page asked for, run a line at a time between frames.
struct PageScript {
    int id = 0;
    std::vector<std::string> lines;
    std::size_t next = 0;
    double waitUntil = -1;  // game time at which the current `wait` ends
    std::ostringstream out, err;
};

EM_JS(float, delverdom_scene_pictures, (int scene), {
    return Module.delverdomScenePictures ? Module.delverdomScenePictures(scene) : 1;
});

// The page downloads each scene's pictures behind the title; a scene asked for
// before its own have arrived waits on a card that shows how far they are.
struct PagePictures final : eng::SceneGate {
    bool Ready(int index, eng::Scene& current) override
    {
        const float got = delverdom_scene_pictures(index);
        if (got >= 1) return true;
        ShowSceneLoading(current, got);
        return false;
    }
};

struct Browser {
    std::unique_ptr<Session> game;
    int startScene = -1;  // the first scene, while it waits for its pictures
    PagePictures pictures;
    bool toldFirstFrame = false;
    bool left = false;
    std::deque<PageScript> scripts;
    int lastScriptId = 0;
    // Milliseconds of update plus draw of the recent frames, for the page's report.
    std::vector<float> frameMs;
    std::size_t frameNext = 0;
};

Browser* browser = nullptr;

}  // namespace

// In web/library_delverdom.js: holds on to the helpers SDL2's JavaScript calls.
extern "C" void delverdom_keep_sdl_helpers();

namespace {

constexpr std::size_t kFramesKept = 4096;

EM_JS(void, delverdom_script_done, (int id, int status, const char* out, const char* err), {
    if (Module.delverdomScriptDone) Module.delverdomScriptDone(id, status, UTF8ToString(out), UTF8ToString(err));
});

EM_JS(void, delverdom_game_ready, (), {
    if (Module.delverdomReady) Module.delverdomReady();
});

// The player chose to end the game (its own quit dialog, asked by the back button on
// the title): a page cannot close itself, so it goes back past the game.
EM_JS(void, delverdom_leave, (), {
    if (Module.delverdomLeave) Module.delverdomLeave();
});

// Whether the fonts and the pictures the title shows first are in the file system.
EM_JS(int, delverdom_title_ready, (), {
    return !Module.delverdomTitleReady || Module.delverdomTitleReady() ? 1 : 0;
});

EM_JS(void, delverdom_first_frame, (), {
    if (Module.delverdomFirstFrame) Module.delverdomFirstFrame();
});

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string FirstWord(const std::string& line)
{
    std::istringstream in(line.substr(0, line.find('#')));
    std::string w;
    in >> w;
    return w;
}

void Finish(PageScript& s, int status)
{
    const std::string out = s.out.str(), err = s.err.str();
    delverdom_script_done(s.id, status, out.c_str(), err.c_str());
}

// One frame of game time for a script's own steps (a tap runs the frame it lands in).
void ScriptFrame(Session& g)
{
    g.engine->Frame(kFrame);
    g.clock->Advance(kFrame);
    g.platform->Present(g.engine->ActiveScene());
    g.engine->BuildPendingScene();
}

// Runs the front script's lines until one must wait for later frames; true when it ended.
bool Advance(PageScript& s)
{
    Session& g = *browser->game;
    if (s.waitUntil >= 0) {
        if (g.engine->Time() < s.waitUntil - 1e-9) return false;
        s.waitUntil = -1;
    }
    while (s.next < s.lines.size()) {
        const std::string& line = s.lines[s.next++];
        const std::string word = FirstWord(line);
        const std::string where = "page:" + std::to_string(s.next) + ": " + line + "\n  ";
        if (word == "quit" || word == "screenshot") {
            s.err << where << "'" << word << "' is not available in the browser\n";
            Finish(s, 2);
            return true;
        }
        if (word == "wait") {
            std::istringstream in(line.substr(0, line.find('#')));
            std::string w, secs, extra;
            in >> w >> secs >> extra;
            char* end = nullptr;
            const double v = std::strtod(secs.c_str(), &end);
            if (secs.empty() || !extra.empty() || end != secs.c_str() + secs.size() || !std::isfinite(v) || v < 0 ||
                v > 86400) {
                s.err << where << "wants wait SECONDS, from 0 to 86400\n";
                Finish(s, 2);
                return true;
            }
            s.waitUntil = g.engine->Time() + v;
            return false;
        }
        // Every other command is the runner's own; the blank lines in front keep its line numbers.
        std::istringstream one(std::string(s.next - 1, '\n') + line);
        eng::ScriptRunner runner(*g.engine, *g.platform, *g.clock, [&g] { ScriptFrame(g); }, kFrame, s.out, s.err);
        const int status = runner.Run(one, "page");
        if (status != 0) {
            Finish(s, status);
            return true;
        }
    }
    Finish(s, 0);
    return true;
}

// The game's start is opened (screen, sound, save) while the page still fetches the
// fonts and the title's pictures; the title is built once they are in, then the page
// is told.
bool Booted(Browser& b)
{
    if (b.startScene < 0) return true;
    if (!delverdom_title_ready()) return false;
    b.game->engine->Boot(b.startScene);
    b.startScene = -1;
    b.game->last = std::chrono::steady_clock::now();  // waiting was no game time
    delverdom_game_ready();
    return true;
}

void Tick()
{
    Browser& b = *browser;
    if (!Booted(b)) return;
    const double now = emscripten_get_now();
    // The browser paces the turns by the display; there is no waiting here.
    LiveFrame(*b.game);
    const double spent = emscripten_get_now() - now;
    if (!b.toldFirstFrame && b.game->engine->FrameCount() >= 1 && b.game->platform->PresentDrew()) {
        b.toldFirstFrame = true;
        delverdom_first_frame();
    }
    if (b.frameMs.size() < kFramesKept) b.frameMs.push_back(static_cast<float>(spent));
    else b.frameMs[b.frameNext++ % kFramesKept] = static_cast<float>(spent);
    while (!b.scripts.empty() && Advance(b.scripts.front())) b.scripts.pop_front();
    if (b.game->engine->QuitRequested() && !b.left) {
        b.left = true;
        delverdom_leave();
    }
}

}  // namespace

void RunInBrowser(std::unique_ptr<Session> session, const app::Options& options)
{
    delverdom_keep_sdl_helpers();
    browser = new Browser;
    browser->game = std::move(session);
    browser->game->engine->SetSceneGate(&browser->pictures);
    browser->startScene = options.startScene;
    Booted(*browser);
    emscripten_set_main_loop(Tick, 0, 0);
}

// Called from the page (see web/site/shell.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE int delverdom_run(const char* text)
{
    if (!browser) return -1;
    PageScript& s = browser->scripts.emplace_back();
    s.id = ++browser->lastScriptId;
    s.lines = Lines(text);
    return s.id;
}

// The 99th percentile and the largest of the recent frames' update plus draw, in ms,
// and how many frames they cover; `reset` starts a new window of frames.
EMSCRIPTEN_KEEPALIVE void delverdom_frame_stats(float* out, int reset)
{
    out[0] = out[1] = out[2] = 0;
    if (!browser) return;
    std::vector<float> v = browser->frameMs;
    if (!v.empty()) {
        std::sort(v.begin(), v.end());
        out[0] = v[std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(v.size() * 0.99)) - 1)];
        out[1] = v.back();
        out[2] = static_cast<float>(v.size());
    }
    if (reset) {
        browser->frameMs.clear();
        browser->frameNext = 0;
    }
}

// Writes what is waiting to the save file now (the page calls this as it is hidden,
// and before it hands the file out); the path of the save file, or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* delverdom_flush()
{
    if (!browser) return "";
    browser->game->prefs.Flush();
    return browser->game->prefs.Path().c_str();
}

// The safe area the game lays its screens out in now: x, y, w, h in the canvas's
// pixels (origin lower left) and the canvas's own width and height.
EMSCRIPTEN_KEEPALIVE void delverdom_safe_area(float* out)
{
    const eng::ScreenInfo s = browser ? browser->game->platform->Screen() : eng::ScreenInfo{};
    out[0] = s.safeArea.x;
    out[1] = s.safeArea.y;
    out[2] = s.safeArea.w;
    out[3] = s.safeArea.h;
    out[4] = static_cast<float>(s.width);
    out[5] = static_cast<float>(s.height);
}

// Which scale of the pictures the game reads: the canvas's output pixels per canvas
// pixel, the scale chosen, how many scales the site carries and (up to 8) which.
EMSCRIPTEN_KEEPALIVE void delverdom_picture_scale(float* out)
{
    const eng::PictureScaleChoice c = browser ? browser->game->platform->PictureScale() : eng::PictureScaleChoice{};
    const std::size_t n = std::min<std::size_t>(c.present.size(), 8);
    out[0] = c.drawnAt;
    out[1] = c.chosen;
    out[2] = static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) out[3 + i] = c.present[i];
}

// The phone's back button (or the browser's): what Esc does at a desk, closing the
// topmost panel, or on the title asking whether to end the game.
EMSCRIPTEN_KEEPALIVE void delverdom_back()
{
    if (browser) browser->game->engine->GetInput().Push(eng::Key::Back);
}

// A pack of pictures is in the file system: what could not be read before it came is read again.
EMSCRIPTEN_KEEPALIVE void delverdom_pictures_arrived()
{
    if (browser) browser->game->platform->PicturesArrived();
}

// The index of the scene being played (0 the title, 1 the town, 2 the mine), or -1.
EMSCRIPTEN_KEEPALIVE int delverdom_scene()
{
    return browser && browser->game->engine->HasScene() ? browser->game->engine->ActiveScene().Index() : -1;
}

// The page's copy of the save to IndexedDB failed (1) or got through again (0):
// the save indicator says so, as it does when the file itself cannot be written.
EMSCRIPTEN_KEEPALIVE void delverdom_storage_failing(int failing)
{
    if (!browser) return;
    if (auto* web = dynamic_cast<eng::WebPlatform*>(browser->game->platform.get())) web->SetStorageFailing(failing != 0);
}

// Reads the save file the player picked (written by the page to `path`) and asks the
// player whether to load it in place of the save; "" when asked, else why not.
EMSCRIPTEN_KEEPALIVE const char* delverdom_import_save(const char* path)
{
    static std::string message;
    if (!browser) return "the game has not started";
    const bool ok = title::OfferSaveFile(*browser->game->engine, path, message);
    return ok ? "" : message.c_str();
}

// A line for the player from the page (a save file it could not take), shown in the
// game's own notice at the foot of the screen.
EMSCRIPTEN_KEEPALIVE void delverdom_notice(const char* text)
{
    if (browser && browser->game->engine->HasScene()) ShowDeskNotice(browser->game->engine->ActiveScene(), text);
}
}

#endif
