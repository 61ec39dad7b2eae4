/*
 * Writes each message to stderr as one line, with Debug alone subject to the verbose switch.
 */
#include "engine/Log.h"

#include <cstdio>
#include <string>

namespace eng::log {

namespace {
bool verbose = false;

void Write(std::string_view prefix, std::string_view line)
{
    // Joined first so that one fwrite sends the whole line, rather than pieces other output could
    // split.
    std::string out;
    out.reserve(prefix.size() + line.size() + 1);
    out.append(prefix).append(line).push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
}
}  // namespace

void SetVerbose(bool v) { verbose = v; }
bool Verbose() { return verbose; }

void Debug(std::string_view line)
{
    if (verbose) Write("", line);
}

void Error(std::string_view line) { Write("error: ", line); }

void Notice(std::string_view line) { Write("", line); }

}  // namespace eng::log
