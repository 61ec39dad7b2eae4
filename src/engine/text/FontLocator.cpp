#include "engine/text/FontLocator.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <unistd.h>

#include "engine/Log.h"

namespace eng::text {

namespace {

constexpr const char* kEmojiPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

bool Exists(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

#ifdef __EMSCRIPTEN__
// A browser has no fontconfig: the page brings its own cut of the fonts.
bool AskFontconfig(FontFiles&) { return false; }
#else
// The first of fontconfig's fonts for a pattern, best first, that carries every
// one of `needed` and whose file is there. Its single best match is not enough:
// with a cache older than the fonts folder (a font package just removed) it
// names a file that is gone.
bool Match(FcConfig* config, const char* pattern, std::initializer_list<FcChar32> needed, FontFile& out)
{
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!p) return false;
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result;
    FcFontSet* sorted = FcFontSort(config, p, FcFalse, nullptr, &result);
    FcPatternDestroy(p);
    if (!sorted) return false;
    bool found = false;
    for (int i = 0; i < sorted->nfont && !found; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* chars = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch)
            continue;
        bool covers = true;
        for (FcChar32 c : needed) covers = covers && FcCharSetHasChar(chars, c);
        const std::string path = reinterpret_cast<const char*>(file);
        if (!covers || !Exists(path)) continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        out = {path, index};
        found = true;
    }
    FcFontSetDestroy(sorted);
    return found;
}

bool AskFontconfig(FontFiles& out)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    // あ, ア and 漢: a face that has all three sets Japanese text.
    const auto japanese = {FcChar32{0x3042}, FcChar32{0x30a2}, FcChar32{0x6f22}};
    FontFiles found;
    bool ok = Match(config, "Noto Sans CJK JP:lang=ja:weight=regular", japanese, found.regular);
    if (ok) {
        if (!Match(config, "Noto Sans CJK JP:lang=ja:weight=bold", japanese, found.bold) || found.bold == found.regular) {
            found.bold = found.regular;
            found.syntheticBold = true;
        }
        if (!Match(config, "Noto Color Emoji", {FcChar32{0x1f48e}}, found.emoji)) found.emoji = {};
        out = found;
    }
    FcConfigDestroy(config);
    return ok;
}

#endif

}  // namespace

std::vector<FontFiles> FontSearch::DebianFontFiles()
{
#ifdef __EMSCRIPTEN__
    // The browser build's cut of Noto Sans CJK JP and Noto Color Emoji, which the page
    // writes into /fonts.
    return {{{"/fonts/regular.otf", 0}, {"/fonts/bold.otf", 0}, false, {"/fonts/emoji.ttf", 0}}};
#endif
    const FontFile emoji{kEmojiPath, 0};
    const FontFile ipa{"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 0};
    const FontFile ipaex{"/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf", 0};
    return {
        {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
         {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0}, false, emoji},
        {ipa, ipa, true, emoji},
        {ipaex, ipaex, true, emoji},
    };
}

bool LocateFonts(const FontSearch& search, FontFiles& out, std::string& error)
{
#ifdef __EMSCRIPTEN__
    // In a page the fonts arrive while the game opens: the page writes them before it
    // lets the title, the first text, be built.
    if (!search.knownFiles.empty()) {
        out = search.knownFiles.front();
        return true;
    }
#endif
    // Debian's own places first: looking there costs a few file checks, where
    // fontconfig reads its whole configuration and cache, a good part of start-up.
    for (const FontFiles& f : search.knownFiles) {
        if (!Exists(f.regular.path)) continue;
        out = f;
        if (!Exists(out.bold.path)) {
            out.bold = out.regular;
            out.syntheticBold = true;
        }
        if (!Exists(out.emoji.path)) out.emoji = {};
        log::Debug("text font (known place): " + out.regular.path);
        return true;
    }
    if (search.useFontconfig && AskFontconfig(out)) {
        log::Debug("text font: " + out.regular.path + ", bold: " + out.bold.path +
                   ", emoji: " + (out.emoji.path.empty() ? "none" : out.emoji.path));
        return true;
    }
    error = std::string(kNoJapaneseFont) + ": install the Debian package " + kFontPackage + " (sudo apt-get install " +
            kFontPackage + ")";
    return false;
}

}  // namespace eng::text
