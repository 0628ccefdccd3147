"""Prints the value of the accessible object of an application whose name
begins with the given one, as AT-SPI offers it to any assistive tool: its
current value, minimum, maximum and least step; given a value, sets it there
first. Usage: accessible_value.py APPLICATION NAME [VALUE]"""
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
            value = obj.queryValue()
            if len(sys.argv) > 3:
                value.currentValue = float(sys.argv[3])
            print("%g %g %g %g" % (value.currentValue, value.minimumValue, value.maximumValue, value.minimumIncrement))
            sys.exit(0)
sys.exit(1)
