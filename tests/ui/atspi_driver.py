"""What the outside checks of the windows share: X input through xdotool, waiting for what a
screen reader should find, and walking the AT-SPI tree."""
import subprocess
import sys
import time


def key(*keys, delay_ms=None):
    delay = ["--delay", str(delay_ms)] if delay_ms is not None else []
    subprocess.run(["xdotool", "key", "--clearmodifiers", *delay, *keys], check=True)


def type_text(text, delay_ms):
    subprocess.run(["xdotool", "type", "--delay", str(delay_ms), "--", text], check=True)


def wait_for(what, find, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    print("FAIL: no " + what)
    sys.exit(1)


def children(accessible):
    return [child for child in accessible if child is not None]


def descendants(accessible, role=None):
    found = []
    for child in children(accessible):
        if role is None or child.getRole() == role:
            found.append(child)
        found.extend(descendants(child, role))
    return found
