#!/usr/bin/python3
"""The browser build's font: only the glyphs of the game's own texts, cut from the CJK font.

  scripts/web-font.py FONT OUT

The game's texts are every character of its sources (src/, engine/) and of the text files
under res/ (layouts and other JSON), with printable ASCII (numbers, versions) always in.
The whole font is 5 MB of a 10 MB download; the game shows a few hundred characters. Fails,
naming them, when the cut font lacks a character the whole font has. (A label the game
draws with a character its font lacks logs "font: no glyph for U+....", which the browser
test watches for.)
"""
import logging
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = [("src", ("*.cpp", "*.h")), ("engine", ("*.cpp", "*.h")),
           ("res", ("*.json", "*.csb", "*.txt", "*.atlas"))]


def game_text():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder, patterns in SOURCES:
        for pattern in patterns:
            for path in sorted((ROOT / folder).rglob(pattern)):
                chars.update(c for c in path.read_text("utf-8") if c >= " ")
    return "".join(sorted(chars))


def lacking(font_path, text):
    # A collection (.ttc) by its first face, the one the game opens.
    cmap = TTFont(font_path, fontNumber=0).getBestCmap()
    return {c for c in text if ord(c) not in cmap}


def names(chars):
    return " ".join("U+%04X" % ord(c) for c in sorted(chars))


def main(font_path, out_path):
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops, by name
    text = game_text()
    options = subset.Options()
    options.font_number = 0
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.name_IDs = ["*"]
    font = subset.load_font(font_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    out = pathlib.Path(out_path)
    out.parent.mkdir(parents=True, exist_ok=True)
    temporary = out.with_name(out.name + ".part")
    subset.save_font(font, str(temporary), options)
    # Characters the whole font lacks (a comment's symbol, say) show as boxes on the desktop
    # as well: said, not a failure.
    whole_lacks = lacking(font_path, text)
    lost = lacking(str(temporary), text) - whole_lacks
    if lost:
        temporary.unlink()
        sys.exit("web-font: the cut font lost " + names(lost))
    temporary.replace(out)
    print("web-font: %d characters, %d bytes%s" %
          (len(text), out.stat().st_size,
           "; the whole font lacks " + names(whole_lacks) if whole_lacks else ""))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
