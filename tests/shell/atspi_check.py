#!/usr/bin/python3
"""The running program as a screen reader meets it, from outside the process over AT-SPI.

Starts the program given as the first argument (from its own folder, where its pictures are),
finds the main window's tab list and its five page tabs by role and name, selects a tab
through the accessibility bus, then opens the image quiz the same way and checks that the
question's picture is named without any rock's name.

Run inside a session bus and a display, as its CTest does:
    dbus-run-session -- xvfb-run -a python3 atspi_check.py build/app/tessimora
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

CAPTIONS = [
    "火成岩の分類（１）",
    "火成岩の分類（２）",
    "堆積岩（さいせつ岩）",
    "堆積岩（火山さいせつ岩、生物岩、化学岩）",
    "暗記練習",
]
ROCKS = ["流紋岩", "花こう岩", "安山岩", "閃緑岩", "玄武岩", "はんれい岩",
         "れき岩", "砂岩", "泥岩", "凝灰岩", "石灰岩", "チャート"]
QUESTION_PICTURE = "問題の岩石の写真"


class CheckFailed(Exception):
    pass


def wait_for(what, find, timeout=30.0):
    """Polls `find` until it gives something; the tree changes under us as windows open."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # an object that went away between two calls
            found = None
        if found:
            return found
        time.sleep(0.2)
    raise CheckFailed(f"timed out waiting for {what}")


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tessimora":
            return app
    return None


def descendant(root, role, name=None, showing=False):
    def wanted(acc):
        if acc is None or acc.getRole() != role or (name is not None and acc.name != name):
            return False
        return not showing or acc.getState().contains(pyatspi.STATE_SHOWING)
    return pyatspi.findDescendant(root, wanted)


def press(acc):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, action_name in enumerate(names):
        if action_name.lower() == "press":
            action.doAction(i)
            return
    raise CheckFailed(f"{acc.name!r} offers no press action, only {names}")


def selected(acc):
    return acc.getState().contains(pyatspi.STATE_SELECTED)


def check(condition, message):
    if not condition:
        raise CheckFailed(message)
    print("ok:", message)


def run():
    app = wait_for("the program on the accessibility bus", program)
    tab_list = wait_for("the tab list", lambda: descendant(app, pyatspi.ROLE_PAGE_TAB_LIST))
    tabs = [tab_list.getChildAtIndex(i) for i in range(tab_list.childCount)]
    check([t.getRole() for t in tabs] == [pyatspi.ROLE_PAGE_TAB] * 5, "the tab list holds five page tabs")
    check([t.name for t in tabs] == CAPTIONS, "each page tab is named by its caption")
    check([selected(t) for t in tabs] == [True, False, False, False, False], "the first tab is selected")

    press(tabs[2])
    wait_for("tab 2 selected", lambda: selected(tabs[2]) and not selected(tabs[0]))
    check([selected(t) for t in tabs] == [False, False, True, False, False],
          "a page tab pressed over the bus comes to the front")
    wait_for("tab 2's chart in sight", lambda: descendant(app, pyatspi.ROLE_PUSH_BUTTON, "れき岩", showing=True))

    press(tabs[4])
    launcher = wait_for("the image quiz's launcher",
                        lambda: descendant(app, pyatspi.ROLE_PUSH_BUTTON, "画像クイズ", showing=True))
    press(launcher)
    quiz = wait_for("the image quiz", lambda: next(
        (w for w in app if w is not None and w.name == "画像クイズ"), None))
    start = wait_for("the Start button", lambda: descendant(quiz, pyatspi.ROLE_PUSH_BUTTON, "スタート", showing=True))
    press(start)
    picture = wait_for("the question's picture in sight",
                       lambda: descendant(quiz, pyatspi.ROLE_IMAGE, showing=True))
    check(picture.name == QUESTION_PICTURE, f"the question's picture is named {picture.name!r}")
    check(not any(rock in picture.name for rock in ROCKS), "the picture's name names no rock")
    extents = picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(extents.width > 100 and extents.height > 100, "the picture has its rectangle on the screen")

    press(wait_for("Back", lambda: descendant(quiz, pyatspi.ROLE_PUSH_BUTTON, "戻る", showing=True)))
    wait_for("the quiz closed", lambda: not any(w is not None and w.name == "画像クイズ" for w in app))


def main():
    executable = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=runtime)  # a lock of its own, whatever else runs here
        env.pop("QT_ACCESSIBILITY", None)
        child = subprocess.Popen([executable], cwd=os.path.dirname(executable), env=env)
        try:
            run()
        except CheckFailed as failure:
            print("FAIL:", failure)
            return 1
        finally:
            child.send_signal(signal.SIGTERM)
            try:
                child.wait(10)
            except subprocess.TimeoutExpired:
                child.kill()
    return 0


if __name__ == "__main__":
    sys.exit(main())
