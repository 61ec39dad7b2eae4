#include "engine/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// A value as the desktop writes it: "$HOME/Pictures" or "/srv/pictures", in double
// quotes, with \ before a quote, a backslash or a dollar sign. Empty when it is
// anything else (a relative path, another variable): the desktop ignores those too.
std::string ReadValue(const std::string& quoted, const std::string& home)
{
    if (quoted.size() < 2 || quoted.front() != '"') return {};
    std::string v;
    std::size_t i = 1;
    for (; i < quoted.size() && quoted[i] != '"'; ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
        else if (quoted[i] == '$' && quoted.compare(i, 5, "$HOME") == 0 && i == 1) {
            v += home;
            i += 4;
            continue;
        } else if (quoted[i] == '$') return {};
        v += quoted[i];
    }
    if (i >= quoted.size() || v.empty() || v.front() != '/') return {};
    while (v.size() > 1 && v.back() == '/') v.pop_back();
    return v;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string UserFolderIn(const std::string& userDirs, const char* kind, const std::string& home, const char* fallback)
{
    const std::string key = std::string("XDG_") + kind + "_DIR=";
    std::string dir;
    std::istringstream lines(userDirs);
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
        std::string value = line.substr(at + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
        if (std::string v = ReadValue(value, home); !v.empty()) dir = v;
    }
    const std::string base = home.empty() ? "." : home;
    if (dir.empty() || dir == home) dir = base + "/" + fallback;
    return dir;
}

std::string UserFolder(const char* kind, const char* fallback)
{
    const char* homeVar = std::getenv("HOME");
    const std::string home = homeVar ? homeVar : "";
    std::string text;
#ifndef __EMSCRIPTEN__
    // $XDG_CONFIG_HOME/user-dirs.dirs, or ~/.config/user-dirs.dirs, as the desktop keeps it.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string base = config && *config == '/' ? config : home + "/.config";
    if (!home.empty() || (config && *config == '/')) text = ReadFile(base + "/user-dirs.dirs");
#endif
    return UserFolderIn(text, kind, home, fallback);
}

}  // namespace eng
