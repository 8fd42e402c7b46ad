#!/usr/bin/python3
"""What a screen reader reads of the app, through the real accessibility bus (AT-SPI).

Run inside a D-Bus session of its own (ctest runs it under dbus-run-session): it starts the
accessibility bus, an X server, the demo gateway on loopback and the app, then goes from
screen to screen through the accessibility actions, as a screen reader user does, and checks
the names, roles and headings of the tree on the home, ads list, details and search screens,
and that only the screen on top is in it.

    screenreader.py VELORA_MOBILE VELORA_GATEWAY
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

APP, GATEWAY = sys.argv[1], sys.argv[2]
TIMEOUT = 20
# Longer than a screen change takes.
SETTLE = 1.5

# "Dacia Duster, 2021, 109 000 DH, Agadir, 24 500 km": the digits may be grouped by any blank.
AD_NAME = re.compile(r"^.+, \d{4}, [\d\s\u202f]+ DH, [^,]+, [\d\s\u202f]+ km$")
# The icon typeface's glyphs sit in the private use area.
PRIVATE_USE = re.compile("[\ue000-\uf8ff]")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


class Node:
    """One accessible object as read once from the bus."""

    def __init__(self, accessible, depth):
        self.accessible = accessible
        self.depth = depth
        self.role = accessible.getRoleName()
        self.name = accessible.name or ""
        self.showing = accessible.getState().contains(pyatspi.STATE_SHOWING)

    def __repr__(self):
        return f"{'  ' * self.depth}{self.role} {self.name!r}{'' if self.showing else ' (hidden)'}"


def tree(root):
    nodes = []

    def walk(accessible, depth):
        nodes.append(Node(accessible, depth))
        for i in range(accessible.childCount):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1)

    walk(root, 0)
    return nodes


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "velora-mobile":
            return app
    return None


def wait_for(what, test):
    """The tree once `test` holds for it and the screens have stopped sliding (a press during
    a screen change is ignored, as a tap is), within TIMEOUT seconds."""
    deadline = time.monotonic() + TIMEOUT
    nodes = []
    while time.monotonic() < deadline:
        app = find_app()
        if app is not None:
            try:
                # Read the app afresh, not from what the bus library kept of it.
                app.clear_cache()
                nodes = tree(app)
                if test(nodes):
                    time.sleep(SETTLE)
                    app.clear_cache()
                    return tree(app)
            except Exception:  # an object went away while it was read: read again
                pass
        time.sleep(0.3)
    failures.append(f"timed out waiting for {what}; the tree was:\n" +
                    "\n".join(map(repr, nodes)))
    raise SystemExit(report())


def named(nodes, role, name):
    return [n for n in nodes if n.role == role and n.name == name]


def press(nodes, role, name):
    found = named(nodes, role, name)
    if not check(found, f"no {role} {name!r} to press"):
        raise SystemExit(report())
    action = found[0].accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{role} {name!r} cannot be pressed: {names}")
    action.doAction(names.index("Press") if "Press" in names else 0)


def check_common(screen, nodes):
    """What holds on every screen: no glyph, no unnamed unknown thing, distinct buttons."""
    for n in nodes:
        check(not PRIVATE_USE.search(n.name), f"{screen}: a glyph is read: {n!r}")
        check(not (n.role == "unknown" and not n.name), f"{screen}: an unnamed unknown object")
    buttons = [n.name for n in nodes if n.role == "push button" and n.showing]
    for name in set(buttons):
        check(buttons.count(name) == 1, f"{screen}: {buttons.count(name)} buttons named {name!r}")
    for n in nodes:
        if n.role in ("push button", "list item", "combo box", "check box", "slider",
                      "radio button", "heading"):
            check(n.name.strip(), f"{screen}: an unnamed {n.role}")


def report():
    if not failures:
        print("PASS: the home, list, details and search screens read as they should")
        return 0
    for failure in failures:
        print("FAIL:", failure)
    return 1


def main():
    processes = []
    data = tempfile.mkdtemp()
    try:
        processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher",
                                           "--launch-immediately"]))
        read_end, write_end = os.pipe()
        processes.append(subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                           "720x1280x24", "-nolisten", "tcp"],
                                          pass_fds=[write_end]))
        os.close(write_end)
        display = ":" + os.read(read_end, 16).decode().strip()
        gateway = subprocess.Popen([GATEWAY, "--port", "0"], stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True)
        processes.append(gateway)
        url = None
        for line in gateway.stdout:
            match = re.match(r"velora-gateway listening on (http://127\.0\.0\.1:\d+)$",
                             line.strip())
            if match:
                url = match.group(1)
                break
        if not check(url, "the demo gateway did not start"):
            return report()
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        processes.append(subprocess.Popen([APP, "--gateway", url, "--data-dir", data], env=env))

        # Home: the good deals' heading, a card that says the whole ad, the menu.
        home = wait_for("the home screen's good deal", lambda nodes: any(
            n.role == "push button" and AD_NAME.match(n.name) for n in nodes))
        check(named(home, "heading", "Bonnes affaires du moment"), "home: no heading")
        check(named(home, "push button", "NOUVELLES ANNONCES"), "home: no menu")
        check_common("home", home)

        # The new ads: each row one name that tells it from any other.
        press(home, "push button", "NOUVELLES ANNONCES")
        rows = lambda nodes: [n for n in nodes if n.role == "list item" and AD_NAME.match(n.name)]
        listed = wait_for("the new ads", lambda nodes: len(rows(nodes)) >= 3)
        check(named(listed, "heading", "LES NOUVELLES ANNONCES"), "list: no heading")
        names = [n.name for n in rows(listed)]
        check(len(set(names)) == len(names), f"list: rows named alike: {names}")
        check(not named(listed, "push button", "NOUVELLES ANNONCES"),
              "list: the home screen under it is still read")
        check(not [n for n in listed if n.role == "list item" and not AD_NAME.match(n.name)
                   and n.name != "Chargement en cours..."],
              "list: a row that does not say its ad")
        check_common("list", listed)

        # The details of the first ad: its title a heading, its pictures counted.
        first = rows(listed)[0].name
        title = first.split(", ")[0]
        press(listed, "list item", first)
        details = wait_for("the ad's details", lambda nodes: any(
            n.role == "push button" and n.name == "Contacter l'annonceur" for n in nodes) or
            any(n.name.startswith("Photo 1 sur") for n in nodes))
        details = wait_for("the ad's gallery", lambda nodes: any(
            n.name.startswith("Photo 1 sur") for n in nodes))
        check(named(details, "heading", title), f"details: no heading {title!r}")
        photos = [n.name for n in details if re.match(r"Photo \d+ sur ", n.name)]
        count = len(photos)
        check(photos == [f"Photo {i} sur {count}, {title}" for i in range(1, count + 1)],
              f"details: the pictures read {photos}")
        check(not [n for n in details if n.role == "list item"],
              "details: the list under it is still read")
        check_common("details", details)

        # The search form: its choice lists, check box and price thumbs keep their names;
        # its search button is not the footer's.
        press(details, "push button", "Rechercher")
        search = wait_for("the search form", lambda nodes: any(
            n.role == "combo box" for n in nodes) and any(n.role == "slider" for n in nodes))
        check(len([n for n in search if n.role == "combo box"]) >= 5, "search: choice lists")
        check([n for n in search if n.role == "check box" and n.name], "search: no check box")
        sliders = [n for n in search if n.role == "slider"]
        check(len(sliders) == 2 and len({n.name for n in sliders}) == 2,
              f"search: the thumbs read {[n.name for n in sliders]}")
        submit = [n for n in search if n.role == "push button" and n.name.lower().startswith(
            "rechercher") and n.name != "Rechercher"]
        check(submit, "search: the form's search button is named as the footer's")
        check(not [n for n in search if re.match(r"Photo \d+ sur ", n.name)],
              "search: the details under it are still read")
        check_common("search", search)
        if os.environ.get("VELORA_SCREENREADER_DUMP"):
            print("\n".join(map(repr, search)))
        return report()
    finally:
        # The app first, then what it runs on.
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
