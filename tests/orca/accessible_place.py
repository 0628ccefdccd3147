"""Prints a place on the accessible object of an application whose name
begins with the given one, in screen pixels: the middle of its left end, where
a slider's first arrow is clicked, or with "middle" its very middle, where the
thumb of a slider at the middle of its range is. Usage:
accessible_place.py APPLICATION NAME [middle]"""
import sys

import pyatspi

from accessible_object import accessible_object

application, name = sys.argv[1:3]
middle = sys.argv[3:] == ["middle"]
obj = accessible_object(application, name)
if obj is None:
    sys.exit(1)
box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
print(box.x + (box.width // 2 if middle else 4), box.y + box.height // 2)
