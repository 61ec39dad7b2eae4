#include "engine/UserFolders.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

std::string UserFolder(const char* kind, const char* fallback)
{
    std::string dir;
#ifndef __EMSCRIPTEN__
    const std::string command = std::string("xdg-user-dir ") + kind + " 2>/dev/null";
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        if (std::fgets(buf, sizeof buf, p)) dir = buf;
        pclose(p);
        while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
    }
#endif
    const char* home = std::getenv("HOME");
    // xdg-user-dir answers the home folder itself when the folder is not set up.
    if (dir.empty() || (home && dir == home)) dir = std::string(home ? home : ".") + "/" + fallback;
    return dir;
}

}  // namespace eng
