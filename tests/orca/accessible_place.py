"""Prints the middle of the left end of the accessible object of an
application whose name begins with the given one, in screen pixels: where its first arrow is
clicked. Usage: accessible_place.py APPLICATION NAME"""
import sys

import pyatspi


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


application, name = sys.argv[1:3]
for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.name != application:
        continue
    for obj in walk(app):
        if obj.name.startswith(name):
            box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(box.x + 4, box.y + box.height // 2)
            sys.exit(0)
sys.exit(1)
