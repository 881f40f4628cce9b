#!/usr/bin/python3
# Reads the app as a screen reader does: the real app in a real window, on a session bus
# with the accessibility bus, its tree walked from outside over AT-SPI (pyatspi).
#   read-tree-over-at-spi.py --app build/velimar-app \
#       --server build/vexa-content-server --source . --work DIR [--dump DIR]
# It runs itself again on a display server and a session bus of its own: Qt finds the
# accessibility bus through the display's root window, so on a shared display the app
# could join another session's bus (another test's window) and never show up on this one.
# Checks: the home screen's buttons; "Menu"'s press action opens the side menu, whose rows
# are exposed; each settings switch has a checked state that follows a press.
# --dump writes what a screen reader reads on the main screens, one file each.
import argparse
import json
import os
import shutil
import socket
import subprocess
import sys
import time

os.environ.setdefault("NO_AT_BRIDGE", "0")
OWN_SESSION = "VQ_AT_SPI_OWN_SESSION"
if os.environ.get(OWN_SESSION):
    import pyatspi  # noqa: E402

SHIPPED = "127.0.0.1:8470"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# Generous: a loaded machine (the whole test suite at once) starts the app slowly.
def wait_for(what, fn, timeout=45.0):
    end = time.time() + timeout
    while time.time() < end:
        got = fn()
        if got:
            return got
        time.sleep(0.2)
    raise AssertionError("timed out waiting for " + what)


def children(acc):
    try:
        return [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:
        return []


def walk(acc, depth=0, out=None):
    out = [] if out is None else out
    for c in children(acc):
        if c is None:
            continue
        try:
            out.append((depth, c))
        except Exception:
            continue
        walk(c, depth + 1, out)
    return out


def states(acc):
    s = acc.getState()
    names = []
    for st, word in ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_SELECTED, "selected"),
                     (pyatspi.STATE_FOCUSED, "focused")):
        if s.contains(st):
            names.append(word)
    if not s.contains(pyatspi.STATE_SENSITIVE):
        names.append("unavailable")
    return names


def line(depth, acc):
    text = "  " * depth + acc.getRoleName() + ' "' + (acc.name or "") + '"'
    if acc.description:
        text += " (" + acc.description + ")"
    st = states(acc)
    if st:
        text += " [" + " ".join(st) + "]"
    return text


def find(app, role, name):
    for _, acc in walk(app):
        try:
            if acc.getRoleName() == role and acc.name == name:
                return acc
        except Exception:
            pass
    return None


def settle(acc):
    # Until it stops moving (the menu slides in), as a person waits before going on.
    def still():
        first = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        time.sleep(0.3)
        now = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (first.x, first.y) == (now.x, now.y)
    wait_for('"%s" to come to rest' % acc.name, still)


def available(acc):
    return acc.getState().contains(pyatspi.STATE_SENSITIVE)


def press(acc):
    # While a transition runs the screen takes no touches, and says so.
    wait_for('"%s" to take presses' % acc.name, lambda: available(acc))
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, n in enumerate(names):
        if n.lower() in ("press", "toggle", "click"):
            action.doAction(i)
            return
    raise AssertionError("no press action on %s (%s)" % (acc.name, names))


def app_named(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for a in children(desktop):
        if a is not None and a.name == name:
            return a
    return None


def dump(app, path):
    with open(path, "w", encoding="utf-8") as f:
        for depth, acc in walk(app):
            try:
                f.write(line(depth, acc) + "\n")
            except Exception:
                pass


def open_section(app, row):
    press(wait_for('"Menu"', lambda: find(app, "push button", "Menu")))
    item = wait_for('menu item "%s"' % row, lambda: find(app, "menu item", row))
    settle(item)
    press(item)
    wait_for("the menu to close", lambda: find(app, "popup menu", "") is None)


def close_advert(app):
    ad = find(app, "push button", "Fechar")
    if ad:
        press(ad)
        wait_for("the advert to close", lambda: find(app, "push button", "Fechar") is None)


def read_screens(app, folder):
    # What a screen reader reads on the main screens, for people to judge.
    for row, name in (("Notícias", "news"), ("Agenda", "agenda"), ("Discografia", "discography"),
                      ("Previews", "previews")):
        open_section(app, row)
        time.sleep(3)  # the content arriving, not a check
        close_advert(app)
        dump(app, os.path.join(folder, name + ".txt"))
    card = wait_for("a preview card", lambda: next(
        (acc for _, acc in walk(app) if acc.getRoleName() == "list item"), None))
    press(card)
    wait_for('the player\'s "Reproduzir"', lambda: find(app, "push button", "Reproduzir"))
    time.sleep(1)
    close_advert(app)
    dump(app, os.path.join(folder, "player.txt"))


def in_own_session():
    # -displayfd: the server picks a free display itself, no race with other servers.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        print("at-spi: no display server")
        return 1
    env = dict(os.environ, DISPLAY=":" + number, **{OWN_SESSION: "1"})
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("AT_SPI_BUS_ADDRESS", None)
    try:
        return subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env)
    finally:
        xvfb.terminate()
        xvfb.wait(10)


def main():
    if not os.environ.get(OWN_SESSION):
        return in_own_session()
    p = argparse.ArgumentParser()
    p.add_argument("--app", required=True)
    p.add_argument("--server", required=True)
    p.add_argument("--source", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--dump")
    a = p.parse_args()

    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    port = free_port()
    server = subprocess.Popen([a.server, "--port", str(port), "--quiet"],
                              stdout=subprocess.DEVNULL)
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("VELIMAR_") and not k.startswith("XDG_")}
    for d in ("DATA", "CACHE", "CONFIG", "RUNTIME"):
        path = os.path.join(a.work, d)
        os.makedirs(path, mode=0o700)
        env["XDG_" + d + ("_DIR" if d == "RUNTIME" else "_HOME")] = path
    with open(os.path.join(a.source, "config", "settings.json"), encoding="utf-8") as f:
        for key, value in json.load(f).items():
            if isinstance(value, str) and SHIPPED in value:
                env["VELIMAR_" + key.upper()] = value.replace(SHIPPED, "127.0.0.1:%d" % port)
    # The bridge speaks only while something listens; this session has no screen reader
    # that would say so, so the app is told to speak anyway.
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    app_log = open(os.path.join(a.work, "app.log"), "w")  # for a failure's reader
    wrapper = os.environ.get("AT_SPI_APP_WRAPPER", "").split()  # e.g. a debugger, by hand
    app_proc = subprocess.Popen(wrapper + [a.app, "--device", "iphone", "--debug"], env=env,
                                stdout=app_log, stderr=subprocess.STDOUT)
    try:
        app = wait_for("the app on the accessibility bus", lambda: app_named("velimar-app"), 90)
        home_buttons = ["COMPRAR ÁLBUM", "MÚSICAS", "Menu"]
        for name in home_buttons:
            wait_for('button "%s"' % name, lambda n=name: find(app, "push button", n), 60)
        if a.dump:
            os.makedirs(a.dump, exist_ok=True)
            dump(app, os.path.join(a.dump, "home.txt"))

        press(find(app, "push button", "Menu"))
        agenda = wait_for("the menu's rows", lambda: find(app, "menu item", "Agenda"))
        for row in ("Notícias", "Discografia", "Configurações"):
            assert find(app, "menu item", row), "no menu item " + row
        menu = wait_for("the menu", lambda: find(app, "popup menu", ""))
        assert menu is not None
        settle(agenda)
        if a.dump:
            dump(app, os.path.join(a.dump, "menu.txt"))

        press(find(app, "menu item", "Configurações"))
        wait_for("the menu to close", lambda: find(app, "popup menu", "") is None)
        boxes = wait_for("the settings switches",
                         lambda: [acc for _, acc in walk(app) if acc.getRoleName() == "check box"])
        if a.dump:
            dump(app, os.path.join(a.dump, "settings.txt"))
        for box in boxes:
            before = box.getState().contains(pyatspi.STATE_CHECKED)
            press(box)
            wait_for('"%s" to turn %s' % (box.name, "off" if before else "on"),
                     lambda b=box: b.getState().contains(pyatspi.STATE_CHECKED) != before)
            assert box.name, "a switch without a name"
        del agenda
        if a.dump:
            read_screens(app, a.dump)
        print("at-spi: 1 passed, 0 failed")
        return 0
    except AssertionError as e:
        # What the screen reader read when it went wrong.
        app = app_named("velimar-app")
        print("at-spi: the app %s" % ("runs" if app_proc.poll() is None
                                      else "ended with %s" % app_proc.returncode))
        print("at-spi: applications on the bus: %s" % [
            c.name for c in children(pyatspi.Registry.getDesktop(0)) if c is not None])
        if app:
            for depth, acc in walk(app):
                try:
                    print(line(depth, acc))
                except Exception:
                    pass
        if shutil.which("import"):
            subprocess.call(["import", "-window", "root", os.path.join(a.work, "failed.png")])
        print("at-spi: " + str(e))
        print("at-spi: 0 passed, 1 failed")
        return 1
    finally:
        app_proc.terminate()
        try:
            app_proc.wait(10)
        except subprocess.TimeoutExpired:
            app_proc.kill()
        server.terminate()
        server.wait(10)


if __name__ == "__main__":
    sys.exit(main())
