#include "engine/Script.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Ui.h"

namespace eng {

namespace {

// Cuts at runs of whitespace, so a blank line gives an empty list. It also means an ID or file
// name containing a space cannot be written as one script argument.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// An empty result means the object has no operation, either because it is no control or because
// its op is blank; Names, Candidates and Dump all rely on that.
std::string OpOf(const SceneObject& o)
{
    if (auto* b = o.Get<Button>()) return b->op;
    if (auto* s = o.Get<Slider>()) return s->op;
    return {};
}

// The character before the match must be a slash, so an ID matches whole path parts:
// "Menu/PlayButton" ends with "PlayButton" but not with "Button". The strict size test comes first
// because it keeps the index of that slash from falling below zero.
bool EndsWithPath(const std::string& path, const std::string& id)
{
    if (path == id) return true;
    return path.size() > id.size() && path.compare(path.size() - id.size(), id.size(), id) == 0 &&
           path[path.size() - id.size() - 1] == '/';
}

// Whether id names o: by name, by operation, or by a path ending in either.
bool Names(const SceneObject& o, const std::string& id)
{
    if (o.Name() == id || EndsWithPath(o.Path(), id)) return true;
    const std::string op = OpOf(o);
    if (op.empty()) return false;
    if (op == id) return true;
    // The operation takes the place of the object's own name in its path, so a control under
    // "MapInfo[0]" with the operation "StartDig(1)" also answers to "MapInfo[0]/StartDig(1)".
    // Without a parent path the operation stands alone.
    const std::string parent = o.Parent() ? o.Parent()->Path() : std::string{};
    return EndsWithPath(parent.empty() ? op : parent + "/" + op, id);
}

// Counts the fewest single-letter insertions, deletions and replacements that turn a into b, so
// "tap" and "top" are 1 apart. One row of the usual table is kept and overwritten for each letter
// of a, so memory grows with b alone.
std::size_t Distance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t prev = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old cell has to be saved before it is overwritten: it is the diagonal neighbour
            // the next column needs, handed on through prev.
            std::size_t cur = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, prev + (a[i - 1] == b[j - 1] ? 0 : 1)});
            prev = cur;
        }
    }
    return row[b.size()];
}

// The first match wins, so a button that also carries an image is a "button"; Dump still writes
// the picture fields for it.
const char* KindOf(const SceneObject& o)
{
    if (o.Get<Button>()) return "button";
    if (o.Get<Slider>()) return "slider";
    if (o.Get<Label>()) return "label";
    if (o.Get<Image>()) return "image";
    return "object";
}

// Whole numbers are written in full, since six digits of precision would turn 1234567 into
// 1.23457e+06. The 1e15 bound is tested before the cast because converting a double that long long
// cannot hold is undefined. JSON has no NaN or infinity, so those become null.
void Num(std::ostream& out, double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) out << static_cast<long long>(v);
    else if (std::isfinite(v)) out << std::setprecision(6) << v;
    else out << "null";
}

}  // namespace

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    // The unsigned type matters: with a signed char the bytes of a UTF-8 sequence would be
    // negative, pass the test for control characters and be escaped one by one. As it is they are
    // copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// The object's own label wins without a look below it. Otherwise all descendants are searched,
// hidden ones included, and the text counts only if exactly one label turns up. Through found a
// caller can tell a label with empty text from no single label, as both return an empty string.
std::string TextOf(const SceneObject& o, bool* found)
{
    if (found) *found = true;
    if (auto* l = o.Get<Label>()) return l->text;
    std::vector<const Label*> labels;
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& x) {
        for (const auto& c : x.Children()) {
            // Skipping here also leaves out everything beneath a destroyed child.
            if (c->IsDestroyed()) continue;
            if (auto* l = c->Get<Label>()) labels.push_back(l);
            walk(*c);
        }
    };
    walk(o);
    if (labels.size() == 1) return labels.front()->text;
    if (found) *found = false;
    return {};
}

std::vector<SharedName> SharedControlNames(const Scene& scene)
{
    std::map<std::string, std::vector<std::string>> paths;  // each shown control's name to their paths
    std::vector<std::string> order;                          // the names as first met
    scene.ForEach([&](SceneObject& o) {
        if (!o.Parent() || o.IsDestroyed() || !o.ActiveInHierarchy()) return;
        if (!o.Get<Button>() && !o.Get<Slider>()) return;
        std::vector<std::string>& at = paths[o.Name()];
        if (at.empty()) order.push_back(o.Name());
        at.push_back(o.Path());
    });
    std::vector<SharedName> shared;
    for (const std::string& name : order)
        if (paths[name].size() > 1) shared.push_back({name, std::move(paths[name])});
    return shared;
}

ScriptRunner::ScriptRunner(Engine& engine, Platform& platform, Clock& clock, std::function<void()> stepFrame,
                           double frameSeconds, std::ostream& out, std::ostream& err)
    : engine_(engine), platform_(platform), clock_(clock), stepFrame_(std::move(stepFrame)),
      frameSeconds_(frameSeconds), out_(out), err_(err),
      uniqueIds_(engine.TestHook("ids") == "unique")
{
}

std::vector<SceneObject*> ScriptRunner::Resolve(const std::string& id, bool controlsOnly) const
{
    std::vector<SceneObject*> hits;
    if (!engine_.HasScene()) return hits;
    engine_.ActiveScene().ForEach([&](SceneObject& o) {
        // The scene's root, the object without a parent, can't be named by an ID.
        if (!o.Parent() || o.IsDestroyed()) return;
        if (controlsOnly && !o.Get<Button>() && !o.Get<Slider>()) return;
        if (Names(o, id)) hits.push_back(&o);
    });
    return hits;
}

// Builds the hint for a "not found" message: up to five distinct names or operations, nearest
// first. Hidden objects are listed too but marked, as a control that exists but isn't shown is a
// common reason for a miss.
std::string ScriptRunner::Candidates(const std::string& id) const
{
    // Likeness is measured letter by letter; an id far longer than any name resembles none.
    constexpr std::size_t kLongestLikeName = 200;
    if (id.size() > kLongestLikeName) return "none";
    std::vector<std::pair<std::size_t, std::string>> scored;
    engine_.ActiveScene().ForEach([&](SceneObject& o) {
        if (!o.Parent() || o.IsDestroyed()) return;
        for (const std::string& name : {o.Name(), OpOf(o)}) {
            if (name.empty()) continue;
            // The distance is taken from the bare name, so the "(hidden)" mark does not push an
            // entry down the list.
            scored.emplace_back(Distance(name, id), name + (o.ActiveInHierarchy() ? "" : " (hidden)"));
        }
    });
    // A stable sort leaves equally distant names in the order the scene was walked, so the same
    // scene gives the same message.
    std::stable_sort(scored.begin(), scored.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string out;
    std::vector<std::string> seen;
    for (auto& [d, name] : scored) {
        if (seen.size() >= 5) break;
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.push_back(name);
        out += (out.empty() ? "" : ", ") + name;
    }
    return out.empty() ? "none" : out;
}

// Returns the one control of the wanted kind that is shown and enabled, or throws status 2. Hidden
// or disabled namesakes don't make an ID ambiguous: with two buttons called "Ok" and one of them
// hidden, the shown one is returned.
SceneObject& ScriptRunner::OneControl(const std::string& id, bool slider)
{
    std::vector<SceneObject*> shown;
    auto all = Resolve(id, true);
    for (SceneObject* o : all) {
        if (!o->ActiveInHierarchy()) continue;
        // This test has to precede the next line, which dereferences the same component without
        // checking it.
        if (slider ? !o->Get<Slider>() : !o->Get<Button>()) continue;
        const bool enabled = slider ? o->Get<Slider>()->interactable : o->Get<Button>()->interactable;
        if (enabled) shown.push_back(o);
    }
    const char* what = slider ? "slider" : "button";
    if (shown.size() == 1) return *shown.front();
    if (shown.empty()) {
        if (!all.empty())
            throw Failure{2, std::string("the ") + what + " '" + id + "' is hidden or disabled (" + all.front()->Path() + ")"};
        throw Failure{2, std::string("no shown ") + what + " is named '" + id + "'; close candidates: " + Candidates(id)};
    }
    std::string paths;
    for (SceneObject* o : shown) paths += (paths.empty() ? "" : ", ") + o->Path();
    throw Failure{2, "'" + id + "' names " + std::to_string(shown.size()) + " shown controls: " + paths};
}

SceneObject* ScriptRunner::ShownButton(const std::string& id)
{
    try {
        return &OneControl(id, false);
    } catch (const Failure& f) {
        if (f.message.find("names ") != std::string::npos) throw;  // ambiguous stays an error
    }
    return nullptr;
}

// A lone match is returned even when hidden, which lets "visible" answer false for it. Among
// several, the single shown one wins; otherwise the ID is ambiguous and throws. Null means nothing
// matched, and each caller decides whether that is an error.
SceneObject* ScriptRunner::OneObject(const std::string& id) const
{
    auto all = Resolve(id, false);
    if (all.size() <= 1) return all.empty() ? nullptr : all.front();
    std::vector<SceneObject*> shown;
    for (SceneObject* o : all)
        if (o->ActiveInHierarchy()) shown.push_back(o);
    if (shown.size() == 1) return shown.front();
    std::string paths;
    for (SceneObject* o : (shown.empty() ? all : shown)) paths += (paths.empty() ? "" : ", ") + o->Path();
    throw Failure{2, "'" + id + "' is ambiguous: " + paths};
}

void ScriptRunner::CheckUniqueNames() const
{
    const std::vector<SharedName> shared = SharedControlNames(engine_.ActiveScene());
    if (shared.empty()) return;
    std::string message;
    for (const SharedName& s : shared) {
        std::string paths;
        for (const std::string& p : s.paths) paths += (paths.empty() ? "" : ", ") + p;
        message += (message.empty() ? "" : "\n  ") + std::to_string(s.paths.size()) + " shown controls share the id '" +
                   s.name + "': " + paths;
    }
    throw Failure{1, message};
}

// Steps whole frames, so the wait may overshoot by part of a frame. The small allowance keeps
// rounding in the summed frame times from costing one frame more, and makes a wait of 0 run none.
// The loop ends only if stepFrame_ moves the engine's time on or a quit is requested.
void ScriptRunner::RunFor(double seconds)
{
    const double end = engine_.Time() + seconds - 1e-9;
    while (engine_.Time() < end && !engine_.QuitRequested()) stepFrame_();
}

void ScriptRunner::Dump(std::ostream& out) const
{
    if (!engine_.HasScene()) return;
    engine_.ActiveScene().ForEach([&](SceneObject& o) {
        if (!o.Parent() || o.IsDestroyed() || !o.ActiveInHierarchy()) return;
        out << "{\"id\":" << JsonString(o.Name()) << ",\"path\":" << JsonString(o.Path()) << ",\"kind\":\""
            << KindOf(o) << '"';
        if (std::string op = OpOf(o); !op.empty()) out << ",\"op\":" << JsonString(op);
        if (auto* l = o.Get<Label>()) out << ",\"text\":" << JsonString(l->text);
        else if (o.Get<Button>()) {
            bool found = false;
            std::string t = TextOf(o, &found);
            if (found) out << ",\"text\":" << JsonString(t);
        }
        if (auto* b = o.Get<Button>()) out << ",\"enabled\":" << (b->interactable ? "true" : "false");
        if (auto* i = o.Get<Image>()) {
            out << ",\"picture\":" << JsonString(i->picture) << ",\"tint\":[";
            Num(out, i->color.r);
            out << ',';
            Num(out, i->color.g);
            out << ',';
            Num(out, i->color.b);
            out << ',';
            Num(out, i->color.a);
            out << ']';
        }
        if (auto* s = o.Get<Slider>()) {
            out << ",\"value\":";
            Num(out, s->value);
            out << ",\"max\":";
            Num(out, s->maxValue);
        }
        // Rectangles to a tenth of a pixel.
        auto rect = [&out](const char* key, const Rect& r) {
            out << ",\"" << key << "\":[";
            const float v[] = {r.x, r.y, r.w, r.h};
            for (int k = 0; k < 4; ++k) {
                if (k) out << ',';
                Num(out, std::round(v[k] * 10) / 10);
            }
            out << ']';
        };
        rect("rect", o.CanvasRect());
        const auto* button = o.Get<Button>();
        const auto* slider = o.Get<Slider>();
        if ((button && button->interactable) || (slider && slider->interactable)) rect("touch", engine_.TouchRect(o));
        out << "}\n";
    });
}

void ScriptRunner::Do(const std::string& cmd, const std::vector<std::string>& args, const std::string& rest)
{
    auto need = [&](std::size_t n, const char* form) {
        if (args.size() != n) throw Failure{2, std::string("wants ") + form};
    };
    auto number = [&](const std::string& s, const char* what) {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
            throw Failure{2, std::string(what) + " must be a number, not '" + s + "'"};
        return v;
    };
    if (cmd == "tap") {
        need(1, "tap ID");
        engine_.QueueClick(OneControl(args[0], false));
        stepFrame_();
    } else if (cmd == "try-tap") {
        need(1, "try-tap ID");
        if (SceneObject* target = ShownButton(args[0])) {
            engine_.QueueClick(*target);
            stepFrame_();
        } else {
            out_ << "absent\n";
        }
    } else if (cmd == "where") {
        // Where a finger would press to tap the control, in canvas coordinates: what
        // drives a real window from outside (the benchmark's player) needs.
        need(1, "where ID");
        if (SceneObject* target = ShownButton(args[0])) {
            const Rect r = target->CanvasRect();
            out_ << r.x + r.w / 2 << " " << r.y + r.h / 2 << "\n";
        } else {
            out_ << "absent\n";
        }
    } else if (cmd == "tap-at") {
        need(2, "tap-at X Y");
        Vec2 p{static_cast<float>(number(args[0], "X")), static_cast<float>(number(args[1], "Y"))};
        if (p.x < 0 || p.y < 0 || p.x > kCanvasWidth || p.y > kCanvasHeight)
            throw Failure{2, "the point is off the 1080 x 1920 canvas"};
        engine_.GetInput().Push({PointerEvent::Kind::Press, p});
        engine_.GetInput().Push({PointerEvent::Kind::Release, p});
        stepFrame_();
    } else if (cmd == "drag" || cmd == "wheel") {
        // A finger's drag over a list, or turns of a mouse wheel, at canvas points.
        const bool drag = cmd == "drag";
        need(drag ? 4 : 3, drag ? "drag X1 Y1 X2 Y2" : "wheel X Y LINES");
        auto point = [&](std::size_t at) {
            Vec2 p{static_cast<float>(number(args[at], "X")), static_cast<float>(number(args[at + 1], "Y"))};
            if (p.x < 0 || p.y < 0 || p.x > kCanvasWidth || p.y > kCanvasHeight)
                throw Failure{2, "the point is off the 1080 x 1920 canvas"};
            return p;
        };
        const Vec2 from = point(0);
        Input& input = engine_.GetInput();
        if (drag) {
            // Over a tenth of a second, as a quick swipe moves, one step a frame.
            const Vec2 to = point(2);
            constexpr int kSteps = 6;
            input.Push({PointerEvent::Kind::Press, from});
            stepFrame_();
            for (int i = 1; i <= kSteps; ++i) {
                const float f = static_cast<float>(i) / kSteps;
                input.Push({PointerEvent::Kind::Move, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}});
                stepFrame_();
            }
            input.Push({PointerEvent::Kind::Release, to});
        } else {
            const double lines = number(args[2], "LINES");
            if (std::fabs(lines) > 1e6) throw Failure{2, "LINES must be from -1000000 to 1000000"};
            input.Push({PointerEvent::Kind::Wheel, from, static_cast<float>(lines)});
        }
        // The frame that scrolls, then one in which what scrolled into view has started.
        stepFrame_();
        stepFrame_();
    } else if (cmd == "slide") {
        need(2, "slide ID VALUE");
        SceneObject& o = OneControl(args[0], true);
        Slider& s = *o.Get<Slider>();
        double v = number(args[1], "VALUE");
        if (v < s.minValue || v > s.maxValue)
            throw Failure{2, "the value is outside the slider's range " + std::to_string(s.minValue) + " to " +
                                 std::to_string(s.maxValue)};
        engine_.Guard("slider " + s.op + " on " + o.Path(), [&] { s.SetValue(static_cast<float>(v)); });
        stepFrame_();
    } else if (cmd == "wait") {
        need(1, "wait SECONDS");
        double s = number(args[0], "SECONDS");
        if (s < 0 || s > 86400) throw Failure{2, "SECONDS must be from 0 to 86400"};
        RunFor(s);
    } else if (cmd == "clock") {
        need(1, "clock +1h30m or clock YYYY-MM-DDTHH:MM:SS");
        if (auto shift = ParseClockShift(args[0])) clock_.Advance(*shift);
        else if (auto t = DateTime::Parse(args[0])) clock_.Set(*t);
        else throw Failure{2, "wants a shift like +1h30m or a moment like 2027-01-01T10:00:00, not '" + args[0] + "'"};
    } else if (cmd == "scene") {
        need(0, "scene");
        out_ << engine_.ActiveScene().Name() << "\n";
    } else if (cmd == "text") {
        need(1, "text ID");
        SceneObject* o = OneObject(args[0]);
        if (!o) throw Failure{2, "nothing is named '" + args[0] + "'; close candidates: " + Candidates(args[0])};
        bool found = false;
        std::string t = TextOf(*o, &found);
        if (!found) throw Failure{2, "'" + args[0] + "' has no single label (" + o->Path() + ")"};
        out_ << t << "\n";
    } else if (cmd == "visible") {
        need(1, "visible ID");
        SceneObject* o = OneObject(args[0]);
        out_ << (o && o->ActiveInHierarchy() ? "true" : "false") << "\n";
    } else if (cmd == "expect") {
        if (args.empty()) throw Failure{2, "wants expect ID TEXT"};
        SceneObject* o = OneObject(args[0]);
        if (!o) throw Failure{2, "nothing is named '" + args[0] + "'; close candidates: " + Candidates(args[0])};
        bool found = false;
        std::string t = TextOf(*o, &found);
        if (!found) throw Failure{2, "'" + args[0] + "' has no single label (" + o->Path() + ")"};
        // The expected text is the rest of the line; \n stands for a line break.
        std::string want;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
                want += '\n';
                ++i;
            } else {
                want += rest[i];
            }
        }
        if (t != want) throw Failure{1, "expected " + JsonString(want) + " but " + args[0] + " shows " + JsonString(t)};
    } else if (cmd == "dump") {
        need(0, "dump");
        Dump(out_);
    } else if (cmd == "pictures") {
        // Every picture the scene's objects name, shown or not (with `shown`, only
        // those on screen now): what the scene needs at hand; the browser build packs
        // each scene's pictures from this.
        if (!(args.empty() || (args.size() == 1 && args[0] == "shown"))) throw Failure{2, "wants pictures [shown]"};
        const bool shownOnly = !args.empty();
        std::set<std::string> names;
        engine_.ActiveScene().ForEach([&](SceneObject& o) {
            if (o.IsDestroyed() || (shownOnly && !o.ActiveInHierarchy())) return;
            if (auto* i = o.Get<Image>(); i && !i->picture.empty()) names.insert(i->picture);
        });
        for (const std::string& n : names) out_ << n << "\n";
    } else if (cmd == "screenshot") {
        need(1, "screenshot FILE.png");
        std::string error;
        if (!platform_.Screenshot(engine_.ActiveScene(), args[0], error))
            throw Failure{2, "could not write " + args[0] + ": " + error};
    } else if (cmd == "key") {
        need(1, "key esc|enter|space|m|f12");
        static const std::pair<const char*, Key> kKeys[] = {
            {"esc", Key::Back}, {"enter", Key::Confirm}, {"space", Key::Confirm}, {"m", Key::Mute}, {"f12", Key::Screenshot}};
        const Key* key = nullptr;
        for (const auto& [name, k] : kKeys)
            if (args[0] == name) key = &k;
        if (!key) throw Failure{2, "no such key '" + args[0] + "' (esc, enter, space, m, f12)"};
        engine_.GetInput().Push(*key);
        stepFrame_();
    } else if (cmd == "clipboard") {
        // The whole rest of the line: a link's '#' is part of the text.
        if (rest.empty()) throw Failure{2, "wants clipboard TEXT"};
        platform_.CopyText(rest);
    } else if (cmd == "quit") {
        need(0, "quit");
        quit_ = true;
    } else {
        throw Failure{2, "unknown command"};
    }
    out_.flush();
}

namespace {

constexpr std::size_t kLongestLine = 64 * 1024;

// Reads one line of at most kLongestLine bytes; false at the end of the script.
// A longer line sets `tooLong` and stops reading there, so an endless line (or a
// stream of zeros) never grows memory.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    std::streambuf* buf = in.rdbuf();
    if (!buf) return false;
    for (;;) {
        // Kept as an int so that a byte of 0xFF stays distinct from the end marker. Reading goes
        // straight to the buffer, so the stream's own state flags are neither consulted nor set.
        const int c = buf->sbumpc();
        // A last line without a line break still counts as a line.
        if (c == std::char_traits<char>::eof()) return !line.empty();
        if (c == '\n') return true;
        // Tested after the line break, so a line of exactly 65536 bytes passes and one more byte
        // trips it. The rest of the line is left unread, so the caller must stop, as Run does;
        // reading on would take the remainder for a new command.
        if (line.size() >= kLongestLine) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

void ScriptRunner::WaitForWork()
{
    // Work beside the frames ends in its own time: headless, the next line waits for it
    // without running frames, then runs the frames that take what it made (one, as a
    // rule), so a script sees the same frames however fast the machine; in a window the
    // frames go on meanwhile, as the player sees them.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (engine_.WorkInFlight() && std::chrono::steady_clock::now() < until) {
        if (platform_.Headless() && engine_.WorkRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else stepFrame_();
    }
}

int ScriptRunner::Run(std::istream& script, const std::string& name)
{
    std::string line;
    int number = 0;
    bool tooLong = false;
    while (!quit_ && !engine_.QuitRequested() && ReadLine(script, line, tooLong)) {
        ++number;
        if (tooLong) {
            err_ << name << ":" << number << ": the line is longer than " << kLongestLine / 1024
                 << " KiB; a script line is one command\n";
            return 2;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string body = line.substr(0, line.find('#'));
        // `expect` and `clipboard` keep their text whole, '#' included.
        auto words = Split(line);
        const bool whole = !words.empty() && (words[0] == "expect" || words[0] == "clipboard");
        if (whole) body = line;
        words = Split(body);
        if (words.empty()) continue;
        std::string cmd = words[0];
        std::vector<std::string> args(words.begin() + 1, words.end());
        std::string rest;
        if (cmd == "expect" && args.size() >= 1) {
            std::size_t at = body.find(args[0], body.find("expect") + 6) + args[0].size();
            rest = at < body.size() ? body.substr(at + 1) : std::string{};
        } else if (cmd == "clipboard" && !args.empty()) {
            rest = body.substr(body.find(args[0], body.find("clipboard") + 9));
        }
        log::Debug("script:" + std::to_string(number) + ": " + line);
        try {
            WaitForWork();
            Do(cmd, args, rest);
            if (uniqueIds_ && engine_.HasScene()) CheckUniqueNames();
        } catch (const Failure& f) {
            err_ << name << ":" << number << ": " << line << "\n  " << f.message << "\n";
            return f.status;
        }
    }
    return 0;
}

}  // namespace eng
