#include "engine/text/FontLocator.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <cstdint>
#include <cstdio>

#include "engine/Log.h"

namespace eng::text {

namespace {

constexpr const char* kEmojiPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

std::uint32_t BigEndian32(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Whether the file is there and whole enough to be a font: an OpenType or TrueType
// face, or a collection holding face `index`, whose table directory and tables lie
// inside the file. A font file cut short or emptied (a full disk while the package
// was unpacked, a damaged disk) is passed over for the next, where SDL_ttf would
// open nothing and the game would run without text.
bool Exists(const std::string& path, long index = 0)
{
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    auto readAt = [f](long at, unsigned char* out, std::size_t n) {
        return std::fseek(f, at, SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
    };
    bool whole = false;
    unsigned char head[12];
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        long face = 0;
        if (size >= 12 && readAt(0, head, 12) && BigEndian32(head) == 0x74746366) {  // "ttcf": a collection
            unsigned char offset[4];
            const std::uint32_t faces = BigEndian32(head + 8);
            const long n = index & 0xffff;  // above: a named instance of a variable face
            face = n >= 0 && std::uint32_t(n) < faces && readAt(12 + 4 * n, offset, 4)
                       ? static_cast<long>(BigEndian32(offset))
                       : -1;
        }
        if (face >= 0 && face + 12 <= size && readAt(face, head, 12)) {
            const std::uint32_t kind = BigEndian32(head);
            const unsigned tables = head[4] << 8 | head[5];
            whole = (kind == 0x00010000 || kind == 0x4f54544f || kind == 0x74727565) && tables > 0 &&  // 1.0, OTTO, true
                    face + 12 + 16L * tables <= size;
            unsigned char entry[16];
            for (unsigned t = 0; whole && t < tables; ++t)
                whole = readAt(face + 12 + 16L * t, entry, 16) &&
                        std::uint64_t(BigEndian32(entry + 8)) + BigEndian32(entry + 12) <= std::uint64_t(size);
        }
    }
    std::fclose(f);
    if (!whole) log::Debug("font file " + path + " is not a whole font; passing over it");
    return whole;
}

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
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        if (!covers || !Exists(path, index)) continue;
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
        if (!Exists(f.regular.path, f.regular.index)) continue;
        out = f;
        if (!Exists(out.bold.path, out.bold.index)) {
            out.bold = out.regular;
            out.syntheticBold = true;
        }
        if (!Exists(out.emoji.path, out.emoji.index)) out.emoji = {};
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
