// The player's own folders: the home, the base folders the desktop's rules name for
// a program's data and settings, and the pictures and downloads folders.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace eng {

// The player's home: $HOME, or when that is unset or not absolute (a service, a
// cron job, `env -i`), the one the system's user database gives. Empty when
// neither names one: never the current folder.
std::string HomeFolder();

// A base folder from its variable ("XDG_DATA_HOME"), or the home's `underHome`
// (".local/share") when the variable is unset or relative, as the rules ask.
// Empty when there is no home either.
std::filesystem::path XdgBaseFolder(const char* variable, const char* underHome);

// Makes `dir` and whichever folders above it are missing, each readable by the
// player alone (0700), as the base-directory rules ask of a folder a program
// makes for its data and settings; the folders already there are left as they are.
bool MakePrivateFolders(const std::filesystem::path& dir, std::error_code& ec);

// The folder the desktop's user-dirs.dirs names for `kind` ("PICTURES",
// "DOWNLOAD"), or the home's `fallback` when none is set up; empty without a home.
std::string UserFolder(const char* kind, const char* fallback);

// The same from the text of a user-dirs.dirs and a home folder: the last
// XDG_<kind>_DIR line that gives "$HOME/..." or an absolute path, the home itself
// included (a desktop that keeps its pictures in the home says "$HOME").
std::string UserFolderIn(const std::string& userDirs, const char* kind, const std::string& home, const char* fallback);

// A new folder of the player's alone under the system's temporary folder (/tmp when
// it names none), "<prefix>-XXXXXX" made unique; empty when none could be made.
std::string MakeTempFolder(const char* prefix);

}  // namespace eng
