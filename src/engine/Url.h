// Links out of the game: escaping text for a URL query and opening a URL in the
// player's browser. Headless runs record the URL instead of starting a browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Percent-encodes every byte of the UTF-8 text except the unreserved characters
// A-Z a-z 0-9 - . _ ~, so that the text stays one query value.
std::string EscapeQuery(std::string_view text);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens an http or https URL; false when it could not be started or is not such a URL.
    virtual bool Open(const std::string& url) = 0;
};

// Opens the URL the desktop's way, through SDL.
class BrowserUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

// Remembers the URLs and writes them to the debug log.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
};

bool IsWebUrl(std::string_view url);

}  // namespace eng
