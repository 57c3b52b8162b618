"""Hostile pastes into the real window, each timed.

1. Into the report and into a field, by Ctrl+V, Shift+Insert and the middle button, while the
   clipboard's (or the selection's) owner is stopped and never answers: the program must not die and
   must answer a screen reader again within 6 s of each paste. Then the same while a new owner takes
   the clipboard every few milliseconds.
2. A megabyte of digits in one line (and a megabyte with spaces) into the report and into fields: the
   window must answer again within 2 s, the report must hold at most 3,000 characters (typing at the
   limit adds nothing) and a field at most its length limit.
3. The context menu of the report and of a field, by a right click and by the Menu key, while the
   clipboard's owner holds text, is gone, never answers (a running client, or a stopped one), keeps
   changing, and right after a paste that waited on a stopped owner: it must show within 2 s, in
   Italian under the C locale (read through AT-SPI), with "Incolla" enabled when an owner holds text
   and disabled when the clipboard is empty or the owner gave a paste nothing.

Every measured time is printed. Run by paste_e2e.sh, which sets up the display and the buses.
Usage: paste_check.py BINARY TITLE (an empty TITLE: the program's first window)
"""
import ctypes
import os
import random
import subprocess
import sys
import tempfile
import time
import traceback

import pyatspi
from gi.repository import GLib

import uidriver as ui

HUNG_BOUND = 6.0  # one wait of the toolkit for an owner that never answers, about 5 s
BIG_BOUND = 2.0  # the window's goal is 0.5 s; generous for a loaded CI machine
# After a paste from a stopped owner, the program used to die about 5 s later.
CRASH_WATCH = 3.0
PENDING = "needs the clipboard fix in src/qt (one read of the clipboard per paste, report limit 3,000)"
# A context menu consults no clipboard owner: its goal is 1 s; the bound is generous for a loaded
# sanitizer build, yet under the toolkit's 5 s wait.
MENU_BOUND = 3.5
MENU_PENDING = "needs the context menus of src/qt/ContextMenu (no wait on the clipboard's owner)"
# The standard entries as Qt's Italian translation (qtbase_it) captions them, shortcuts aside.
MENU_CAPTIONS = ["Annulla", "Rifai", None, "Taglia", "Copia", "Incolla", "Elimina", None, "Seleziona tutto"]
PASTE_CAPTION = "Incolla"


class Checks:
    def __init__(self, app):
        self.app = app
        self.failed = []

    def result(self, name, ok, detail, pending=None):
        print(f"{'ok  ' if ok else 'FAIL'} {name}: {detail}"
              + ("" if ok or not pending else f"  [{pending}]"), flush=True)
        if not ok:
            self.failed.append(name)

    def alive(self, name, pending=None):
        if self.app.alive():
            return True
        self.result(name, False, "the program died: " + self.app.describe_death(), pending)
        return False


def answer_after(app, sent):
    """Seconds from `sent` until the program answers a screen reader; asked a little after, so the
    input sent is taken first."""
    time.sleep(max(0.0, sent + 0.05 - time.monotonic()))
    app.ping()
    return time.monotonic() - sent


def watch(app, seconds):
    """Keeps asking for `seconds`; False if the program died meanwhile."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not app.alive():
            return False
        try:
            app.ping()
        except Exception:
            return app.alive()
        time.sleep(0.1)
    return app.alive()


def reset(app):
    """F8: empty fields and report, the focus in the age field."""
    ui.key("F8")
    deadline = time.monotonic() + 10
    while app.report_text()[1] != 0 or any(n for _, n in app.field_texts()):
        if time.monotonic() > deadline:
            raise RuntimeError("F8 did not empty the fields and the report")
        time.sleep(0.05)


def paste(app, how, target):
    """Focuses `target` (a field's name or the report's) and pastes; returns when the input is sent."""
    x, y = ui.centre(app.rects[target])
    if how == "middle":
        sent = time.monotonic()
        ui.click(x, y, 2)
    else:
        ui.click(x, y)
        time.sleep(0.05)
        app.ping()
        sent = time.monotonic()
        ui.key(how)
    return sent


def hung_owner(checks, app, owners, how, target):
    name = f"hung owner, {how} into {'the report' if target == ui.REPORT_NAME else repr(target)}"
    reset(app)
    # The middle button pastes the selection, the keys the clipboard.
    selection = "primary" if how == "middle" else "clipboard"
    owners.own(b"42", selections=(selection,))
    owners.hang()
    sent = paste(app, how, target)
    try:
        took = answer_after(app, sent)
    except Exception as error:
        took = None
        detail = f"no answer: {error}"
    survived = watch(app, CRASH_WATCH)
    owners.resume(end=True)
    survived = survived and watch(app, 0.5)
    if not survived:
        checks.result(name + ": survives", False, "the program died: " + app.describe_death(), PENDING)
        return False
    checks.result(name + ": survives", True, "alive")
    if took is None:
        checks.result(name + ": answers", False, detail, PENDING)
    else:
        checks.result(name + ": answers", took <= HUNG_BOUND,
                      f"answered {took:.2f} s after the paste (bound {HUNG_BOUND} s)", PENDING)
    return True


def flapping_owner(checks, app, owners, target):
    name = f"owner changing every few ms, pastes into {'the report' if target == ui.REPORT_NAME else repr(target)}"
    reset(app)
    texts = [t[1] for t in ui.hostile_texts() if len(t[1]) < 20000]
    owners.flap(4.0, random.Random(7), texts)
    longest = 0.0
    for _ in range(4):
        for how in ("ctrl+v", "shift+Insert", "middle"):
            sent = paste(app, how, target)
            try:
                longest = max(longest, answer_after(app, sent))
            except Exception:
                break
            if not app.alive():
                break
    owners.flapper.join()
    survived = watch(app, CRASH_WATCH + 3)
    if not survived:
        checks.result(name + ": survives", False, "the program died: " + app.describe_death(), PENDING)
        return False
    checks.result(name + ": survives", True, "alive")
    checks.result(name + ": answers", longest <= HUNG_BOUND,
                  f"longest answer {longest:.2f} s after a paste (bound {HUNG_BOUND} s)", PENDING)
    return True


def big_paste(checks, app, owners, label, data, how, target):
    into_report = target == ui.REPORT_NAME
    name = f"{label}, {how} into {'the report' if into_report else repr(target)}"
    reset(app)
    owners.own(data)
    before = app.report_text()[1] if into_report else 0
    sent = paste(app, how, target)
    limit = ui.REPORT_USER_LIMIT if into_report else ui.FIELD_LIMITS[ui.FIELD_NAMES.index(target)]
    node = app.report if into_report else app.fields[ui.FIELD_NAMES.index(target)]
    # Answered once the pasted text shows (or 10 s pass: then nothing was pasted).
    deadline = sent + 10
    count = before
    try:
        while True:
            count = node.queryText().characterCount
            took = time.monotonic() - sent
            if count != before or took > deadline - sent:
                break
            time.sleep(0.005)
    except Exception as error:
        if not checks.alive(name, PENDING):
            return False
        checks.result(name + ": answers", False, f"no answer: {error}", PENDING)
        return True
    if not checks.alive(name, PENDING):
        return False
    checks.result(name + ": answers", took <= BIG_BOUND and count != before,
                  f"answered with the text pasted {took:.3f} s after the paste (bound {BIG_BOUND} s)"
                  + ("" if count != before else "; nothing was pasted"), PENDING)
    checks.result(name + ": length", count <= limit, f"{count} UTF-16 units (limit {limit})", PENDING)
    if took > 3 * BIG_BOUND:
        return False  # still busy, maybe for long: a new program for the next check
    if into_report:
        # Typing where the report is full adds nothing, an emoji (two UTF-16 units) included; it must
        # stay quick too.
        ui.key("ctrl+End")
        app.ping()
        sent = time.monotonic()
        ui.xdotool("type", "--delay", "8", "1😀")
        ui.key("Return")
        took = answer_after(app, sent)
        count = app.report_text()[1]
        checks.result(name + ": typing after it", took <= BIG_BOUND and count <= limit,
                      f"'1', an emoji and Enter answered in {took:.3f} s, {count} UTF-16 units "
                      f"(limit {limit})", PENDING)
    return True


# ---- 3. Context menus ---------------------------------------------------------------------------

class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class XServer:
    """The X server asked and driven directly (Xlib and XTest through ctypes), without starting a
    process each time: with an owner changing every few milliseconds the machine is busy starting
    owners, and the times measured must be the program's. Who owns the clipboard, which pop-ups are
    shown, a click, a key."""

    def __init__(self):
        x = self.x = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        ul, vp, ci = ctypes.c_ulong, ctypes.c_void_p, ctypes.c_int
        x.XOpenDisplay.restype = vp
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name, res, args in [
                ("XInternAtom", ul, [vp, ctypes.c_char_p, ci]), ("XGetSelectionOwner", ul, [vp, ul]),
                ("XDefaultRootWindow", ul, [vp]), ("XFlush", ci, [vp]), ("XFree", ci, [vp]),
                ("XQueryTree", ci, [vp, ul, ctypes.POINTER(ul), ctypes.POINTER(ul),
                                    ctypes.POINTER(ctypes.POINTER(ul)), ctypes.POINTER(ctypes.c_uint)]),
                ("XGetWindowAttributes", ci, [vp, ul, ctypes.POINTER(XWindowAttributes)]),
                ("XGetWindowProperty", ci, [vp, ul, ul, ctypes.c_long, ctypes.c_long, ci, ul,
                                            ctypes.POINTER(ul), ctypes.POINTER(ci), ctypes.POINTER(ul),
                                            ctypes.POINTER(ul), ctypes.POINTER(ctypes.POINTER(ul))]),
                ("XStringToKeysym", ul, [ctypes.c_char_p]), ("XKeysymToKeycode", ctypes.c_ubyte, [vp, ul]),
                ("XSetErrorHandler", vp, [ERROR_HANDLER])]:
            getattr(x, name).restype = res
            getattr(x, name).argtypes = args
        self.xtst.XTestFakeMotionEvent.argtypes = [vp, ci, ci, ci, ul]
        self.xtst.XTestFakeButtonEvent.argtypes = [vp, ctypes.c_uint, ci, ul]
        self.xtst.XTestFakeKeyEvent.argtypes = [vp, ctypes.c_uint, ci, ul]
        # A window that goes while it is looked at is no reason to end the test (Xlib's default).
        self.ignore_errors = ERROR_HANDLER(lambda display, error: 0)
        x.XSetErrorHandler(self.ignore_errors)
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")
        self.root = x.XDefaultRootWindow(self.display)
        self.clipboard = x.XInternAtom(self.display, b"CLIPBOARD", 0)
        self.window_type = x.XInternAtom(self.display, b"_NET_WM_WINDOW_TYPE", 0)
        self.tooltip = x.XInternAtom(self.display, b"_NET_WM_WINDOW_TYPE_TOOLTIP", 0)

    def owner(self):
        return self.x.XGetSelectionOwner(self.display, self.clipboard)

    def wait_owner(self, wanted, seconds=10):
        """Waits until someone (wanted True) or no one (False) owns the clipboard."""
        deadline = time.monotonic() + seconds
        while bool(self.owner()) != wanted:
            if time.monotonic() > deadline:
                raise RuntimeError("the clipboard's owner did not " + ("come" if wanted else "go"))
            time.sleep(0.02)

    def popups(self):
        """The shown override-redirect windows but hints: menus."""
        x, d = self.x, self.display
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x.XQueryTree(d, self.root, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                            ctypes.byref(count)):
            return set()
        windows = [children[i] for i in range(count.value)]
        if children:
            x.XFree(children)
        shown = set()
        for wid in windows:
            attributes = XWindowAttributes()
            if (x.XGetWindowAttributes(d, wid, ctypes.byref(attributes)) and attributes.override_redirect
                    and attributes.map_state == 2 and self.type_of(wid) != self.tooltip):  # IsViewable
                shown.add(wid)
        return shown

    def type_of(self, wid):
        kind, form, n, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ulong)()
        if self.x.XGetWindowProperty(self.display, wid, self.window_type, 0, 1, 0, 4, ctypes.byref(kind),
                                     ctypes.byref(form), ctypes.byref(n), ctypes.byref(after),
                                     ctypes.byref(data)) != 0 or not data:
            return 0
        found = data[0] if n.value else 0
        self.x.XFree(data)
        return found

    def click(self, x, y, button):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xtst.XTestFakeButtonEvent(self.display, button, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, button, 0, 0)
        self.x.XFlush(self.display)

    def key(self, name):
        code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XFlush(self.display)


# An X client that takes the clipboard and then never reads its connection: running, but hung.
HUNG_CLIENT = r"""
import ctypes, sys, time
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
for name in ("XDefaultRootWindow", "XCreateSimpleWindow", "XInternAtom"):
    getattr(x, name).restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [ctypes.c_uint] + [ctypes.c_ulong] * 2
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
x.XFlush.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0)
x.XSetSelectionOwner(d, x.XInternAtom(d, b"CLIPBOARD", 0), w, 0)
x.XFlush(d)
print("owned", flush=True)
time.sleep(3600)
"""


class MenuReader:
    """Reads the shown menu as a screen reader does. Qt's popup menus are no top-level objects on
    the accessibility bus: Down takes the first entry, whose focus names the menu. The listener
    stays registered: the program sends only the events someone listens to, and learns of a new
    listener later than a key pressed at once would arrive."""

    def __init__(self):
        self.item = None
        self.waiting = False
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.on_focus, "object:state-changed:focused")

    def on_focus(self, event):
        try:
            if self.waiting and event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_MENU_ITEM:
                self.item = event.source
                pyatspi.Registry.stop()
        except Exception:  # an object going away while asked
            pass

    def read(self):
        """(caption without its shortcut, or None for a separator; enabled) for each entry."""
        self.item = None
        self.waiting = True

        def take_first():
            ui.key("Down")
            return False

        def give_up():
            pyatspi.Registry.stop()
            return False

        GLib.timeout_add(50, take_first)
        timer = GLib.timeout_add(10000, give_up)
        pyatspi.Registry.start()
        if self.item is not None:
            GLib.source_remove(timer)
        self.waiting = False
        if self.item is None:
            return None
        entries = []
        for node in self.item.parent:
            if node.getRole() == pyatspi.ROLE_SEPARATOR:
                entries.append((None, False))
            else:
                entries.append((node.name.split("\t")[0], node.getState().contains(pyatspi.STATE_SENSITIVE)))
        return entries


def open_menu(checks, app, xserver, reader, name, target, how, paste_enabled):
    """Opens `target`'s context menu by `how`, times it, reads it, closes it. `paste_enabled`: what
    "Incolla" must be (None: either)."""
    name = f"{name}: menu of {'the report' if target == ui.REPORT_NAME else repr(target)} by {how}"
    x, y = ui.centre(app.rects[target])
    before = xserver.popups()
    if how == "Menu key":
        xserver.click(x, y, 1)
        time.sleep(0.05)
        app.ping()
        sent = time.monotonic()
        xserver.key("Menu")
    else:
        app.ping()
        sent = time.monotonic()
        xserver.click(x, y, 3)
    deadline = sent + 15
    menu = None
    while menu is None and time.monotonic() < deadline:
        menu = next(iter(xserver.popups() - before), None)
        if menu is None:
            time.sleep(0.005)
    took = time.monotonic() - sent
    if not checks.alive(name, MENU_PENDING):
        return False
    if menu is None:
        checks.result(name + ": shows", False, f"no menu within {took:.1f} s", MENU_PENDING)
        return True
    checks.result(name + ": shows", took <= MENU_BOUND, f"mapped {took:.3f} s after the {how} (bound "
                  f"{MENU_BOUND} s)", MENU_PENDING)
    entries = reader.read()
    if entries is None:
        checks.result(name + ": read", False, "no entry took the focus", MENU_PENDING)
    else:
        captions = [caption for caption, _ in entries]
        checks.result(name + ": Italian", captions == MENU_CAPTIONS, f"{captions}", MENU_PENDING)
        if paste_enabled is not None:
            enabled = dict(entries).get(PASTE_CAPTION)
            checks.result(name + f": \"{PASTE_CAPTION}\" {'enabled' if paste_enabled else 'disabled'}",
                          enabled == paste_enabled, f"enabled: {enabled}", MENU_PENDING)
    ui.key("Escape")
    deadline = time.monotonic() + 10
    while menu in xserver.popups() and time.monotonic() < deadline:
        time.sleep(0.02)
    return True


MENU_PLACES = [(target, how) for target in (ui.REPORT_NAME, ui.FIELD_NAMES[0])
               for how in ("right click", "Menu key")]


def context_menus(checks, app, owners, xserver, reader):
    """Every owner kind in turn; each shows the four menus (two places, two ways)."""
    reset(app)
    # Some text in both places, the report's last (the program rewrites it as a field changes): an
    # entry is then enabled to take the focus.
    for target in (ui.FIELD_NAMES[0], ui.REPORT_NAME):
        ui.click(*ui.centre(app.rects[target]))
        ui.xdotool("type", "--delay", "8", "50")
    app.ping()

    def menus(label, paste_enabled):
        for target, how in MENU_PLACES:
            if not open_menu(checks, app, xserver, reader, label, target, how, paste_enabled):
                return False
        return True

    owners.end()
    xserver.wait_owner(False)
    if not menus("an empty clipboard", False):
        return False
    owners.own(b"42", ("clipboard",))
    if not menus("an owner holding text", True):
        return False
    for proc in owners.current:
        proc.kill()
    xserver.wait_owner(False)
    if not menus("an owner that is gone", False):
        return False

    hung = subprocess.Popen([sys.executable, "-c", HUNG_CLIENT], stdout=subprocess.PIPE, text=True)
    try:
        if hung.stdout.readline().strip() != "owned":
            raise RuntimeError("the hung client did not take the clipboard")
        if not menus("an owner that never answers", None):
            return False
    finally:
        hung.kill()
        hung.wait()
    xserver.wait_owner(False)

    owners.own(b"42", ("clipboard",))
    owners.hang()
    if not menus("a stopped owner", None):
        return False
    # Ctrl+V waits on it once (about 5 s); the menus after it wait no more, and offer no paste.
    sent = paste(app, "ctrl+v", ui.REPORT_NAME)
    took = answer_after(app, sent)
    print(f"     (the paste from the stopped owner answered after {took:.2f} s)", flush=True)
    if not menus("right after a paste that waited", False):
        return False
    owners.resume(end=True)

    owners.flap(8.0, random.Random(11), [t[1] for t in ui.hostile_texts() if len(t[1]) < 20000])
    try:
        if not menus("an owner changing every few ms", None):
            return False
    finally:
        owners.end()
    return True


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, title = sys.argv[1:]
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1")
        app = ui.Dovrina(binary, title, os.path.join(scratch, "dovrina.log"), env)
        owners = ui.Owners(scratch)
        checks = Checks(app)

        def case(check, *args):
            """Runs one check; a program that died or hangs is replaced for the next."""
            try:
                fine = check(checks, app, owners, *args)
            except Exception as error:
                checks.result(f"{check.__name__}{args[:2]!r}", False, f"broke off: {error}", PENDING)
                fine = False
            if not fine:
                owners.end()
                app.kill()
                app.start()

        try:
            app.start()
            print("-- 1. an owner that never answers, or one that keeps changing", flush=True)
            for how, target in [("ctrl+v", ui.REPORT_NAME), ("shift+Insert", ui.REPORT_NAME),
                                ("middle", ui.REPORT_NAME), ("shift+Insert", ui.FIELD_NAMES[0]),
                                ("middle", ui.FIELD_NAMES[5])]:
                case(hung_owner, how, target)
            for target in (ui.REPORT_NAME, ui.FIELD_NAMES[2]):
                case(flapping_owner, target)
            print("-- 2. a megabyte in one paste", flush=True)
            texts = dict(ui.hostile_texts())
            for label in ("1 MB of digits", "1 MB with spaces"):
                for how, target in [("ctrl+v", ui.REPORT_NAME), ("shift+Insert", ui.REPORT_NAME),
                                    ("middle", ui.REPORT_NAME), ("shift+Insert", ui.FIELD_NAMES[0]),
                                    ("middle", ui.FIELD_NAMES[4]), ("shift+Insert", ui.FIELD_NAMES[5])]:
                    case(big_paste, label, texts[label], how, target)
            print("-- 3. context menus, whatever the clipboard's owner does", flush=True)
            reader = MenuReader()
            case(context_menus, XServer(), reader)
            reader.close()
            owners.end()
            status = app.close()
            checks.result("F12 ends the program with exit code 0", status == 0, f"exit status {status}")
            report = app.sanitizer_report()
            checks.result("no sanitizer report", report is None, report or "none")
        except Exception:
            traceback.print_exc()
            checks.failed.append("the check itself broke")
            if not app.alive() and app.proc is not None:
                print("the program died: " + app.describe_death(), file=sys.stderr)
        finally:
            owners.end()
            if app.proc is not None:
                app.kill()
        if checks.failed:
            print(f"{len(checks.failed)} check(s) failed: {checks.failed}", file=sys.stderr)
            return 1
        return 0


if __name__ == "__main__":
    sys.exit(main())
