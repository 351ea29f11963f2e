#!/usr/bin/python3
"""Checks the fee table, statement, interest and cost-risk windows of a running tarifex from outside, by X input
(xdotool), AT-SPI and screenshots (xwd): the roles and focus states a screen reader gets, the
contrast of disabled and message text by WCAG's formula, and that every window opens within the
screen's work area and keeps its table's room when made small. Prints FAIL lines and exits 1
on any failure. With TITLE, only that the window of that title (a statement opened at the start)
opens within the work area, with the main window.
  check-window-access.py PID SCALE WORKDIR [TITLE]"""
import functools
import os
import struct
import subprocess
import sys
import time
from collections import Counter

import pyatspi

import atspi_driver
from atspi_driver import children, descendants

pid, scale, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
opened_title = sys.argv[4] if len(sys.argv) > 4 else None
failed = False


def fail(message):
    global failed
    failed = True
    print("FAIL: " + message)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


key = functools.partial(atspi_driver.key, delay_ms=40)
type_text = functools.partial(atspi_driver.type_text, delay_ms=30)
wait_for = functools.partial(atspi_driver.wait_for, seconds=15)


def has(accessible, state):
    return accessible.getState().contains(state)


def application():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name == "tarifex" and app.get_process_id() == pid:
            return app
    return None


def window_named(app, prefix):
    for window in children(app):
        if window.name.startswith(prefix) and has(window, pyatspi.STATE_SHOWING):
            return window
    return None


def focused(app):
    """What reports the focus; a table, list or row of tabs that has it with the current cell,
    line or tab of its own counts once, as the cell, line or tab, which is what a screen reader
    announces."""
    found = [a for a in descendants(app) if has(a, pyatspi.STATE_FOCUSED)]
    cells_of = [a.parent for a in found
                if a.getRole() in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM,
                                   pyatspi.ROLE_PAGE_TAB)]
    return [a for a in found if not any(a == table for table in cells_of)]


def one_focused(app, where):
    """The one object that reports the focus; a FAIL line and None when none or more do."""
    time.sleep(0.15)
    found = focused(app)
    if len(found) != 1:
        fail("%s: %d objects report focus: %s"
             % (where, len(found), ["%s '%s'" % (a.getRoleName(), a.name) for a in found]))
        return None
    return found[0]


def extents(accessible):
    """The object's rectangle on the screen in device pixels (Qt gives it unscaled)."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x * scale, box.y * scale, box.width * scale, box.height * scale


# --- Windows from the X side -------------------------------------------------------------

def x_window(title_prefix):
    try:
        # None yet, just after the start: xdotool then fails.
        ids = run("xdotool", "search", "--all", "--pid", str(pid), "--onlyvisible", "--name", "")
    except subprocess.CalledProcessError:
        return None
    for window_id in ids.split():
        name = run("xdotool", "getwindowname", window_id).strip()
        if name.startswith(title_prefix):
            frame = run("xprop", "-id", window_id, "_NET_FRAME_EXTENTS")
            if "=" in frame:
                return window_id
    return None


def outer(window_id):
    """The window's frame as the window manager put it round: left, top, width, height."""
    info = run("xwininfo", "-id", window_id)
    value = {}
    for line in info.splitlines():
        line = line.strip()
        for field in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            if line.startswith(field + ":"):
                value[field] = int(line.split(":")[1])
    frame = run("xprop", "-id", window_id, "_NET_FRAME_EXTENTS").split("=")[1]
    left, right, top, bottom = (int(v) for v in frame.split(","))
    return (value["Absolute upper-left X"] - left, value["Absolute upper-left Y"] - top,
            value["Width"] + left + right, value["Height"] + top + bottom)


def work_area():
    values = run("xprop", "-root", "_NET_WORKAREA").split("=")[1].split(",")
    return tuple(int(v) for v in values[:4])


def check_within_screen(title_prefix, what):
    window_id = wait_for("X window of " + what, lambda: x_window(title_prefix))
    time.sleep(0.3)  # mapped where it stays
    left, top, width, height = outer(window_id)
    area_left, area_top, area_width, area_height = work_area()
    print("%s at %d %%: outer %dx%d at %d,%d; work area %dx%d"
          % (what, 100 * scale, width, height, left, top, area_width, area_height))
    if (left < area_left or top < area_top or left + width > area_left + area_width
            or top + height > area_top + area_height):
        fail("%s at %d %% lies outside the work area: outer %dx%d at %d,%d"
             % (what, 100 * scale, width, height, left, top))
    return window_id


# --- Colours from a screenshot ---------------------------------------------------------------

def screenshot(name):
    path = os.path.join(work, "%s-%d.xwd" % (name, scale))
    subprocess.run(["xwd", "-root", "-silent", "-out", path], check=True)
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, depth, width, height = fields[0], fields[3], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, ncolors = fields[14], fields[15], fields[16], fields[19]
    if bits_per_pixel not in (24, 32) or depth != 24:
        print("FAIL: a screenshot of %d bits a pixel" % bits_per_pixel)
        sys.exit(1)
    pixels = data[header_size + 12 * ncolors:]

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift(red_mask), shift(green_mask), shift(blue_mask)]

    size = bits_per_pixel // 8

    def pixel(x, y):
        at = y * bytes_per_line + size * x
        raw = pixels[at:at + size]
        value = int.from_bytes(raw, "little" if byte_order == 0 else "big")
        return tuple((value >> s) & 0xFF for s in shifts)

    return pixel, width, height


def luminance(rgb):
    def channel(c):
        c = c / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    lighter, darker = sorted((luminance(a), luminance(b)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def text_colours(pixel, box, inset):
    """The background (the commonest colour) of the inner part of `box`, the text's colour (the
    one of the highest contrast with it) and every colour seen."""
    x, y, width, height = box
    seen = Counter(pixel(i, j) for i in range(x + inset, x + width - inset)
                   for j in range(y + inset, y + height - inset))
    background = seen.most_common(1)[0][0]
    text = max(seen, key=lambda colour: contrast(colour, background))
    return background, text, seen


def hex_colour(rgb):
    return "#%02X%02X%02X" % rgb


def check_contrast(name, accessible, least, inset=None):
    pixel, _, _ = screenshot(name)
    background, text, seen = text_colours(pixel, extents(accessible),
                                          3 * scale if inset is None else inset)
    ratio = contrast(background, text)
    print("%s at %d %%: text %s on %s, %.2f : 1" % (name, 100 * scale, hex_colour(text),
                                                   hex_colour(background), ratio))
    if ratio < least:
        fail("%s: %.2f : 1 is below %.1f : 1" % (name, ratio, least))
    return background, text, seen


# --- The run -------------------------------------------------------------------------------

if opened_title is not None:
    check_within_screen(opened_title, "statement window opened at the start")
    sys.exit(1 if failed else 0)

app = wait_for("tarifex on the accessibility bus", application)
main = wait_for("main window", lambda: window_named(app, "Kosten nach"))
main_id = check_within_screen("Kosten nach", "main window")
subprocess.run(["xdotool", "windowactivate", "--sync", main_id], check=False)

# The About box opens within the screen too.
key("alt+i")
check_within_screen("Info", "About box")
key("Return")
wait_for("closed About box", lambda: window_named(app, "Info") is None)

# 1. The fee table window: a frame, as the other windows are.
subprocess.run(["xdotool", "windowactivate", "--sync", main_id], check=False)
key("alt+d", "g")
table_window = wait_for("fee table window", lambda: window_named(app, "Gebührentabelle"))
table_id = check_within_screen("Gebührentabelle", "fee table window")
for window in (main, table_window):
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail("the window '%s' has the role %s, not frame" % (window.name, window.getRoleName()))

# The hint of the empty rates field reads at 4.5 : 1 at least.
rates = wait_for("rates field", lambda: [a for a in descendants(table_window)
                                         if a.name == "Gebührensätze" and a.getRole() != pyatspi.ROLE_LABEL])
rates = rates[0]
check_contrast("rates-hint", rates, 4.5)

# Tab into the table, then on: only ever one object reports the focus, and off the table no
# cell does.
start = one_focused(app, "fee table window on opening")
for _ in range(12):
    key("Tab")
    now = one_focused(app, "fee table window after Tab")
    if now is not None and now.getRole() == pyatspi.ROLE_TABLE_CELL:
        break
else:
    fail("Tab did not reach a cell of the fee table")
for _ in range(3):
    key("Tab")
    now = one_focused(app, "fee table window, Tab off the table")
    if now is not None and now.name == "Kopieren":
        break
else:
    fail("Tab from the table did not reach 'Kopieren'")
key("shift+Tab")
now = one_focused(app, "fee table window, back")
if now is None or (now.getRole() != pyatspi.ROLE_TABLE_CELL
                   and now.name != "Hinweise zur Tabelle"):
    fail("Shift+Tab from 'Kopieren' went to %s" % (now.getRoleName() if now else "nothing"))

# Made as small as it goes, the window keeps most of its room for the table; the rules scroll.
subprocess.run(["xdotool", "windowsize", table_id, "10", "10"], check=True)
time.sleep(0.5)
table = wait_for("fee table", lambda: [a for a in descendants(table_window, pyatspi.ROLE_TABLE)
                                      if a.name.startswith("Gebührentabelle")])[0]
rules = [a for a in descendants(table_window) if a.name == "Hinweise zur Tabelle"]
if not rules:
    fail("no area of the rules text")
else:
    table_height, rules_height = extents(table)[3], extents(rules[0])[3]
    print("fee table window at its smallest: table %d px high, rules %d px"
          % (table_height, rules_height))
    if table_height < 2 * rules_height:
        fail("at its smallest the table is %d px high beside rules of %d px"
             % (table_height, rules_height))

# The chart in place of the table (Alt+M): heard as a chart that names its editions and says
# that its amounts stand in the table; Tab goes from its button to the list of editions, the
# chart and "Bild kopieren", one object with the focus at each; the window stays on the screen.
key("alt+m")
charts = wait_for("chart", lambda: [a for a in descendants(table_window, pyatspi.ROLE_CHART)
                                    if has(a, pyatspi.STATE_SHOWING)])
chart = charts[0]
if chart.name != "Diagramm der vollen Gebühr" or "KostO 1994" not in chart.description \
        or "in der Tabelle" not in chart.description:
    fail("the chart is heard as '%s': '%s'" % (chart.name, chart.description))
check_within_screen("Gebührentabelle", "fee table window with its chart")
for expected in ("KostO 1994 (01.07.1994 bis 31.12.2001)", "Diagramm der vollen Gebühr",
                 "Bild kopieren"):
    key("Tab")
    now = one_focused(app, "fee chart after Tab")
    if now is not None and now.name != expected:
        fail("Tab in the chart went to %s '%s', not '%s'" % (now.getRoleName(), now.name, expected))
key("alt+m")
wait_for("table again", lambda: [a for a in descendants(table_window, pyatspi.ROLE_TABLE)
                                 if a.name.startswith("Gebührentabelle")
                                 and has(a, pyatspi.STATE_SHOWING)])
key("alt+F4")
wait_for("closed fee table window", lambda: window_named(app, "Gebührentabelle") is None)

# 2. The statement window: a frame within the screen; a line with a fault.
subprocess.run(["xdotool", "windowactivate", "--sync", main_id], check=False)
key("alt+d", "k")
statement = wait_for("statement window", lambda: window_named(app, "Unbenannt"))
check_within_screen("Unbenannt", "statement window")
if statement.getRole() != pyatspi.ROLE_FRAME:
    fail("the statement window has the role %s, not frame" % statement.getRoleName())

buttons = {b.name: b for b in descendants(statement, pyatspi.ROLE_PUSH_BUTTON)}
for name in ("Zeile löschen", "Nach oben", "Nach unten"):
    if name not in buttons or has(buttons[name], pyatspi.STATE_ENABLED):
        fail("'%s' is not there disabled" % name)
# Disabled text: the period's dark grey on the face with a white emboss; at least 2 : 1 (WCAG
# asks nothing of disabled controls; the light grey of before was 1.02 : 1).
_, text, seen = check_contrast("disabled-button", buttons["Zeile löschen"], 2.0)
if luminance(text) > luminance((0x80, 0x80, 0x80)) + 0.01:
    fail("the disabled text %s is lighter than #808080" % hex_colour(text))
if seen[(0xFF, 0xFF, 0xFF)] == 0:
    fail("the disabled text has no white emboss")

key("ctrl+g")
type_text("Prozeßgebühr")
key("Tab", "Down", "Tab", "Tab", "Tab")
type_text("abc")
key("Return")
note = wait_for("the note of the faulty line",
                lambda: [c for c in descendants(statement, pyatspi.ROLE_TABLE_CELL)
                         if "abc" in c.name and "gültig" in c.name])[0]
time.sleep(0.3)
check_contrast("fault-note", note, 4.5, inset=scale)

# Tab once round the window: one object focused at each step, never a sum.
sums = [a for a in descendants(statement, pyatspi.ROLE_LABEL)
        if a.name.startswith(("Gebühren ", "Noch zu zahlen ", "Gesamt "))]
if len(sums) < 3:
    fail("the sums are not read as labels: %s" % [a.name for a in sums])
for label in sums:
    if has(label, pyatspi.STATE_FOCUSABLE):
        fail("the sum '%s' is a Tab stop" % label.name)
key("Escape")
first = one_focused(app, "statement window")
names = []
for _ in range(40):
    key("Tab")
    now = one_focused(app, "statement window after Tab")
    if now is None:
        break
    names.append(now.name)
    if now.getRole() == pyatspi.ROLE_LABEL:
        fail("Tab stops on the label '%s'" % now.name)
    if now.name == "Titel (Sache)":
        break
print("statement window, Tab: %s" % names)

# 3. The interest window, from Datei → Zinsen…: a frame within the screen, every control named,
# and Tab once round it with one object focused at each step.
subprocess.run(["xdotool", "windowactivate", "--sync", main_id], check=False)
key("alt+d", "z")
interest = wait_for("interest window", lambda: window_named(app, "Zinsen"))
check_within_screen("Zinsen", "interest window")
if interest.getRole() != pyatspi.ROLE_FRAME:
    fail("the interest window has the role %s, not frame" % interest.getRoleName())
controls = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX,
            pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TABLE)
unnamed = [a.getRoleName() for a in descendants(interest)
           if a.getRole() in controls and has(a, pyatspi.STATE_SHOWING) and not a.name.strip()]
if unnamed:
    fail("interest window: controls without a name: %s" % unnamed)
# A choice is named by its current item on Linux; its label reaches the reader as a relation.
for box in descendants(interest, pyatspi.ROLE_COMBO_BOX):
    if pyatspi.RELATION_LABELLED_BY not in [r.getRelationType() for r in box.getRelationSet()]:
        fail("interest window: the choice '%s' is labelled by nothing" % box.name)
names = []
for _ in range(60):
    key("Tab")
    now = one_focused(app, "interest window after Tab")
    if now is None:
        break
    if now.getRole() == pyatspi.ROLE_LABEL:
        fail("Tab stops on the label '%s'" % now.name)
    if not now.name.strip():
        fail("interest window: Tab stops on a %s without a name" % now.getRoleName())
    if names and now.name == names[0]:
        break
    names.append(now.name)
print("interest window, Tab: %s" % names)
for name in ("Hauptforderung (EUR)", "Erster Zinstag", "Letzter Zinstag", "Zahlungen",
             "Berechnen", "Speichern", "Speichern unter"):
    if name not in names:
        fail("Tab does not reach '%s' in the interest window" % name)
key("alt+F4")
wait_for("closed interest window", lambda: window_named(app, "Zinsen") is None)

# 4. The cost-risk window, from Datei → Kostenrisiko…: a frame within the screen, every control
# named, and with a result worked out (its buttons and charts then take part), Tab once round it
# with one object focused at each step and no stop without a name.
subprocess.run(["xdotool", "windowactivate", "--sync", main_id], check=False)
key("alt+d", "r")
risk = wait_for("cost-risk window", lambda: window_named(app, "Kostenrisiko"))
check_within_screen("Kostenrisiko", "cost-risk window")
if risk.getRole() != pyatspi.ROLE_FRAME:
    fail("the cost-risk window has the role %s, not frame" % risk.getRoleName())
first = one_focused(app, "cost-risk window on opening")
if first is None or first.name != "Wert des Streitgegenstands":
    fail("the cost-risk window opens with the focus on %s '%s'"
         % ((first.getRoleName(), first.name) if first else ("nothing", "")))
type_text("10000")
key("Tab")
type_text("01.03.2021")
key("Tab")
wait_for("the cost-risk result", lambda: [b for b in descendants(risk, pyatspi.ROLE_PUSH_BUTTON)
                                          if b.name == "Drucken" and has(b, pyatspi.STATE_ENABLED)])
check_within_screen("Kostenrisiko", "cost-risk window with its result")
risk_controls = controls + (pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_CHART)
unnamed = [a.getRoleName() for a in descendants(risk)
           if a.getRole() in risk_controls and has(a, pyatspi.STATE_SHOWING) and not a.name.strip()]
if unnamed:
    fail("cost-risk window: controls without a name: %s" % unnamed)
for box in descendants(risk, pyatspi.ROLE_COMBO_BOX):
    if has(box, pyatspi.STATE_SHOWING) and pyatspi.RELATION_LABELLED_BY not in [
            r.getRelationType() for r in box.getRelationSet()]:
        fail("cost-risk window: the choice '%s' is labelled by nothing" % box.name)
names = []
for _ in range(60):
    key("Tab")
    now = one_focused(app, "cost-risk window after Tab")
    if now is None:
        break
    if now.getRole() == pyatspi.ROLE_LABEL:
        fail("Tab stops on the label '%s'" % now.name)
    if not now.name.strip():
        fail("cost-risk window: Tab stops on a %s without a name" % now.getRoleName())
    if names and now.name == names[0]:
        break
    names.append(now.name)
else:
    fail("Tab does not come round in the cost-risk window: %s" % names)
print("cost-risk window, Tab: %s" % names)
for name in ("Wert des Streitgegenstands", "Auftrag am", "Kosten je Instanz",
             "Risiko über dem Streitwert", "Kopieren", "Drucken"):
    if not any(n.startswith(name) for n in names):
        fail("Tab does not reach '%s' in the cost-risk window" % name)
key("alt+F4")
wait_for("closed cost-risk window", lambda: window_named(app, "Kostenrisiko") is None)
sys.exit(1 if failed else 0)
