// FrameLog: the timing record the benchmark reads. When the environment names a file
// in DELVERDOM_FRAME_LOG, every drawn frame appends one line to it — when it ended,
// how long its update and its drawing took, the scene and whether every picture
// was on it — and so do scene requests and builds. Without the variable it costs
// one branch a frame.
#pragma once

#include <string_view>

namespace eng::framelog {

bool Enabled();
// Seconds on the monotonic clock, the one the benchmark reads too.
double Now();
void SceneRequested(int index);
void SceneBuilt(std::string_view name, double milliseconds);
void Updated(double milliseconds);
// A frame was drawn (drawn false: nothing had changed, the last one stands): the
// milliseconds of drawing, then of handing it to the display (which may wait for
// the display's refresh).
// `redrawn`: the share of the output's pixels the frame drew anew (1: all of it).
void Drew(std::string_view scene, double milliseconds, bool complete, bool drawn, double presentMilliseconds = 0,
          double redrawn = 1);
// A line of its own, for figures that are not frames.
void Note(std::string_view what, double milliseconds);

}  // namespace eng::framelog
