// The player's own folders (pictures, downloads) as the desktop names them.
#pragma once

#include <string>

namespace eng {

// The folder the desktop's user-dirs.dirs names for `kind` ("PICTURES",
// "DOWNLOAD"), or $HOME/`fallback` when none is set up.
std::string UserFolder(const char* kind, const char* fallback);

// The same from the text of a user-dirs.dirs and a home folder: the last
// XDG_<kind>_DIR line that gives "$HOME/..." or an absolute path. A folder that
// is the home itself means "not set up" to the desktop, and gets the fallback too.
std::string UserFolderIn(const std::string& userDirs, const char* kind, const std::string& home, const char* fallback);

}  // namespace eng
