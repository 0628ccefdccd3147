#!/usr/bin/python3
"""Cuts the page's web fonts from the installed free fonts.

    subset_fonts.py FACES_JSON OUT_DIR

FACES_JSON (written by the page generator from the window table) lists each
face: its file name, the CSS family the page gives it, the installed font it
is cut from (a fontconfig pattern) and the text it must draw (UTF-8, each
character at least once). Each face
becomes a WOFF2 file holding only those characters, without hinting, renamed
to its page family: the fonts' licences ask that modified versions not carry
the original names. Next to the fonts go the licence texts of the Debian
packages the fonts come from.

Needs Debian's fonttools, python3-brotli, fontconfig and dpkg.
"""
import json
import os
import shutil
import subprocess
import sys

from fontTools import subset


def installed_font(pattern):
    path = subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True,
                          capture_output=True, text=True).stdout
    if not os.path.isfile(path):
        sys.exit(f"subset_fonts.py: no font file for {pattern}")
    return path


def package_of(path):
    owner = subprocess.run(["dpkg", "-S", os.path.realpath(path)], check=True,
                           capture_output=True, text=True).stdout
    return owner.split(":", 1)[0]


def rename(font, family, bold, made_as="web subset"):
    """Names a cut font after its new family, as the fonts' licences ask of
    modified versions (the desktop's symbol font is renamed here too)."""
    style = "Bold" if bold else "Regular"
    names = {1: family, 2: style, 3: f"{family} {style} ({made_as})", 4: f"{family} {style}",
             6: f"{family.replace(' ', '')}-{style}"}
    table = font["name"]
    table.names = [n for n in table.names if n.nameID not in (16, 17, 21, 22)]
    for record in table.names:
        if record.nameID in names:
            record.string = names[record.nameID]


def main():
    faces_json, out_dir = sys.argv[1:3]
    with open(faces_json, encoding="utf-8") as f:
        faces = json.load(f)
    os.makedirs(out_dir, exist_ok=True)
    licences = {}
    for face in faces:
        source = installed_font(face["source"])
        options = subset.Options()
        options.flavor = "woff2"
        options.hinting = False
        options.desubroutinize = True
        options.layout_features = ["kern", "liga"]
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
        options.notdef_outline = True
        options.drop_tables += ["FFTM"]  # the font editor's time stamps
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=face["text"])
        subsetter.subset(font)
        rename(font, face["family"], face["source"].endswith(":bold"))
        subset.save_font(font, os.path.join(out_dir, face["file"]), options)
        licences.setdefault(package_of(source), []).append(
            f'{face["file"]}: cut from {os.path.basename(source)}')

    for package, made in licences.items():
        with open(os.path.join(out_dir, f"LICENSE-{package}.txt"), "w", encoding="utf-8") as out:
            out.write("The web fonts below were cut from the fonts of the Debian package "
                      f"{package}\n(only the characters the page draws, hinting removed, renamed):\n\n")
            out.write("\n".join(made) + "\n\n")
            out.write(f"Their licence, from /usr/share/doc/{package}/copyright:\n\n")
            with open(f"/usr/share/doc/{package}/copyright", encoding="utf-8") as copyright_file:
                copyright_text = copyright_file.read()
            out.write(copyright_text)
            if "common-licenses/GPL-2" in copyright_text:
                out.write("\n\nThe GNU General Public License, version 2:\n\n")
                with open("/usr/share/common-licenses/GPL-2", encoding="utf-8") as gpl:
                    out.write(gpl.read())


if __name__ == "__main__":
    main()
