"""Finds the accessible object of an application, as AT-SPI offers it to any
assistive tool: the first whose name begins with the given one, or None."""
import pyatspi


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


def accessible_object(application, name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != application:
            continue
        for obj in walk(app):
            if obj.name.startswith(name):
                return obj
    return None
