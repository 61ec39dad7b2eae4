// The player's own folders (pictures, downloads) as the desktop names them.
#pragma once

#include <string>

namespace eng {

// The folder xdg-user-dir gives for `kind` ("PICTURES", "DOWNLOAD"), or
// $HOME/`fallback` when none is set up.
std::string UserFolder(const char* kind, const char* fallback);

}  // namespace eng
