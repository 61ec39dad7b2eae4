#include "engine/Url.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/Log.h"

namespace eng {

std::string EscapeQuery(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool IsWebUrl(std::string_view url)
{
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // an escaped URL has no spaces or controls
    return true;
}

bool BrowserUrlOpener::Open(const std::string& url)
{
    if (!IsWebUrl(url)) {
        log::Error("refusing to open something that is not a web address: " + url);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In the browser: a new tab, which knows nothing of the game's page.
    return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') !== undefined ? 1 : 0; }, url.c_str()) != 0;
#else
    // SDL hands the URL to the desktop's own opener (xdg-open here) without a shell.
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::Error("cannot open " + url + " in the browser: " + SDL_GetError());
        return false;
    }
    return true;
#endif
}

bool RecordingUrlOpener::Open(const std::string& url)
{
    if (!IsWebUrl(url)) return false;
    opened.push_back(url);
    log::Debug("open URL " + url);
    return true;
}

}  // namespace eng
