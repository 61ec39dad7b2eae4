// The debug log, written to stderr. Debug lines are quiet unless the game was
// started with --log; failures are always written.
#pragma once

#include <string_view>

namespace eng::log {

void SetVerbose(bool verbose);
bool Verbose();

// A line for the developer; shown only with --log.
void Debug(std::string_view line);
// A failure the game recovered from; always shown.
void Error(std::string_view line);
// News the player should hear of in a run without a window (saving works again); always shown.
void Notice(std::string_view line);

}  // namespace eng::log
