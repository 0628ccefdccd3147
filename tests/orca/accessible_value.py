"""Prints the value of the accessible object of an application whose name
begins with the given one, as AT-SPI offers it to any assistive tool: its
current value, minimum, maximum and least step; given a value, sets it there
first. Usage: accessible_value.py APPLICATION NAME [VALUE]"""
import sys

from accessible_object import accessible_object

application, name = sys.argv[1:3]
obj = accessible_object(application, name)
if obj is None:
    sys.exit(1)
value = obj.queryValue()
if len(sys.argv) > 3:
    value.currentValue = float(sys.argv[3])
print("%g %g %g %g" % (value.currentValue, value.minimumValue, value.maximumValue, value.minimumIncrement))
