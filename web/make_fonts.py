#!/usr/bin/python3
"""Cuts the browser build's fonts to the characters the game shows.

A browser has no system fonts the game can open, and the whole Japanese face is
19 MB: the page carries a subset of Noto Sans CJK JP (regular and bold) holding
exactly the characters of the game's texts, and of Noto Color Emoji the few
pictographs the Japanese face lacks.

    make_fonts.py SRC_DIR OUT_DIR    writes regular.otf, bold.otf, emoji.ttf, chars.txt, and
                                     fonts.data: the three in one file, as the page fetches them
    make_fonts.py --check SRC_DIR FONT_DIR
                                     fails when a text uses a character the fonts lack
"""
import argparse
import io
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# The fonts travel in the pictures' pack form, which the page already unpacks.
from make_packs import write_pack

REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

# What the game makes at run time rather than writes out: every printable ASCII
# character (numbers, names of keys, English error text) and the full-width digits
# and signs counters are shown with.
ALWAYS = {chr(c) for c in range(0x20, 0x7F)} | set("０１２３４５６７８９＋－．，：／％　")

# A C++ string or character literal, with an optional encoding prefix; raw strings
# are rare enough in the game to be read as plain ones.
LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"|\'((?:[^\'\\\n]|\\.)+)\'')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
ESCAPE = re.compile(r'\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]+|[0-7]{1,3}|.)')


def decode(body):
    def one(m):
        e = m.group(1)
        if e[0] in "uU":
            return chr(int(e[1:], 16))
        if e[0] == "x" or e[0].isdigit():
            return ""  # bytes of an encoding, not characters of a text
        return {"n": "\n", "t": "\t"}.get(e, e)
    return ESCAPE.sub(one, body)


def game_characters(src):
    """Every character inside a string literal of the game's sources."""
    chars = set(ALWAYS)
    for f in sorted(pathlib.Path(src).rglob("*")):
        if f.suffix not in (".cpp", ".h"):
            continue
        text = COMMENT.sub("", f.read_text(encoding="utf-8"))
        for m in LITERAL.finditer(text):
            chars |= set(decode(m.group(1) if m.group(1) is not None else m.group(2)))
    # Zero-width marks draw nothing, and the replacement mark for a broken byte is
    # shown as the face's empty box on the desktop too.
    return {c for c in chars if c >= " " and c not in "\u200b\u200c\u200d\ufe0e\ufe0f\ufffd"}


def face(path):
    if path.endswith(".ttc"):
        with TTCollection(path) as c:
            buf = io.BytesIO()
            c.fonts[0].recalcTimestamp = False  # the face's own date (see cut)
            c.fonts[0].save(buf)  # face 0 is the Japanese one (JP)
        buf.seek(0)
        return TTFont(buf)
    return TTFont(path)


def cut(font, chars, out):
    opts = subset.Options()
    # The page's text library draws each character's own glyph, with no shaping
    # engine: the layout tables (alternate forms, positioning) would never be read,
    # and the glyphs they reach would more than double the file. The glyphs kept,
    # and their advances, are the face's own, unchanged.
    opts.layout_features = []
    opts.drop_tables += ["DSIG", "GSUB", "GPOS"]
    # Written out in full, outlines compress smaller over the network than shared pieces.
    opts.desubroutinize = True
    opts.name_IDs = ["*"]
    opts.notdef_outline = True
    s = subset.Subsetter(opts)
    s.populate(unicodes=[ord(c) for c in chars])
    s.subset(font)
    # The face's own date, not today's: the same characters give the same file, so a
    # new version of the game whose texts did not change keeps its fonts.
    font.recalcTimestamp = False
    font.save(out)


def build(src, out):
    out = pathlib.Path(out)
    out.mkdir(parents=True, exist_ok=True)
    chars = game_characters(src)
    regular = face(REGULAR)
    cmap = regular.getBestCmap()
    text_chars = {c for c in chars if ord(c) in cmap}
    rest = chars - text_chars
    emoji = TTFont(EMOJI)
    emoji_map = emoji.getBestCmap()
    missing = sorted(c for c in rest if ord(c) not in emoji_map)
    if missing:
        sys.exit("make_fonts: neither Noto Sans CJK JP nor Noto Color Emoji has " +
                 " ".join(f"U+{ord(c):04X}" for c in missing))
    cut(regular, text_chars, out / "regular.otf")
    cut(face(BOLD), text_chars, out / "bold.otf")
    cut(emoji, rest, out / "emoji.ttf")
    write_pack(out / "fonts.data", [(n, (out / n).read_bytes()) for n in ("regular.otf", "bold.otf", "emoji.ttf")])
    (out / "chars.txt").write_text("".join(sorted(chars)), encoding="utf-8")
    print(f"fonts: {len(text_chars)} characters in the text faces, {len(rest)} emoji")


def check(src, fonts):
    """The fonts the page carries against the game's texts as the sources hold them now."""
    fonts = pathlib.Path(fonts)
    have = {name: TTFont(fonts / name).getBestCmap() for name in ("regular.otf", "bold.otf", "emoji.ttf")}
    bad = []
    for c in sorted(game_characters(src)):
        in_text = ord(c) in have["regular.otf"] and ord(c) in have["bold.otf"]
        if not in_text and ord(c) not in have["emoji.ttf"]:
            bad.append(c)
    if bad:
        print("the browser build's fonts lack characters the game's texts use: " +
              " ".join(f"{c} (U+{ord(c):04X})" for c in bad) + "; rebuild with ./web.sh --build-only")
        return 1
    print(f"every one of the {len(game_characters(src))} characters of the game's texts is in the fonts")
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("src")
    ap.add_argument("out")
    a = ap.parse_args()
    if a.check:
        sys.exit(check(a.src, a.out))
    build(a.src, a.out)


if __name__ == "__main__":
    main()
