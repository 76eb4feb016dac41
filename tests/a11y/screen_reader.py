#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""RK40Cps as a screen reader meets it on the desktop's accessibility bus.

Run by screen-reader-test.sh inside Xvfb with a D-Bus session, the bus and a
window manager up, the program started against a simulated radio. It walks
the program's tree and counts the interactive objects without a name (there
must be none), then performs the whole task by keyboard alone (xdotool keys,
as a user presses them), reading the focused object's name and role after
each step as a screen reader would speak it, and queries the tree over and
over while the radio is read.

    screen_reader.py PID DATA_FILE
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

APP_NAME = "RK-40"
# A call the program does not answer within this fails the test: the program
# must never block a screen reader.
Atspi.set_timeout(5000, 20000)

INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_LIST, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_CHECK_MENU_ITEM,
}
# Their items are read through the table interface, not walked one by one.
CONTAINERS = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST,
              pyatspi.ROLE_MENU}

failures = []
spoken = []   # what a screen reader said, step by step
focused = {"object": None}


def fail(text):
    failures.append(text)
    print("FAIL: " + text, flush=True)


def pump(seconds):
    """Lets the bus deliver events for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(condition, seconds, what):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        try:
            value = condition()
        except GLib.Error:
            value = None
        if value:
            return value
        time.sleep(0.05)
    fail("waited %d s for %s" % (seconds, what))
    return None


def on_focus(event):
    if event.detail1 or event.type.startswith("focus"):
        focused["object"] = event.source
        focused["events"] = focused.get("events", 0) + 1


def role_name(o):
    try:
        return o.getRoleName()
    except GLib.Error:
        return "?"


def speak(o):
    """Name, role and value as a screen reader says them."""
    if o is None:
        return "(nothing)"
    try:
        text = "%s, %s" % (o.name, o.getRoleName())
        value = o.queryValue() if "Value" in pyatspi.utils.listInterfaces(o) else None
        if value is not None and o.getRole() in (pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_SLIDER):
            text += ", %g" % value.currentValue
        return text
    except (GLib.Error, NotImplementedError):
        return "(gone)"


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def showing(o):
    try:
        return o.getState().contains(pyatspi.STATE_SHOWING)
    except GLib.Error:
        return False


def walk(o, path, found, depth=0):
    """Every showing object under `o`, tables and lists not entered."""
    if depth > 40:
        return
    for i in range(o.childCount):
        child = o.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        here = path + "/" + (child.name or role_name(child))
        found.append((child, here))
        if child.getRole() not in CONTAINERS:
            walk(child, here, found, depth + 1)


def unnamed(app):
    found = []
    walk(app, "", found)
    missing = []
    for o, path in found:
        role = o.getRole()
        if role not in INTERACTIVE:
            continue
        if role == pyatspi.ROLE_MENU_ITEM and not o.name and o.childCount == 0:
            # A separator Qt reports as an item: it cannot be focused.
            if not o.getState().contains(pyatspi.STATE_FOCUSABLE) and not o.getState().contains(pyatspi.STATE_SELECTABLE):
                continue
        if not o.name.strip():
            missing.append("%s (%s)" % (path, o.getRoleName()))
    return len([o for o, _ in found if o.getRole() in INTERACTIVE]), missing


def active_window(app):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
            return window
    return None


def grid(app):
    found = []
    walk(app, "", found)
    for o, _ in found:
        if o.getRole() == pyatspi.ROLE_TABLE and o.name and o.queryTable().nRows >= 128:
            return o
    return None


def read_table(table, row, column):
    t = table.queryTable()
    cell = t.getAccessibleAt(row, column)
    column_header = t.getColumnHeader(column)
    row_header = t.getRowHeader(row)
    return (cell.name if cell else None, column_header.name if column_header else None,
            row_header.name if row_header else None)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "40", text], check=True)


def focused_matches(role=None, name=None, prefix=None):
    def check():
        o = focused["object"]
        if o is None:
            return False
        try:
            if role is not None and o.getRole() != role:
                return False
            if name is not None and o.name != name:
                return False
            if prefix is not None and not o.name.startswith(prefix):
                return False
            return True
        except GLib.Error:
            return False
    return check


def step(what, keys, expect, seconds=15, text=None):
    """Types the text, presses the keys and waits for the focus a user expects."""
    if text:
        type_text(text)
    if keys:
        key(*keys)
    ok = wait_for(expect, seconds, "the focus after: %s (%d focus events so far)" % (what, focused.get("events", 0)))
    said = speak(focused["object"])
    spoken.append("%-44s %-24s -> %s" % (what, ("\"%s\" " % text if text else "") + " ".join(keys), said))
    print(spoken[-1], flush=True)
    if not ok:
        raise TaskStopped(what)
    return ok


class TaskStopped(Exception):
    """A step did not end as a user expects: the steps after it mean nothing."""


def query_during(busy_until, app):
    """Walks the tree and reads grid cells over and over until `busy_until` says stop."""
    rounds = 0
    end = time.monotonic() + 60
    while not busy_until() and time.monotonic() < end:
        found = []
        walk(app, "", found)
        table = grid(app)
        if table is not None:
            for row in (0, 4, 127):
                read_table(table, row, 1)
        rounds += 1
        pump(0.01)
    return rounds


def tab_to(name, limit=60):
    """Tab until the named control has the focus, as a user listening would."""
    for _ in range(limit):
        o = focused["object"]
        if o is not None and o.name == name:
            return True
        key("Tab")
        pump(0.15)
    fail("Tab never reached " + name)
    return False


def main():
    pid, data_file = int(sys.argv[1]), sys.argv[2]
    # Qt sends focus changes to a reader that listens for both.
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused", "focus:")

    app = wait_for(application, 30, "the program on the accessibility bus")
    if app is None:
        return 1
    # The main window has the keyboard, as after a start from the desktop.
    if not wait_for(lambda: active_window(app), 20, "the main window to be active"):
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", APP_NAME, "windowactivate"], check=False,
                       timeout=10)
        if not wait_for(lambda: active_window(app), 10, "the main window to be active"):
            return 1

    # 1. Every interactive object of the main window says what it is.
    table = wait_for(lambda: grid(app), 20, "the channel grid")
    total, missing = unnamed(app)
    print("main window: %d interactive objects, %d without a name" % (total, len(missing)), flush=True)
    for m in missing:
        fail("no name: " + m)
    if table is not None:
        cell, column_header, row_header = read_table(table, 4, 1)
        print("grid cell (5, 1): %r, column header %r, row header %r" % (cell, column_header, row_header))
        if not cell or not cell.startswith("Channel 5, ") or row_header != "5" or not column_header:
            fail("the grid's cell (5, 1) reads %r, headers %r, %r" % (cell, column_header, row_header))

    # 2. The task, by keyboard alone.
    try:
        task(app)
    except TaskStopped as stopped:
        fail("the task stopped at: %s" % stopped)
    print("\n".join(["", "What a screen reader said:"] + spoken), flush=True)
    return 1 if failures else 0


def task(app):
    cell = pyatspi.ROLE_TABLE_CELL
    step("start: the grid, channel 1", ["Down", "ctrl+Home"], focused_matches(role=cell, prefix="Channel 1, "))
    step("Read From Radio opens its window", ["ctrl+r"], focused_matches(role=pyatspi.ROLE_PUSH_BUTTON))
    key("Return")
    rounds = query_during(lambda: focused_matches(name="OK", role=pyatspi.ROLE_PUSH_BUTTON)()
                          and "Reading" in dialog_text(app), app)
    print("tree queried %d times during the read" % rounds, flush=True)
    step("the outcome is read", [], lambda: "Reading Completed." in dialog_text(app), seconds=60)
    step("OK: back to the grid", ["Return"], focused_matches(role=cell, prefix="Channel "))
    step("to channel 5", ["ctrl+Home", "Down", "Down", "Down", "Down"], focused_matches(role=cell, prefix="Channel 5, "))
    step("to RX Frequency", ["Right"], focused_matches(role=cell, prefix="Channel 5, RX Frequency"))
    step("type and commit the frequency", ["Return"], focused_matches(prefix="Channel 5, RX Frequency, 145.50000"),
         text="145.5")
    step("to QT/DQT Enc", ["Right", "Right", "Right", "Right", "Right"],
         focused_matches(role=cell, prefix="Channel 5, QT/DQT Enc"))
    step("type and commit the tone", ["Return"], focused_matches(prefix="Channel 5, QT/DQT Enc, 88.5"), text="88.5")
    step("Optional Function opens on its first field", ["alt+e", "o"],
         lambda: focused["object"] is not None and focused["object"].getRole() != cell and focused["object"].name)
    if tab_to("Squelch level"):
        step("squelch level 3 (checked in the radio below)", ["Home", "Down", "Down", "Down"],
             focused_matches(name="Squelch level"))
    step("Escape closes the window", ["Escape"], focused_matches(role=cell, prefix="Channel "))
    step("Save asks for a name", ["ctrl+s"], focused_matches(role=pyatspi.ROLE_TEXT))
    type_text(data_file)
    step("the file is saved", ["Return"], focused_matches(role=cell, prefix="Channel "))
    step("Write To Radio opens its window", ["ctrl+w"], focused_matches(role=pyatspi.ROLE_PUSH_BUTTON))
    key("Return")
    step("the outcome is read", [], lambda: "Writing Completed." in dialog_text(app), seconds=60)
    step("OK: back to the grid", ["Return"], focused_matches(role=cell, prefix="Channel "))


def dialog_text(app):
    """The texts of the program's dialogs now showing (a message box's message)."""
    texts = []
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is None or not showing(window):
            continue
        found = []
        walk(window, "", found)
        texts += [o.name for o, _ in found if o.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)]
    return "\n".join(texts)


if __name__ == "__main__":
    sys.exit(main())
