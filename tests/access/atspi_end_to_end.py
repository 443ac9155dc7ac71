#!/usr/bin/python3
"""The demo as a screen reader sees it: a private session bus and accessibility bus, the demo
on a virtual X server, and the screen reader's own client library (pyatspi) reading the tree
and hearing the events while keys are pressed.

Run inside dbus-run-session: atspi_end_to_end.py [--tree] DEMO. Exit 0 when everything was
seen, 1 with a line saying what was not, 77 when a tool is missing (never under CI, where that
fails). With --tree it only prints the tree as the client library reads it, one object a line.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def timeout_scale():
    """How many times longer each deadline is: PC_TEST_TIMEOUT_SCALE (the sanitizer build's
    programs run several times slower), at least 1. Every wait ends once what it waits for
    happened; the scale only moves its deadline."""
    try:
        scale = float(os.environ.get("PC_TEST_TIMEOUT_SCALE", "1"))
    except ValueError:
        return 1.0
    return scale if 1.0 <= scale <= 100.0 else 1.0


SCALE = timeout_scale()


def missing_tools():
    missing = [t for t in ("Xvfb", "xdotool", "dbus-send") if shutil.which(t) is None]
    if not os.path.exists(LAUNCHER):
        missing.append(LAUNCHER)
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        missing.append("python3-pyatspi")
    return missing


class Session:
    """Xvfb, the accessibility bus and the demo, all stopped at the end."""

    def __init__(self):
        self.children = []

    def start(self, argv, **kw):
        child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, **kw)
        self.children.append(child)
        return child

    def stop(self):
        for child in reversed(self.children):
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(5 * SCALE)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()

    def xvfb(self):
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-noreset", "-nolisten", "tcp", "-screen", "0", "800x600x24"],
                   pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        return ":" + number


def wait_for(what, seconds, pump):
    """What `what` found, polled until `seconds` (scaled) have passed; None when it found nothing."""
    end = time.time() + seconds * SCALE
    while time.time() < end:
        pump()
        found = what()
        if found:
            return found
        time.sleep(0.05)
    return None


def main():
    tree_only = sys.argv[1:2] == ["--tree"]
    demo = sys.argv[-1]
    missing = missing_tools()
    if missing:
        print("missing: " + ", ".join(missing))
        return 1 if os.environ.get("CI") else SKIP
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("run me inside dbus-run-session")
        return 1

    # The accessibility bus's socket lives in the runtime folder (the cache folder when there is
    # none), under one fixed name: runs side by side would take each other's bus.
    runtime = tempfile.mkdtemp(prefix="atspi-runtime-")
    os.environ["XDG_RUNTIME_DIR"] = runtime
    session = Session()
    try:
        return run(session, demo, tree_only)
    finally:
        session.stop()
        shutil.rmtree(runtime, ignore_errors=True)


def print_tree(accessible, depth=0):
    import pyatspi
    states = sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates())
    line = "  " * depth + accessible.getRoleName() + " " + repr(accessible.name)
    if accessible.description:
        line += " (" + accessible.description + ")"
    print(line + " [" + ", ".join(states) + "]")
    for child in accessible:
        if child is not None:
            print_tree(child, depth + 1)


def run(session, demo, tree_only=False):
    display = session.xvfb()
    env = dict(os.environ, DISPLAY=display)
    env.pop("AT_SPI_BUS_ADDRESS", None)
    env.pop("PLATFORM_DISPLAY", None)
    session.start([LAUNCHER, "--launch-immediately"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # The launcher owns org.a11y.Bus once it runs. Nothing is sent to that name before: the
    # session bus would start a second launcher for it, without this display or runtime folder.
    def launched():
        command = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                   "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"]
        out = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        return out.returncode == 0 and "boolean true" in out.stdout

    if not wait_for(launched, 10, lambda: None):
        print("the accessibility bus did not start")
        return 1

    # Switching accessibility on is what a screen reader does when it starts.
    def switch(on):
        command = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                   "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                   "variant:boolean:" + ("true" if on else "false")]
        return subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    # The tree is read with accessibility on from the start; the whole test switches it on
    # only once the demo runs, as when a screen reader is started after the program.
    end = time.time() + 10 * SCALE
    while not switch(tree_only):
        if time.time() > end:
            print("the accessibility bus did not start")
            return 1
        time.sleep(0.1)

    os.environ["DISPLAY"] = display
    import pyatspi
    from gi.repository import GLib

    context = GLib.MainContext.default()

    def pump():
        while context.pending():
            context.iteration(False)

    events = []

    def heard(event):
        try:
            events.append((event.type, event.source.name, event.source.getRoleName(), event.detail1, event.any_data))
        except Exception as e:  # the source may be gone already
            events.append((event.type, None, None, event.detail1, str(e)))

    pyatspi.Registry.registerEventListener(
        heard, "object:state-changed:focused", "object:state-changed:expanded", "object:state-changed:collapsed",
        "object:property-change:accessible-description", "object:text-changed", "focus:")

    demo_errors = open(os.path.join(os.environ["XDG_RUNTIME_DIR"], "demo.err"), "w+")
    demo_process = session.start([demo], env=env, stderr=demo_errors)
    if not tree_only:
        # The demo's window is up (so that it has asked the bus already) before the switch.
        wait_for(lambda: subprocess.run(["xdotool", "search", "--name", "Demo Property Control"], env=env,
                                        stdout=subprocess.DEVNULL).returncode == 0, 20, lambda: None)
        switch(True)

    def find_app():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == os.path.basename(demo) and app.childCount > 0:
                return app
        return None

    app = wait_for(find_app, 20, pump)
    failures = []

    def check(condition, text):
        if not condition:
            failures.append(text)
        return condition

    if not check(app is not None, "the demo never appeared on the accessibility bus"):
        return report(failures, events, demo_errors)
    if tree_only:
        print_tree(app)
        return 0

    def states(a):
        return {pyatspi.stateToString(s) for s in a.getState().getStates()}

    def find(root, role, name=None):
        return pyatspi.findDescendant(
            root, lambda a: a is not None and a.getRole() == role and (name is None or a.name == name))

    dialog = find(app, pyatspi.ROLE_DIALOG, "Demo Property Control Application")
    if not check(dialog is not None, "no dialog named 'Demo Property Control Application'"):
        return report(failures, events, demo_errors)
    check("active" in states(dialog), "the dialog is not active")

    radios = {r.name: "checked" in states(r) for r in pyatspi.findAllDescendants(
        dialog, lambda a: a.getRole() == pyatspi.ROLE_RADIO_BUTTON)}
    check(radios == {"Adaptable": False, "Static": True}, "radio buttons: %r" % radios)
    static = find(dialog, pyatspi.ROLE_RADIO_BUTTON, "Static")
    group = [sorted(t.name for t in (rel.getTarget(i) for i in range(rel.getNTargets())))
             for rel in (static.getRelationSet() if static else []) if rel.getRelationType() == pyatspi.RELATION_MEMBER_OF]
    check(group == [["Adaptable", "Static"]], "the radio buttons' group: %r" % group)
    check(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Exit") is not None, "no Exit button")
    check(find(dialog, pyatspi.ROLE_PANEL, "Data manager type") is not None, "no 'Data manager type' group")

    box = find(dialog, pyatspi.ROLE_TREE)
    if not check(box is not None, "no property box (a tree)"):
        return report(failures, events, demo_errors)
    rows = [(r.name, r.description, "expanded" in states(r) if "expandable" in states(r) else None) for r in box]
    check(rows == [("General", "", True), ("Name", "XXyy", None), ("Description", "Only sample", None),
                   ("Data binding", "No", None), ("Data", "", True), ("Db data node", "TABLE.COLUMN", None),
                   ("History", "No", None)], "rows: %r" % rows)
    check("focused" in states(box), "the box does not have the focus at start")
    extents = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(extents.width > 0 and extents.height > 0, "the box has no extents: %r" % (extents,))

    # Keys, as a person presses them, to the demo's window.
    def xdotool(*args):
        # Each step is judged by the events that it brought.
        del events[:]
        subprocess.run(["xdotool", *args], env=env, check=True)

    # With no window manager the keyboard follows the pointer: into the demo's window, and a
    # moment for the window to hear that it has the keyboard.
    xdotool("mousemove", str(extents.x + 5), str(extents.y + 5))
    wait_for(lambda: False, 1, pump)
    del events[:]

    def heard_event(kind, name=None, role=None, detail1=None, data=None):
        def match():
            return any(e[0].startswith(kind) and (name is None or e[1] == name) and (role is None or e[2] == role)
                       and (detail1 is None or e[3] == detail1) and (data is None or e[4] == data) for e in events)
        return wait_for(match, 10, pump)

    # Nothing is selected at start: Down selects the first row, and again the second.
    xdotool("key", "Down")
    check(heard_event("object:state-changed:focused", "General", "tree item", 1), "Down: no focus on 'General'")
    xdotool("key", "Down")
    check(heard_event("object:state-changed:focused", "Name", "tree item", 1), "Down: no focus on 'Name'")
    xdotool("key", "Tab")
    check(heard_event("object:state-changed:focused", "Name", "text", 1), "Tab: no focus on the row's edit")
    edit = find(box, pyatspi.ROLE_TEXT)
    check(edit is not None and edit.parent.name == "Name", "the edit is not the row's child")
    xdotool("type", "Zed")
    check(heard_event("object:text-changed:insert", "Name", "text", data="d"), "typing: no text inserted")
    check(edit is None or edit.queryText().getText(0, -1) == "Zed", "the edit's text is not what was typed")
    xdotool("key", "Return")
    check(heard_event("object:property-change:accessible-description", "Name", data="Zed"),
          "Return: the row's new value was not told")
    # Return gave the focus back to the row; Up goes to the category, keypad minus collapses it.
    check(heard_event("object:state-changed:focused", "Name", "tree item", 1), "Return: the focus is not back on the row")
    xdotool("key", "Up", "KP_Subtract")
    check(heard_event("object:state-changed:collapsed", "General", detail1=1), "keypad minus: 'General' not collapsed")
    check(heard_event("object:state-changed:expanded", "General", detail1=0), "keypad minus: 'General' still expanded")

    rows = [r.name for r in box] if demo_process.poll() is None else None
    check(rows == ["General", "Data", "Db data node", "History"], "rows after the collapse: %r" % rows)

    # A choice item's row holds the combo box, whose children are its edit and its list.
    xdotool("key", "End")
    check(heard_event("object:state-changed:focused", "History", "tree item", 1), "End: no focus on 'History'")
    history = [r for r in box if r.name == "History"]
    combo = find(history[0], pyatspi.ROLE_COMBO_BOX) if history else None
    if check(combo is not None, "the 'History' row holds no combo box"):
        check(combo.name == "History" and combo.description == "No", "combo box: %r %r" % (combo.name, combo.description))
        check([c.getRoleName() for c in combo] == ["text", "list"], "combo box parts: %r" % [c.getRoleName() for c in combo])
        check("collapsed" in states(combo), "the closed combo box is not collapsed")
    xdotool("key", "Tab", "F4")
    check(heard_event("object:state-changed:expanded", role="combo box", detail1=1), "F4: the combo box did not expand")
    check(heard_event("object:state-changed:focused", "No", "list item", 1), "F4: no focus on the choice 'No'")
    xdotool("key", "Down")
    check(heard_event("object:state-changed:focused", "Yes", "list item", 1), "Down: no focus on the choice 'Yes'")
    xdotool("key", "Return")
    check(heard_event("object:state-changed:collapsed", role="combo box", detail1=1), "Return: the combo box did not close")
    check(heard_event("object:property-change:accessible-description", "History", "tree item", data="Yes"),
          "Return: the row's new choice was not told")

    check(demo_process.poll() is None, "the demo ended")

    # The system menu: a window of the application's, a menu with its items and accelerators.
    xdotool("key", "Escape", "alt+space")

    def open_menu():
        return find(app, pyatspi.ROLE_MENU)
    menu = wait_for(open_menu, 10, pump)
    if check(menu is not None, "alt+space: no menu"):
        items = {i.name: i for i in menu if i is not None and i.getRole() == pyatspi.ROLE_MENU_ITEM}
        check("Move" in items and "Close" in items, "the menu's items: %r" % sorted(items))
        close = items.get("Close")
        binding = close.queryAction().getKeyBinding(0) if close is not None else None
        check(binding is not None and binding.endswith("<Alt>F4"), "the Close item's accelerator: %r" % binding)
        # Choosing it as a screen reader does closes the dialog, and with it the demo.
        if close is not None:
            close.queryAction().doAction(0)
            check(wait_for(lambda: demo_process.poll() is not None, 10, pump), "Close: the demo did not end")
    return report(failures, events, demo_errors)


def report(failures, events, demo_errors):
    if failures:
        demo_errors.seek(0)
        print(demo_errors.read())
    for f in failures:
        print("FAILED: " + f)
    if failures:
        print("events heard:")
        for e in events:
            print("  %r" % (e,))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
