#!/usr/bin/python3
"""Drives the running tarifex by X input (xdotool) and reads back what a screen reader hears
(AT-SPI): no button claims to be the default one, the error box is the plain one for a text that
fits the screen, and German throughout where a text is too long for it. Prints FAIL lines and
exits 1 on any failure."""
import functools
import sys
import time

import pyatspi

import atspi_driver
from atspi_driver import children, descendants

failed = False


def fail(message):
    global failed
    failed = True
    print("FAIL: " + message)


key = atspi_driver.key
type_text = functools.partial(atspi_driver.type_text, delay_ms=2)
wait_for = functools.partial(atspi_driver.wait_for, seconds=10)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def application():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name == "tarifex":
            return app
    return None


def main_window(app):
    for frame in children(app):
        if frame.name.startswith("Kosten nach"):
            return frame
    return None


def dialog(app):
    for window in children(app):
        if window.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) and showing(window):
            return window
    return None


def focused(app):
    for accessible in descendants(app):
        if accessible.getState().contains(pyatspi.STATE_FOCUSED):
            return accessible
    return None


def check_no_default(app):
    button = wait_for("focused button", lambda: focused(app))
    states = button.getState()
    if button.getRole() != pyatspi.ROLE_PUSH_BUTTON:
        fail("the focus is on '%s', not on a button" % button.name)
    elif states.contains(pyatspi.STATE_IS_DEFAULT):
        fail("the focused button '%s' reports is-default" % button.name)
    return button.name


def texts_of(window):
    """Every name and text that the window shows."""
    shown = []
    for accessible in [window] + descendants(window):
        if accessible.name:
            shown.append(accessible.name)
        try:
            text = accessible.queryText()
            shown.append(text.getText(0, text.characterCount))
        except NotImplementedError:
            pass
    return shown


def error_box(app, what):
    """Presses Alt+K and returns the names of the buttons and every text of the error box."""
    key("alt+k")
    box = wait_for("error box for " + what, lambda: dialog(app))
    time.sleep(0.2)
    buttons = [b.name for b in descendants(box, pyatspi.ROLE_PUSH_BUTTON) if showing(b)]
    shown = texts_of(box)
    key("Return")
    wait_for("closed error box", lambda: dialog(app) is None)
    return buttons, shown


app = wait_for("tarifex on the accessibility bus", application)
window = wait_for("main window", lambda: main_window(app))

# Screen readers: the focused law button is no default button, wherever the focus is.
names = [check_no_default(app)]
key("Tab", "Tab", "Tab")  # KostO, Zahl1, Zahl2, BRAGO
names.append(check_no_default(app))
key("Tab")
names.append(check_no_default(app))
if names != ["KostO", "BRAGO", "GKG"]:
    fail("the focus went %s" % names)

# A text that fits the screen: the plain box with one "OK" and the whole text.
key("Tab", "Tab")  # KostO, Zahl1
typed = "1-" + "2" * 70
type_text(typed)
buttons, shown = error_box(app, "a fitting text")
if buttons != ["OK"]:
    fail("the box for a fitting text has the buttons %s" % buttons)
whole = "'%s' ist kein gültiger Gleitkommawert." % typed
if not any(text.replace("\n", " ").replace("\u200e", "") == whole for text in shown):
    fail("the box does not show the whole text: %s" % shown)

# A text too long for the screen: cut, with the whole of it behind a German button.
key("End")
type_text("3" * 300)
buttons, shown = error_box(app, "a text too long for the screen")
if len(buttons) != 2 or "OK" not in buttons:
    fail("the box for a long text has the buttons %s" % buttons)
english = [t for t in shown + buttons if any(w in t for w in ("Show", "Hide", "Details..."))]
if english:
    fail("the box for a long text shows English: %s" % english)
print("the long text's buttons: %s" % buttons)

sys.exit(1 if failed else 0)
