#include "engine/WebPlatform.h"

#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

namespace eng {

namespace {

// The page keeps an element padded by env(safe-area-inset-*); its computed padding
// is the safe area in CSS pixels, and the device pixel ratio turns that into the
// canvas element's pixels.
EM_JS(void, delverdom_page_insets, (float* out), {
    var probe = document.getElementById('safe-area-probe');
    var r = window.devicePixelRatio || 1;
    var v = [0, 0, 0, 0];
    if (probe) {
        var cs = getComputedStyle(probe);
        v = [cs.paddingLeft, cs.paddingTop, cs.paddingRight, cs.paddingBottom].map(function(p) {
            return (parseFloat(p) || 0) * r;
        });
    }
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = v[i];
});

EM_JS(int, delverdom_can_vibrate, (), {
    return (typeof navigator.vibrate === 'function' && matchMedia('(pointer: coarse)').matches) ? 1 : 0;
});

EM_JS(void, delverdom_vibrate, (int ms), {
    try { navigator.vibrate(ms); } catch (e) {}
});

// 1 when the browser promised to keep the site's storage, 0 when it did not, -1 not asked (yet).
EM_JS(int, delverdom_storage_persisted, (), {
    return window.delverdomPersisted === true ? 1 : window.delverdomPersisted === false ? 0 : -1;
});

// The page's clipboard: 1 when the browser has one to write to (it may still refuse
// the copy afterwards, which the page then says).
EM_JS(int, delverdom_copy_text, (const char* text), {
    var t = UTF8ToString(text);
    window.delverdomCopied = t;
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(t).catch(function (e) { console.warn('clipboard: ' + e); });
    return 1;
});

}  // namespace

bool WebPlatform::CopyText(const std::string& text)
{
    clipboard_ = text;
    return delverdom_copy_text(text.c_str()) != 0;
}

bool WebPlatform::CanVibrate() const { return !options_.headless && delverdom_can_vibrate() != 0; }

void WebPlatform::Vibrate(int milliseconds) { delverdom_vibrate(milliseconds); }

std::string WebPlatform::StorageNote() const
{
    switch (delverdom_storage_persisted()) {
    case 1: return "セーブデータはブラウザーが消さないよう保護しています";
    case 0: return "セーブデータは保護されていません（端末の空きが減るとブラウザーが消すことがあります）";
    default: return "";
    }
}

Rect SafeAreaInLetterbox(const render::Letterbox& box, const PageInsets& insets)
{
    const Rect canvas = box.CanvasPixels();
    const float x0 = std::max(canvas.x, insets.left);
    const float y0 = std::max(canvas.y, insets.top);
    const float x1 = std::min(canvas.x + canvas.w, static_cast<float>(box.outputWidth) - insets.right);
    const float y1 = std::min(canvas.y + canvas.h, static_cast<float>(box.outputHeight) - insets.bottom);
    const float w = std::max(0.f, x1 - x0), h = std::max(0.f, y1 - y0);
    // Origin at the canvas's lower left, y up, as phones report it.
    return {x0 - canvas.x, canvas.y + canvas.h - (y0 + h), w, h};
}

std::unique_ptr<WebPlatform> WebPlatform::Create(const PlatformOptions& options, std::string& error)
{
    // Keys go to the game only while the canvas has the focus, so the page's own
    // keys (reload, zoom for those who need it) still work.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    auto sdl = SdlPlatform::Create(options, error);
    if (!sdl) return nullptr;
    return std::unique_ptr<WebPlatform>(new WebPlatform(std::move(sdl), options));
}

ScreenInfo WebPlatform::Screen() const
{
    ScreenInfo s = sdl_->Screen();
    if (options_.safeArea || options_.headless) return s;
    float v[4] = {0, 0, 0, 0};
    delverdom_page_insets(v);
    s.safeArea = SafeAreaInLetterbox(sdl_->WindowLetterbox(), {v[0], v[1], v[2], v[3]});
    return s;
}

}  // namespace eng

#endif
