// A story scene's timetable: a scene is started at once as one step per line,
// each waiting its own delay from the start of the scene, so the lines keep their
// times however long each takes to type. The scene's last step is its end number,
// which runs the scene's end instead of a line.
#pragma once

struct SceneLine {
    double at;  // seconds of game time from the start of the scene
    int line;   // the character's line, or the scene's end number
};
