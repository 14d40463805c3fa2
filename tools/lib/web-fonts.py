#!/usr/bin/python3
"""Subsets the game's fonts for the web build, to the characters the game can show.

    tools/lib/web-fonts.py SRC_ROOT OUT_DIR

The characters: every text of assets/ (the 14 languages' texts, the word lists, the
settings' share titles), every string literal of the game's sources (symbols, emoji
pictures and icons, written as UTF-8 or \\x escapes), and for the names players type, all
of Latin-1 and Latin Extended-A. Each font keeps its glyphs for those characters and what
its layout tables reach from them (Arabic joining forms, Devanagari conjuncts, emoji
sequences). The CJK collection keeps its Japanese and Simplified Chinese faces at the
indices the game opens them by (0 and 2; 1 is the Japanese face again, shared). Writes
OUT_DIR/<the fonts' paths under /usr/share/fonts> and OUT_DIR/characters.txt.
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

FONTS = "/usr/share/fonts"
TEXT_FONTS = [
    "truetype/noto/NotoSans-Regular.ttf", "truetype/noto/NotoSans-Bold.ttf",
    "truetype/noto/NotoSansArabic-Regular.ttf", "truetype/noto/NotoSansArabic-Bold.ttf",
    "truetype/noto/NotoSansDevanagari-Regular.ttf", "truetype/noto/NotoSansDevanagari-Bold.ttf",
    "truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf",
]
CJK_FONTS = ["opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc"]
CJK_FACES = [0, 0, 2]  # JP, JP again (KR is never asked for), SC
EMOJI_FONT = "truetype/noto/NotoColorEmoji.ttf"

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(rb'\\(x[0-9A-Fa-f]{1,2}|[0-7]{1,3}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|.)', re.S)


def decode_literal(body):
    """The bytes of a C string literal's body, escapes resolved, as text."""
    def resolve(match):
        e = match.group(1)
        if e[:1] == b"x":
            return bytes([int(e[1:], 16)])
        if e[:1] in b"uU":
            return chr(int(e[1:], 16)).encode("utf-8")
        if e[:1].isdigit():
            return bytes([int(e, 8) & 0xFF])
        return {b"n": b"\n", b"t": b"\t", b"r": b"\r", b"0": b"\0"}.get(e, e)
    return ESCAPE.sub(resolve, body.encode("utf-8")).decode("utf-8", errors="ignore")


def characters(root):
    found = set(chr(c) for c in range(0x20, 0x7F))
    found |= set(chr(c) for c in range(0xA0, 0x180))  # names: Latin-1, Latin Extended-A
    for folder, _, files in os.walk(os.path.join(root, "assets")):
        for name in files:
            with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                found |= set(f.read())
    source = os.path.join(root, "src")
    for folder, _, files in os.walk(source):
        if os.path.relpath(folder, source).split(os.sep)[0] == "server":
            continue
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                for literal in LITERAL.finditer(f.read()):
                    found |= set(decode_literal(literal.group(1)))
    return sorted(c for c in found if ord(c) >= 0x20 and not 0xD800 <= ord(c) < 0xE000)


def options(emoji=False):
    o = subset.Options()
    o.layout_features = ["*"]
    o.name_IDs = ["*"]
    o.name_languages = ["*"]
    o.notdef_outline = True
    o.glyph_names = False
    o.hinting = True
    o.legacy_kern = True
    o.drop_tables = [t for t in o.drop_tables if t not in ("CBDT", "CBLC", "sbix")] if emoji else o.drop_tables
    return o


def subset_font(font, codepoints, emoji=False):
    subsetter = subset.Subsetter(options(emoji))
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    return font


def main():
    root, out = sys.argv[1], sys.argv[2]
    text = characters(root)
    codepoints = [ord(c) for c in text]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "characters.txt"), "w", encoding="utf-8") as f:
        f.write("".join(text) + "\n")

    def target(relative):
        path = os.path.join(out, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    for relative in TEXT_FONTS:
        subset_font(TTFont(os.path.join(FONTS, relative)), codepoints).save(target(relative))
    for relative in CJK_FONTS:
        collection = TTCollection()
        for face in CJK_FACES:
            font = TTFont(os.path.join(FONTS, relative), fontNumber=face, lazy=False)
            collection.fonts.append(subset_font(font, codepoints))
        collection.save(target(relative), shareTables=True)
    # Emoji: the characters at U+2000 and up, with the joiners and selectors that build
    # their sequences.
    emoji = [c for c in codepoints if c >= 0x2000] + [0x200D, 0xFE0F, 0x20E3]
    subset_font(TTFont(os.path.join(FONTS, EMOJI_FONT)), emoji, emoji=True).save(target(EMOJI_FONT))


if __name__ == "__main__":
    main()
