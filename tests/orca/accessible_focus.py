"""Gives the focus to the accessible object of an application whose name
begins with the given one, through AT-SPI, as an assistive tool can.
Usage: accessible_focus.py APPLICATION NAME"""
import sys

from accessible_object import accessible_object

obj = accessible_object(*sys.argv[1:3])
sys.exit(0 if obj is not None and obj.queryComponent().grabFocus() else 1)
