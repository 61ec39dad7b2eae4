#include "engine/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (dir.empty() && !home.empty()) dir = home + "/" + fallback;
    return dir;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return home;
#ifndef __EMSCRIPTEN__
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
#endif
    return {};
}

std::filesystem::path XdgBaseFolder(const char* variable, const char* underHome)
{
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg == '/') return xdg;
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return std::filesystem::path(home) / underHome;
}

bool MakePrivateFolders(const std::filesystem::path& dir, std::error_code& ec)
{
    namespace fs = std::filesystem;
    ec.clear();
    if (dir.empty() || fs::is_directory(dir, ec)) return !ec;
    // The missing folders, from the top down.
    std::vector<fs::path> missing;
    for (fs::path p = dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            ec = std::error_code(errno, std::generic_category());
            return false;
        }
    ec.clear();
    return fs::is_directory(dir, ec);
}

std::string UserFolder(const char* kind, const char* fallback)
{
    const std::string home = HomeFolder();
    std::string text;
#ifndef __EMSCRIPTEN__
    // $XDG_CONFIG_HOME/user-dirs.dirs, or ~/.config/user-dirs.dirs, as the desktop keeps it.
    if (const auto config = XdgBaseFolder("XDG_CONFIG_HOME", ".config"); !config.empty())
        text = ReadFile((config / "user-dirs.dirs").string());
#endif
    return UserFolderIn(text, kind, home, fallback);
}

std::string MakeTempFolder(const char* prefix)
{
    std::error_code ec;
    const std::string name = std::string(prefix) + "-XXXXXX";
    std::string pattern = (std::filesystem::temp_directory_path(ec) / name).string();
    if (ec) pattern = "/tmp/" + name;
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace eng
