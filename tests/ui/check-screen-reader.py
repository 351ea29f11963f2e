#!/usr/bin/python3
"""Drives a running tarifex by X input (xdotool) and listens as a screen reader does (AT-SPI):
a walk of the fee table window with its largest table, 100 000 rows, ends, and the table still
gives its size and any cell by row and column, and announces a far row when the keyboard gets
there; asked for children it no longer has once it is made shorter, it gives none (the shell
script checks that standard error stays free of Qt's complaints); in the statement window the address field alone reports the focus, by its name. Prints
what it measured, FAIL lines, and exits 1 on any failure.
  check-screen-reader.py PID TARIFEX_CLI"""
import functools
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import atspi_driver
from atspi_driver import children, descendants

pid, cli = int(sys.argv[1]), sys.argv[2]
failed = False

# Far beyond the few seconds a walk of a screenful of cells takes on a busy machine; only a walk
# over every cell of the table (minutes) or a hang reaches it.
WALK_BOUND_SECONDS = 120
# KostO's table up to this value has the most rows the window shows.
LARGEST_UPTO = "97882000000"
LARGEST_ROWS = 100000


def fail(message):
    global failed
    failed = True
    print("FAIL: " + message)


key = functools.partial(atspi_driver.key, delay_ms=40)
type_text = functools.partial(atspi_driver.type_text, delay_ms=30)
wait_for = functools.partial(atspi_driver.wait_for, seconds=20)

focus_events = []
# The tables whose cells were announced.
cells_of = []


def on_focus(event):
    try:
        focus_events.append((event.source.getRoleName(), event.source.name))
        if event.source.getRole() == pyatspi.ROLE_TABLE_CELL:
            cells_of.append(event.source.parent.name)
    except Exception as error:  # the object went before it was read
        focus_events.append(("gone", str(error)))




def pump(seconds):
    """Takes the events that came within `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def announced(what, keys, wanted):
    """Presses `keys`; the last focus event names `wanted` (role, name)."""
    focus_events.clear()
    key(*keys)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and (not focus_events or focus_events[-1] != wanted):
        pump(0.1)
    if not focus_events or focus_events[-1] != wanted:
        fail("%s: a screen reader heard %s, not %s" % (what, focus_events, wanted))
    return focus_events[-1] if focus_events else None


def application():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name == "tarifex" and app.get_process_id() == pid:
            return app
    return None


def window_named(app, prefix):
    for window in children(app):
        if window.name.startswith(prefix) and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


class WalkTooLong(Exception):
    pass


def on_alarm(signum, frame):
    raise WalkTooLong()


def bounded_walk(window):
    """Every object below `window`, as a screen reader walks it: role, name and states of each.
    None (and a FAIL line) when the walk does not end within the bound."""
    seen = []

    def walk(accessible):
        for child in children(accessible):
            child.getRole(), child.name, child.getState()
            seen.append(child)
            walk(child)

    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(WALK_BOUND_SECONDS)
    start = time.monotonic()
    try:
        walk(window)
    except WalkTooLong:
        fail("a walk of the window did not end in %d s; it had met %d objects"
             % (WALK_BOUND_SECONDS, len(seen)))
        return None
    finally:
        signal.alarm(0)
    print("walk of '%s': %d objects in %.2f s" % (window.name, len(seen), time.monotonic() - start))
    return seen


def beside_tables(accessible):
    """The objects below `accessible` but a table's cells: what the check looks for before it
    walks the table itself."""
    found = []
    for child in children(accessible):
        found.append(child)
        if child.getRole() != pyatspi.ROLE_TABLE:
            found.extend(beside_tables(child))
    return found


def german(amount, decimals):
    """An amount as the window shows it: 1.234.567,50."""
    return ("{:,.%df}" % decimals).format(amount).translate(str.maketrans(",.", ".,"))


app = wait_for("tarifex on the accessibility bus", application)
main = wait_for("main window", lambda: window_named(app, "Kosten nach"))
# Listening only now: the program asks which events are listened for when it joins the bus and
# is told of listeners that come later, but one that comes meanwhile it may miss.
pyatspi.Registry.registerEventListener(on_focus, "focus:")
pump(0.5)

# 1. The fee table window with its largest table.
key("alt+d", "g")
table_window = wait_for("fee table window", lambda: window_named(app, "Gebührentabelle"))
key("alt+b", "ctrl+a", "BackSpace")
type_text(LARGEST_UPTO)
key("Return")
wait_for("the table of %d rows" % LARGEST_ROWS,
         lambda: [a for a in beside_tables(table_window)
                  if a.getRole() == pyatspi.ROLE_LABEL
                  and a.name == german(LARGEST_ROWS, 0) + " Zeilen"])
seen = bounded_walk(table_window)
if seen is not None and len([a for a in seen if a.getRole() == pyatspi.ROLE_TABLE]) != 1:
    fail("the walk met %d tables" % len([a for a in seen if a.getRole() == pyatspi.ROLE_TABLE]))
# The table itself, found without a walk through it, so that a walk that did not end does not
# keep the rest from being checked.
tables = [a for a in beside_tables(table_window) if a.getRole() == pyatspi.ROLE_TABLE
          and a.name == "Gebührentabelle"]
if len(tables) != 1:
    fail("the window has %d fee tables" % len(tables))
else:
    table = tables[0]
    cells = table.queryTable()
    print("the fee table: %d rows, %d columns, %d children"
          % (cells.nRows, cells.nColumns, table.childCount))
    if (cells.nRows, cells.nColumns) != (LARGEST_ROWS, 2):
        fail("the table tells %d rows and %d columns, not %d and 2"
             % (cells.nRows, cells.nColumns, LARGEST_ROWS))
    # The last row, as tarifex-cli computes it.
    value, fee = subprocess.run([cli, "table", "kosto", LARGEST_UPTO], check=True,
                                capture_output=True, text=True,
                                env={"LANG": "C"}).stdout.splitlines()[-1].split("\t")
    last = [german(float(value), 0), german(float(fee), 2)]
    start = time.monotonic()
    got = []
    for column in range(2):
        cell = cells.getAccessibleAt(LARGEST_ROWS - 1, column)
        got.append(cell.name if cell is not None else None)
    print("the last row's cells %s in %.3f s" % (got, time.monotonic() - start))
    if got != last:
        fail("the table's last row reads %s, not %s" % (got, last))
    header = cells.getColumnHeader(1)
    if header is None or not header.name.startswith("Volle Gebühr"):
        fail("the second column's header is %s" % (header.name if header else None))
    # The keyboard at the last row's last cell: it is announced, and it is among the table's
    # children now.
    key("alt+t")
    pump(0.5)
    cells_of.clear()
    announced("Strg+Ende in the table", ["ctrl+End"], ("table cell", last[1]))
    # Only the table speaks: the copy of its first column drawn over it stays silent.
    if set(cells_of) != {"Gebührentabelle"}:
        fail("Strg+Ende was announced as cells of %s" % cells_of)
    # (Read only where the table lists a screenful: reading 300 000 children would not end.)
    in_sight = [c.name for c in children(table)] if table.childCount < 1000 else []
    if last[0] not in in_sight or last[1] not in in_sight:
        fail("the last row is not among the %d children of the table scrolled to it"
             % table.childCount)
    # A screen reader that counted the children before the table became shorter asks for
    # children at places that are gone: it gets none, and the program says nothing of it on
    # standard error (Qt's own table complained once for every such child).
    counted = table.childCount
    key("alt+b", "ctrl+a", "BackSpace")
    type_text("5000")
    key("Return")
    wait_for("the shorter table", lambda: [a for a in beside_tables(table_window)
                                           if a.getRole() == pyatspi.ROLE_LABEL
                                           and a.name.endswith((" Zeilen", " Zeile"))
                                           and a.name != german(LARGEST_ROWS, 0) + " Zeilen"])
    places = sorted(set(range(min(counted, 200))) | set(range(max(0, counted - 200), counted)))
    gone = sum(1 for i in places if table.getChildAtIndex(i) is None)
    print("the table made shorter: %d of the %d children asked for at places counted before are"
          " gone; it has %d now" % (gone, len(places), table.childCount))
    if gone == 0 or table.childCount >= counted:
        fail("the table did not become shorter: %d children before, %d now"
             % (counted, table.childCount))
key("alt+F4")
wait_for("closed fee table window", lambda: window_named(app, "Gebührentabelle") is None)

# 2. The statement window: the address field reports the focus by its name, whether it is
# reached by its mnemonic, by Tab or by the mouse.
key("alt+d", "k")
statement = wait_for("statement window", lambda: window_named(app, "Unbenannt"))
field = ("text", "Anschrift")
announced("Alt+C", ["alt+c"], field)
announced("Tab", ["Tab"], ("text", "Aktenzeichen"))
announced("Shift+Tab", ["shift+Tab"], field)
focused = [(a.getRoleName(), a.name) for a in descendants(statement)
           if a.getState().contains(pyatspi.STATE_FOCUSED)]
if focused != [field]:
    fail("with the address field focused, these report the focus: %s" % focused)
address = [a for a in descendants(statement) if (a.getRoleName(), a.name) == field][0]
box = address.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
key("Tab")
pump(0.3)
focus_events.clear()
subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                "click", "1"], check=True)
pump(1)
if not focus_events or focus_events[-1] != field:
    fail("a click into the address field was heard as %s" % focus_events)

# Two lines added and removed, each time walked as a screen reader does; then asked for by the
# places counted while they were there.
for text in ("Prozeßgebühr", "Verhandlungsgebühr"):
    key("ctrl+g")
    type_text(text)
    key("Return", "Escape")
bounded_walk(statement)
lines = [a for a in beside_tables(statement) if a.getRole() == pyatspi.ROLE_TABLE
         and a.name == "Zeilen"]
counted = lines[0].childCount if lines else 0
key("ctrl+Delete", "ctrl+Delete")
pump(0.5)
bounded_walk(statement)
if not lines:
    fail("the statement window has no table of lines")
else:
    gone = sum(1 for i in range(counted) if lines[0].getChildAtIndex(i) is None)
    print("the lines removed: %d of the %d children counted before are gone" % (gone, counted))
    if gone == 0:
        fail("the removed lines' cells are still children of the table")

sys.exit(1 if failed else 0)
