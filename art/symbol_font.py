#!/usr/bin/python3
"""Cuts the window's symbol font from Debian's DejaVu Sans (package
fonts-dejavu-core): the Greek letters the captions of the classic Symbol font
show (the window table's symbol parts, drawn in DejaVu Sans, which has them),
in the book and the bold face. The window compiles these two small files in
and draws the symbols with them, instead of opening the whole DejaVu Sans
faces (700 KB each) at start for two letters.

The outlines and the hinting are DejaVu Sans' own, so the letters look as
they did. The fonts' licence asks that modified versions not carry the
original names: the cut is named "Tevaro Symbol"; it keeps the copyright and
licence records of the original. The files are kept in the repository; the
build never runs this script.

    art/symbol_font.py

Needs (Debian): apt-get install -y fonttools fonts-dejavu-core
"""
import os
import sys

from fontTools import subset

# Renamed as the page's web fonts are (the licences' rule is kept in one place).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "web", "site"))
from subset_fonts import rename  # noqa: E402

# Every character a symbol caption of the window table shows; the window's
# tests check that each one is in the cut.
SYMBOL_TEXT = "ϑΔ"
# The letters FreeType's automatic hinter measures a font's Latin and Greek
# letters by (their heights and stems): with them in the cut, the symbols are
# hinted exactly as in the whole font, and look the same to the pixel.
HINTER_SAMPLES = ("THEZOCQS" "HEZLOCUS" "fijkdbh" "xzroesc" "pqgjy"
                  "ΓΒΕΖΘΟΩ" "ΒΔΖΞΘΟ" "βθδζλξ" "αειοπστω" "βγημρφχψ")
FAMILY = "Tevaro Symbol"
FACES = [("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Regular", "symbol-font.ttf"),
         ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "Bold", "symbol-font-bold.ttf")]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for source, style, file in FACES:
        options = subset.Options()
        options.hinting = True
        options.layout_features = ["*"]
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
        options.notdef_outline = True
        options.drop_tables += ["FFTM"]  # the font editor's time stamps
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=SYMBOL_TEXT + HINTER_SAMPLES)
        subsetter.subset(font)
        rename(font, FAMILY, style == "Bold", "cut for the window")
        subset.save_font(font, os.path.join(here, file), options)


if __name__ == "__main__":
    main()
