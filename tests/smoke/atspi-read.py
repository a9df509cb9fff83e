#!/usr/bin/python3
# What a screen reader reads of the running viewer, through the desktop's accessibility bus (AT-SPI),
# for the real-window scenario xvfb-accessibility.sh:
#   atspi-read.py tree FRAME          the controls on show in the window whose title holds FRAME, one a
#                                     line: "role 'name' [states] desc='D' value=V [MIN..MAX]" (the
#                                     description and the value where there are), indented by depth
#   atspi-read.py press FRAME ROLE NAME    runs the first action of that control
#   atspi-read.py set FRAME ROLE VALUE     sets the value of the first control of that role
# Ends with 1 when the window or the control is not there (yet).
import sys

import pyatspi

STATES = ("checkable", "checked", "pressed", "enabled", "focusable", "selected", "expanded", "editable")


def frame(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or (app.name or "").lower() != "mervane":
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            # A closed window may stay listed: only one on show counts.
            if window is not None and title in (window.name or "") and showing(window):
                return window
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def line(node, depth):
    states = [s.value_nick for s in node.getState().getStates() if s.value_nick in STATES]
    text = "%s%s '%s' [%s]" % ("  " * depth, node.getRoleName(), node.name or "", ",".join(states))
    if node.description:
        text += " desc='%s'" % node.description
    try:
        value = node.queryValue()
        text += " value=%g [%g..%g]" % (value.currentValue, value.minimumValue, value.maximumValue)
    except NotImplementedError:
        pass
    return text


def tree(node, depth=0):
    # What is not on show is left out, with all it holds.
    for child in children(node):
        if showing(child):
            print(line(child, depth))
            tree(child, depth + 1)


def find(node, role, name):
    for child in children(node):
        if not showing(child):
            continue
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def main(argv):
    command, title = argv[1], argv[2]
    window = frame(title)
    if window is None:
        return 1
    if command == "tree":
        tree(window)
        return 0
    if command == "press":
        control = find(window, argv[3], argv[4])
        if control is None:
            return 1
        control.queryAction().doAction(0)
        return 0
    if command == "set":
        control = find(window, argv[3], None)
        if control is None:
            return 1
        control.queryValue().currentValue = float(argv[4])
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
