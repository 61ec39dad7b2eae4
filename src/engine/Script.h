// ScriptRunner: drives the game from an automation script, one command a line,
// through the same controls a player taps. Used by the headless tests.
//
//   tap ID | try-tap ID | tap-at X Y | slide ID VALUE | wait SECONDS
//   clock +1h30m | clock 2027-01-01T10:00:00 | scene | text ID | visible ID
//   expect ID TEXT | dump | screenshot FILE.png | key esc|enter|space|m|f12 | quit
//
// An ID is an object's name, a control's operation ("StartDig(1)"), or a path
// ending in either ("MapInfo[0]/StartDig(1)").
//
// Run with the test hook ids=unique, the runner also checks after every line that
// no two shown controls share a name, and stops with status 1 naming them: a
// control that only its path tells apart is a fault of the screen, not the script.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {

class Engine;
class Platform;
class Clock;
class Scene;
class SceneObject;

// A name that two or more shown controls answer to, with their paths.
struct SharedName {
    std::string name;
    std::vector<std::string> paths;
};
// The names shown controls (buttons and sliders) of the scene share, in the order
// their first control is met; empty when every shown control has a name of its own.
std::vector<SharedName> SharedControlNames(const Scene& scene);

class ScriptRunner {
public:
    // stepFrame runs one frame of the game (and moves the clock with it).
    ScriptRunner(Engine& engine, Platform& platform, Clock& clock, std::function<void()> stepFrame, double frameSeconds,
                 std::ostream& out, std::ostream& err);

    // Runs the script; returns the exit status: 0 done, 1 an expectation failed,
    // 2 a line could not be done.
    int Run(std::istream& script, const std::string& name);

    // The objects an ID names (destroyed objects excluded), in tree order.
    std::vector<SceneObject*> Resolve(const std::string& id, bool controlsOnly) const;

    // One JSON object per shown object of the scene.
    void Dump(std::ostream& out) const;

private:
    struct Failure {
        int status;
        std::string message;
    };
    void Do(const std::string& command, const std::vector<std::string>& args, const std::string& rest);
    SceneObject& OneControl(const std::string& id, bool slider);
    // The one shown button the id names, or null when none is shown (more than one
    // is still an error).
    SceneObject* ShownButton(const std::string& id);
    SceneObject* OneObject(const std::string& id) const;
    std::string Candidates(const std::string& id) const;
    // Stops the run when two shown controls share a name.
    void CheckUniqueNames() const;
    void RunFor(double seconds);
    // Waits until no work beside the frames is in flight.
    void WaitForWork();

    Engine& engine_;
    Platform& platform_;
    Clock& clock_;
    std::function<void()> stepFrame_;
    double frameSeconds_;
    std::ostream& out_;
    std::ostream& err_;
    bool quit_ = false;
    bool uniqueIds_ = false;  // the test hook ids=unique: check the shown controls' names after every line
};

// The text a label under an object shows: its own label, or its one descendant label.
std::string TextOf(const SceneObject& o, bool* found = nullptr);
// Escapes a UTF-8 string for JSON.
std::string JsonString(const std::string& s);

}  // namespace eng
