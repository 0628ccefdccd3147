"""Prints a place on the accessible object of an application whose name
begins with the given one, in screen pixels: the middle of its left end, where
a slider's first arrow is clicked, or with "middle" its very middle, where the
thumb of a slider at the middle of its range is. Usage:
accessible_place.py APPLICATION NAME [middle]"""
import sys

import pyatspi


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


application, name = sys.argv[1:3]
middle = sys.argv[3:] == ["middle"]
for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.name != application:
        continue
    for obj in walk(app):
        if obj.name.startswith(name):
            box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(box.x + (box.width // 2 if middle else 4), box.y + box.height // 2)
            sys.exit(0)
sys.exit(1)
