"""Random use of the real calculator window, seeded and replayable.

Keys of every kind, clicks and drags anywhere but on "chiudi", pastes of hostile texts by Ctrl+V,
Shift+Insert, the middle button and the context menu, from clipboard owners that change, flap every
few milliseconds or stop answering. After every event: the program is alive and answers a screen
reader within 2 s (6 s while a clipboard owner is stopped or flapping), any box it opened is closed
with Enter (an unknown window is a failure), each field holds no more than its length limit (a
program-written LDL estimate aside), the report holds at most 3,000 characters and, unless the user
may have edited it, is empty or well formed. F5 and "calcola" are checked against report_oracle:
the report, or the error box with its message. F2 must open the goals window; sometimes its copy
(by Ctrl+C, or Tab to "copia" and Space) is compared with report_oracle's for the fields and boxes
as they are, sometimes after typing into the calculator with it open (it stays open, the focus stays
in the calculator; a box clicked where the goals window leaves it showing flips and takes the focus
from the goals window); Escape closes it. F3 must open the CUORE window with the focus on its box;
its second reading is set or emptied, its box maybe flipped, and its copy is compared with
cuore_oracle.py's computation from the published equation (when the fields hold plain numbers);
Escape closes it. Every 100 events: no sanitizer report, and a line of
figures.

Run by random_use_e2e.sh (which sets up the display and the buses); see there for how to replay.
"""
import argparse
import os
import random
import re
import sys
import tempfile
import time
import traceback

import cuore_oracle
import uidriver as ui
from uidriver import Failure

# Bounds on answering again after an event, in seconds.
ANSWER_BOUND = 2.0
# While an owner is stopped or flapping every read of the clipboard may wait out the toolkit's 5 s.
HUNG_ANSWER_BOUND = 6.0
# How long a command's visible effect (a report, a box) may take to show.
EFFECT_PATIENCE = 4.0
# Names the checks that fail without the clipboard fix in src/qt.
CLIPBOARD_FIX = "needs the clipboard fix in src/qt (one read of the clipboard per paste, report limit 3,000)"

DIGITS = [str(d) for d in range(10)]
LETTERS = [chr(c) for c in range(ord("a"), ord("z") + 1)] + ["A", "E", "Z", "shift+x"]
SIGNS = ["plus", "minus", "asterisk", "slash", "equal", "KP_Add", "KP_Subtract"]
PUNCTUATION = ["period", "comma", "semicolon", "colon", "exclam", "question", "apostrophe",
               "quotedbl", "parenleft", "parenright", "bracketleft", "at", "numbersign", "dollar",
               "percent", "ampersand", "underscore", "backslash", "less", "greater", "asciitilde",
               "grave", "bar", "KP_Decimal", "egrave", "EuroSign"]
EDITING = ["Return", "KP_Enter", "shift+Return", "ctrl+Return", "Tab", "shift+Tab", "Left", "Right",
           "Up", "Down", "shift+Left", "shift+Right", "shift+Up", "shift+Down", "ctrl+Left",
           "ctrl+Right", "shift+Home", "shift+End", "BackSpace", "Delete", "shift+Delete", "Home",
           "End", "Page_Up", "Page_Down", "ctrl+Home", "ctrl+End", "space", "shift+space",
           "Insert", "ctrl+Insert", "Escape", "Menu", "shift+F10", "KP_1", "KP_0"]
CTRL_LETTERS = [f"ctrl+{c}" for c in "abcdefghijklmnopqrstuvwxyz"]
COMMANDS = ["F5", "F8", "F1", "F2", "F3", "F4", "F6", "F7", "F9", "F10", "F11"]
# Keys that press a focused button ("chiudi" must not be pressed).
PRESSING = re.compile(r"(^|\+)(Return|KP_Enter|space)$")

TYPED = ["50", "140", "220", "45", "150", "72", "32", "999", "1e309", "-0", "+5", "--", "1.5",
         "1,5", "abc", " 7", "nan", "inf", "0", "00012", "è€", "😀", "٣", "300", "1200"]


class RandomUse:
    def __init__(self, args, scratch):
        self.args = args
        self.rng = random.Random(args.seed)
        self.scratch = scratch
        self.skip = set(filter(None, args.skip.split(",")))
        self.texts = [t for t in ui.hostile_texts()
                      if "big-report" not in self.skip or len(t[1]) < 100000]
        self.symbol = ui.decimal_symbol(args.locale)
        self.oracle = ui.Oracle(args.oracle, self.symbol)
        self.owners = ui.Owners(scratch)
        env = dict(os.environ, LC_ALL=args.locale, LANG=args.locale, LANGUAGE="",
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.app = ui.Dovrina(args.binary, args.title, os.path.join(scratch, "dovrina.log"), env)
        self.queue = []  # scripted events still to come
        self.history = []
        self.failures = []
        self.crashes = 0
        self.freezes = []  # (seconds, event number, what)
        self.longest = (0.0, 0, "")
        # The longest answer where no clipboard owner was stopped or flapping.
        self.longest_plain = (0.0, 0, "")
        self.restarts = 0
        self.checks = {"F5 reports": 0, "F5 error boxes": 0, "F8 resets": 0, "notices": 0,
                       "goals windows": 0, "goals copies": 0, "goals copies with rows": 0,
                       "CUORE windows": 0, "CUORE copies": 0, "pastes": 0,
                       "hung pastes": 0, "flapping pastes": 0, "menus": 0}
        self.rss = []
        self.last_hung_paste = -1e9
        self.last_hung_paste_event = -10

    # ---- program lifetime ------------------------------------------------------------------

    def start(self):
        self.app.start()
        self.window = self.app.rects["window"]
        self.chiudi = self.app.rects["chiudi"]
        self.taint = False
        self.report_focused = False
        self.prev_edit6 = ""
        self.rss.append(("start", self.app.rss()))

    # ---- the events ------------------------------------------------------------------------

    def point(self):
        """A random point in the window, off "chiudi"."""
        x0, y0, w, h = self.window
        while True:
            x, y = x0 + self.rng.randrange(w), y0 + self.rng.randrange(h)
            if not ui.inside(self.chiudi, x, y, margin=3):
                return x, y

    def point_in(self, name):
        x, y, w, h = self.app.rects[name]
        return x + 2 + self.rng.randrange(max(1, w - 4)), y + 2 + self.rng.randrange(max(1, h - 4))

    def target(self):
        """Where a paste goes: a field, the report or wherever the focus is."""
        r = self.rng.random()
        if r < 0.4:
            return self.rng.choice(ui.FIELD_NAMES)
        if r < 0.8:
            return ui.REPORT_NAME
        return None

    # How often each kind of event comes, relative to the others.
    WEIGHTS = {"key": 40, "type": 6, "click": 14, "menu bar": 1.5, "drag": 2, "owner and paste": 13,
               "paste": 6, "f5": 5, "patient": 4, "F1": 1, "F2": 0.5, "F3": 0.5, "F8": 1, "hung owner": 0.5, "flapping owner": 1}

    def next_event(self):
        if self.queue:
            return self.queue.pop(0)
        rng = self.rng
        kinds = [k for k in self.WEIGHTS
                 if not (k == "hung owner" and "hung-owner" in self.skip)
                 and not (k == "flapping owner" and "flapping-owner" in self.skip)]
        kind = rng.choices(kinds, [self.WEIGHTS[k] for k in kinds])[0]
        if kind == "key":
            group = rng.choice([DIGITS, DIGITS, LETTERS, SIGNS, PUNCTUATION, EDITING, EDITING,
                                CTRL_LETTERS, COMMANDS])
            return {"kind": "key", "key": rng.choice(group)}
        if kind in ("F1", "F2", "F3", "F8"):
            return {"kind": "key", "key": kind}
        if kind == "type":
            return {"kind": "type", "text": rng.choice(TYPED)}
        if kind == "click":
            button = rng.choice([1, 1, 1, 2, 3])
            at = self.point() if rng.random() < 0.5 else self.point_in(
                rng.choice(ui.FIELD_NAMES + ui.BOX_NAMES + [ui.REPORT_NAME, "calcola", "azzera", "copia"]))
            return {"kind": "click", "button": button, "at": at, "count": rng.choice([1, 1, 1, 2, 3]),
                    "pick": rng.choice([None, rng.randrange(1, 9)])}
        if kind == "menu bar":
            return {"kind": "click", "button": 1, "at": self.point_in_menu_bar(), "count": 1, "pick": None}
        if kind == "drag":
            return {"kind": "drag", "from": self.point(), "to": self.point()}
        if kind == "owner and paste":
            self.queue.append({"kind": "paste", "target": self.target(), "how": self.paste_how()})
            return {"kind": "owner", "text": rng.randrange(len(self.texts))}
        if kind == "paste":
            return {"kind": "paste", "target": self.target(), "how": self.paste_how()}
        if kind == "f5":
            return {"kind": "f5", "how": rng.choice(["F5", "F5", "click"])}
        if kind == "patient":
            return self.patient()
        if kind == "hung owner":
            # An owner that stops answering, a paste, maybe a little more use, then it goes on.
            self.queue.append({"kind": "hang"})
            self.queue.append({"kind": "paste", "target": self.target(), "how": self.paste_how()})
            for _ in range(rng.randrange(3)):
                self.queue.append(self.next_plain())
            self.queue.append({"kind": "resume", "end": rng.random() < 0.7})
            return {"kind": "owner", "text": rng.randrange(len(self.texts))}
        # A new owner every few milliseconds while a few pastes are made.
        for _ in range(rng.randrange(2, 5)):
            self.queue.append({"kind": "paste", "target": self.target(), "how": self.paste_how()})
        self.queue.append({"kind": "unflap"})
        return {"kind": "flap", "seconds": rng.uniform(0.3, 1.0), "seed": rng.randrange(1 << 30)}

    def next_plain(self):
        """A key or a click, for between the steps of a scripted event."""
        if self.rng.random() < 0.7:
            return {"kind": "key", "key": self.rng.choice(DIGITS + EDITING + CTRL_LETTERS)}
        return {"kind": "click", "button": 1, "at": self.point(), "count": 1, "pick": None}

    def point_in_menu_bar(self):
        x, y, w, h = self.rng.choice(self.app.menu_bar_rects)
        return x + w // 2, y + h // 2

    def paste_how(self):
        return self.rng.choice(["ctrl+v", "shift+Insert", "shift+Insert", "middle", "menu"])

    def patient(self):
        rng = self.rng
        values = [str(rng.choice([rng.randint(32, 72)] * 4 + [rng.randint(20, 99)])),
                  str(rng.choice([rng.randint(90, 200)] * 4 + [rng.randint(0, 400)])),
                  str(rng.randint(100, 400)),
                  str(rng.randint(20, 120)),
                  str(rng.choice([rng.randint(40, 399)] * 3 + [rng.randint(400, 1300)])),
                  str(rng.randint(50, 250)) if rng.random() < 0.3 else None]
        values = [v if v is None or rng.random() > 0.05 else rng.choice(["+", "-"]) + v[:2] for v in values]
        toggles = [b for b in ui.BOX_NAMES if rng.random() < 0.3]
        return {"kind": "patient", "values": values, "toggles": toggles,
                "how": rng.choice(["F5", "F5", "click"])}

    # ---- carrying them out -----------------------------------------------------------------

    def guard_chiudi(self, keys):
        """A pressing key with the focus on "chiudi" would close the window: Tab away first."""
        if any(PRESSING.search(k) for k in keys) and self.app.has_focus(self.app.buttons["chiudi"]):
            ui.key("Tab")
            self.note("Tab first: the focus was on chiudi")
            self.settle()

    def settle(self):
        time.sleep(0.01)
        self.answer_time(time.monotonic(), "(within an event)")

    def note(self, text):
        self.history.append(f"      {text}")

    def execute(self, ev):
        kind = ev["kind"]
        touched_report = False
        if kind == "key":
            key = ev["key"]
            if key == "F5":
                return self.f5("F5")
            if key == "F8":
                return self.f8()
            if key == "F2":
                return self.f2()
            if key == "F3":
                return self.f3()
            self.guard_chiudi([key])
            ui.key(key)
            if key == "F1":
                self.expect_box(self.app.title + " - Avviso", "Questo programma")
        elif kind == "type":
            self.guard_chiudi(["space"] if " " in ev["text"] else [])
            ui.xdotool("type", "--delay", "8", "--", ev["text"])
        elif kind == "click":
            x, y = ev["at"]
            touched_report = ui.inside(self.app.rects[ui.REPORT_NAME], x, y)
            if ev["button"] == 1 and ev["count"] == 1 and ui.inside(self.app.rects["calcola"], x, y, -2):
                return self.f5("click", at=(x, y))
            ui.click(x, y, ev["button"], ev["count"])
        elif kind == "drag":
            (x1, y1), (x2, y2) = ev["from"], ev["to"]
            touched_report = any(ui.inside(self.app.rects[ui.REPORT_NAME], x, y) for x, y in ((x1, y1), (x2, y2)))
            ui.xdotool("mousemove", x1, y1, "mousedown", 1)
            for step in range(1, 5):
                ui.xdotool("mousemove", x1 + (x2 - x1) * step // 4, y1 + (y2 - y1) * step // 4, "sleep", "0.02")
            ui.xdotool("mouseup", 1)
        elif kind == "owner":
            name, data = self.texts[ev["text"]]
            self.owners.own(data)
            self.note(f"clipboard and selection now: {name}")
        elif kind == "paste":
            touched_report = self.paste(ev)
        elif kind == "hang":
            self.owners.hang()
        elif kind == "resume":
            self.owners.resume(end=ev["end"])
        elif kind == "flap":
            self.owners.flap(ev["seconds"], random.Random(ev["seed"]), [t[1] for t in self.texts if len(t[1]) < 20000])
        elif kind == "unflap":
            if self.owners.flapper is not None:
                self.owners.flapper.join()
        elif kind == "f5":
            return self.f5(ev["how"])
        elif kind == "patient":
            return self.enter_patient(ev)
        return touched_report

    def paste(self, ev):
        target, how = ev["target"], ev["how"]
        hung = self.owners.hung
        flapping = self.owners.flapping()
        where = None
        if target is not None:
            where = self.point_in(target)
            ui.click(*where)
            self.settle()
        self.checks["pastes"] += 1
        if hung or flapping:
            self.checks["hung pastes" if hung else "flapping pastes"] += 1
            self.last_hung_paste = time.monotonic()
            self.last_hung_paste_event = self.event_number
        if how in ("ctrl+v", "shift+Insert"):
            ui.key(how)
        elif how == "middle":
            if where is None:
                where = self.point_in(ui.REPORT_NAME)
            ui.click(*where, 2)
        else:
            if where is None:
                where = self.point_in(ui.REPORT_NAME)
            before = ui.visible_windows()
            ui.click(*where, 3)
            self.pick_paste_in_menu(before)
        return target == ui.REPORT_NAME or how in ("middle", "menu") and target in (None, ui.REPORT_NAME)

    def pick_paste_in_menu(self, before):
        """Takes "Incolla" (its mnemonic I) in the context menu a right click opened."""
        deadline = time.monotonic() + self.bound() + EFFECT_PATIENCE
        while time.monotonic() < deadline:
            if any(ui.override_redirect(w) for w in ui.visible_windows() - before):
                ui.key("i")
                self.checks["menus"] += 1
                return
            time.sleep(0.05)
        self.note("no context menu showed")

    def stable_fields(self):
        """The fields' texts once two reads agree, so the keys sent before have all been taken."""
        last = None
        for _ in range(20):
            time.sleep(0.03)
            now = self.app.field_texts()
            if now == last:
                return now
            last = now
        return last

    def flags(self):
        c = self.app.checked()
        # M, fumo, diabete, IVS, card. isch.
        return [c[0], c[2], c[3], c[4], c[5]]

    def f5(self, how, at=None):
        """F5 or a click on "calcola": the error box the oracle names, or its report."""
        fields = self.stable_fields()
        flags = self.flags()
        expected = self.oracle.ask([t for t, _ in fields], flags)
        before = ui.visible_windows()
        if how == "F5":
            ui.key("F5")
        else:
            x, y = at or ui.centre(self.app.rects["calcola"])
            ui.click(x, y)
        sent = time.monotonic()
        deadline = sent + self.bound() + EFFECT_PATIENCE
        shown = f"fields {[t for t, _ in fields]!r}, M/fumo/diabete/IVS/card.isch. {flags}"
        if expected[0] == "ERROR":
            _, field, message = expected
            box = None
            while box is None and time.monotonic() < deadline:
                for w in ui.visible_windows() - before:
                    if ui.window_name(w) == ui.ERROR_CAPTION:
                        box = w
                if box is None:
                    time.sleep(0.05)
            if box is None:
                raise Failure(f"{how}: no '{ui.ERROR_CAPTION}' box ({message!r} expected) for {shown}")
            labels = self.app.box_labels(ui.ERROR_CAPTION) or []
            if message not in labels:
                raise Failure(f"{how}: the box says {labels!r}, not {message!r}, for {shown}")
            self.close_box(box, ui.ERROR_CAPTION)
            self.checks["F5 error boxes"] += 1
            # The focus goes back to the first value refused, as "calcola" enters that field.
            wanted = ui.FIELD_NAMES[field - 1]
            while self.app.focused_name() != wanted:
                if time.monotonic() > deadline:
                    raise Failure(f"{how}: after the box the focus is on {self.app.focused_name()!r}, "
                                  f"not field {field} ({wanted!r}), for {shown}")
                time.sleep(0.05)
            return False
        report = expected[1]
        seen = None
        while True:
            extra = [w for w in ui.visible_windows() - before if not ui.override_redirect(w)]
            if extra:
                name = ui.window_name(extra[0])
                raise Failure(f"{how}: a box '{name}' ({self.app.box_labels(name)!r}) where a report "
                              f"was due, for {shown}")
            seen = self.app.report_text()[0]
            if seen == report and self.app.has_focus(self.app.report):
                # The report may have been this one before F5 was taken: once more, a little later.
                time.sleep(0.05)
                seen = self.app.report_text()[0]
                if seen == report:
                    break
            if time.monotonic() > deadline:
                raise Failure(f"{how}: the report is\n{seen!r}\nnot\n{report!r}\nfor {shown}; focus on "
                              f"{self.app.focused_name()!r}")
            time.sleep(0.05)
        self.checks["F5 reports"] += 1
        problems = ui.report_problems(report, self.symbol)
        if problems:
            raise Failure(f"the oracle's own report is not well formed: {problems} for {shown}")
        self.taint = False
        self.report_focused = True
        return False

    def f8(self):
        """F8: every field empty, M chosen, fumo, diabete and IVS cleared, the report empty."""
        before = self.app.checked()[5]
        ui.key("F8")
        deadline = time.monotonic() + self.bound() + EFFECT_PATIENCE
        while True:
            fields = self.app.field_texts()
            report = self.app.report_text()
            checked = self.app.checked()
            if (all(t == "" and n == 0 for t, n in fields) and report == ("", 0)
                    and checked == [True, False, False, False, False, before]
                    and self.app.focused_name() == ui.FIELD_NAMES[0]):
                break
            if time.monotonic() > deadline:
                raise Failure(f"F8 left fields {fields!r}, report {report[0][:200]!r} ({report[1]} "
                              f"characters), boxes {checked} (card. isch. was {before}), focus on "
                              f"{self.app.focused_name()!r}")
            time.sleep(0.05)
        self.checks["F8 resets"] += 1
        self.taint = False
        self.report_focused = False
        self.prev_edit6 = ""
        return False

    def enter_patient(self, ev):
        self.f8()
        values = ev["values"]
        for i, value in enumerate(values):
            if value is None:
                continue
            if i > 0:
                ui.key("Return")
            ui.xdotool("type", "--delay", "8", "--", value)
        for name in ev["toggles"]:
            ui.click(*ui.centre(self.app.rects[name]))
        self.settle()
        return self.f5(ev["how"])

    def f2(self):
        """F2: the goals window shows; it may be copied from, before and after typing into the
        calculator with it open; Escape closes it."""
        title = ui.goals_title(self.app.title)
        ui.key("F2")
        deadline = time.monotonic() + self.bound() + EFFECT_PATIENCE
        while (goals := next((w for w in ui.visible_windows() if ui.window_name(w) == title), None)) is None:
            if time.monotonic() > deadline:
                raise Failure(f"F2 did not open the goals window '{title}'; focus on {self.app.focused_name()!r}")
            time.sleep(0.05)
        self.checks["goals windows"] += 1
        # A generator of its own: the events after this one do not depend on how it went.
        rng = random.Random(f"{self.args.seed} goals {self.event_number}")
        steps = rng.choice([["copy"], ["copy"], ["type", "copy"], ["copy", "type", "copy"]])
        for step in steps:
            if step == "copy":
                self.copy_goals(goals, rng)
            else:
                self.type_with_goals(goals, rng)
        self.close_box(goals, title, "Escape")
        return False

    def copy_goals(self, goals, rng):
        """Ctrl+C, or Tab round to "copia" and Space, in the goals window: the clipboard must hold what
        report_oracle copies for the fields and boxes as they are."""
        fields = [t for t, _ in self.stable_fields()]
        flags = self.flags()
        expected = self.oracle.goals(fields, flags)
        # Something else first, so that a copy that does nothing shows.
        self.owners.own("(before the goals copy)".encode(), ("clipboard",))
        self.current_clip = "goals"
        # The focus stands on "copia"; Tab goes round it and "stampa" (skipped while greyed), so
        # twice comes back to it.
        how = rng.choice([["ctrl+c"], ["ctrl+c"], ["Tab", "Tab", "space"]])
        ui.xdotool("windowfocus", "--sync", goals, timeout=10)
        ui.key(*how)
        self.note(f"goals copy by {'+'.join(how)}")
        got = ui.clipboard_becomes(expected, self.bound() + EFFECT_PATIENCE)
        if got != expected:
            raise Failure(f"the goals window's copy by {' then '.join(how)} for fields {fields!r}, "
                          f"M/fumo/diabete/IVS/card.isch. {flags}, is not report_oracle's, "
                          + ui.text_mismatch(expected, got, "\r\n"))
        self.checks["goals copies"] += 1
        if ui.GOALS_ROWS[0] in expected:
            self.checks["goals copies with rows"] += 1

    def type_with_goals(self, goals, rng):
        """Into the calculator with the goals window open: a patient after F8, a box clicked or a
        few digits where the focus is. The goals window stays open and the focus in the calculator."""
        # Mostly a patient: random keys leave the data incomplete more often than not.
        what = rng.choice(["patient", "patient", "box", "digits"])
        # Keys go to the calculator once it has the focus; a click must take it from the goals
        # window, which has it after F2 or a copy.
        if what != "box":
            self.app.focus_window()
        if what == "patient":
            self.f8()
            values = [str(rng.randint(30, 75)), str(rng.randint(90, 200)), str(rng.randint(120, 320)),
                      str(rng.randint(25, 90)), str(rng.randint(50, 390))]
            for i, value in enumerate(values):
                if i > 0:
                    ui.key("Return")
                ui.xdotool("type", "--delay", "8", "--", value)
        elif what == "box":
            # The goals window may cover part of the calculator (on a screen too narrow for both
            # side by side it opens against the right edge): a box is clicked where it shows, as a
            # user would; a click on the goals window is that window's.
            cover = ui.window_rect(goals)
            shown = {n: p for n in ui.BOX_NAMES[:5] if (p := ui.uncovered_point(self.app.rects[n], cover))}
            if not shown:
                raise Failure(f"the goals window at {cover} covers every box of the calculator")
            name = rng.choice(list(shown))
            before = self.app.checked()
            ui.click(*shown[name])
            self.note(f"clicked {name!r} at {shown[name]} beside the goals window at {cover}")
        else:
            ui.key(*rng.choices(DIGITS + ["BackSpace"], k=rng.randint(1, 3)))
        self.note(f"typed into the calculator with the goals window open: {what}")
        self.settle()
        self.stable_fields()
        if goals not in ui.visible_windows():
            raise Failure(f"the goals window closed when the calculator took {what}")
        # F8 and a click give a control the focus; digits go wherever it was.
        focus = ui.xdotool_out("getwindowfocus").strip()
        if focus == str(goals) or (what != "digits" and self.app.focused_name() is None):
            raise Failure(f"the focus left the calculator when it took {what} with the goals window "
                          f"open: X focus {focus}, goals {goals}, calculator control {self.app.focused_name()!r}")
        if what == "box":
            # A radio button is chosen by its click, a check box flips; either takes the focus.
            i = ui.BOX_NAMES.index(name)
            wanted = True if i < 2 else not before[i]
            checked, focused = self.app.checked()[i], self.app.focused_name()
            if checked != wanted or focused != name:
                raise Failure(f"a click on {name!r} with the goals window open left it checked {checked} "
                              f"(was {before[i]}), the focus on {focused!r}")

    def f3(self):
        """F3: the CUORE window shows with the focus on its box; its second reading is set or emptied
        (Tab selects it whole), its box maybe flipped, and its copy checked; Escape closes it."""
        title = ui.cuore_title(self.app.title)
        ui.key("F3")
        deadline = time.monotonic() + self.bound() + EFFECT_PATIENCE
        while (cuore := next((w for w in ui.visible_windows() if ui.window_name(w) == title), None)) is None:
            if time.monotonic() > deadline:
                raise Failure(f"F3 did not open the CUORE window '{title}'; focus on {self.app.focused_name()!r}")
            time.sleep(0.05)
        self.checks["CUORE windows"] += 1
        rng = random.Random(f"{self.args.seed} cuore {self.event_number}")
        second = rng.choice(["", "", "120", "135", "200", "95", "7", "250"])
        ui.xdotool("windowfocus", "--sync", cuore, timeout=10)
        ui.key("Tab")
        if second:
            ui.xdotool("type", "--delay", "8", "--", second)
        else:
            ui.key("BackSpace")
        ui.key("shift+Tab")
        if rng.random() < 0.5:
            ui.key("space")
        self.note(f"CUORE window: second reading {second!r}")
        self.copy_cuore(cuore, int(second or 0), rng)
        self.close_box(cuore, title, "Escape")
        return False

    def copy_cuore(self, cuore, second, rng):
        """Ctrl+C in the CUORE window, or Tab round to "copia" and Space: with plain numbers in the
        fields, cuore_oracle's text for the box either way (the copy says which way it is)."""
        fields = [t for t, _ in self.stable_fields()]
        flags = self.flags()
        self.owners.own("(before the CUORE copy)".encode(), ("clipboard",))
        self.current_clip = "cuore"
        how = rng.choice([["ctrl+c"], ["Tab", "Tab", "space"]])
        ui.xdotool("windowfocus", "--sync", cuore, timeout=10)
        ui.key(*how)
        self.note(f"CUORE copy by {'+'.join(how)}")
        if not all(re.fullmatch(r"\d*", t) for t in fields[:4]):
            got = ui.clipboard_becomes(cuore_oracle.HEADING, self.bound() + EFFECT_PATIENCE, prefix=True)
            if not got.startswith(cuore_oracle.HEADING):
                raise Failure(f"the CUORE window's copy by {' then '.join(how)} is {got!r}")
            self.checks["CUORE copies"] += 1
            return
        goals = self.oracle.goals(fields, flags, "\n").split("\n")
        framingham = goals[1].split("\t")[2] if len(goals) > 1 and goals[1].startswith(ui.GOALS_ROWS[0]) else ""
        age, systolic, total, hdl = (int(t or 0) for t in fields[:4])
        expected = [cuore_oracle.copy_text("M" if flags[0] else "F", age, systolic, second, total, hdl, flags[1],
                                           flags[2], flags[4], treated, self.symbol, framingham).replace("\n", "\r\n")
                    for treated in (False, True)]
        got = ui.clipboard_becomes(expected, self.bound() + EFFECT_PATIENCE)
        if got not in expected:
            raise Failure(f"the CUORE window's copy by {' then '.join(how)} for fields {fields!r}, second "
                          f"reading {second}, M/fumo/diabete/IVS/card.isch. {flags}, is not cuore_oracle's, "
                          + ui.text_mismatch(expected[0], got, "\r\n"))
        self.checks["CUORE copies"] += 1

    def expect_box(self, caption, text):
        deadline = time.monotonic() + self.bound() + EFFECT_PATIENCE
        while time.monotonic() < deadline:
            for w in ui.visible_windows():
                if ui.window_name(w) == caption:
                    labels = self.app.box_labels(caption) or []
                    if not any(text in label for label in labels):
                        raise Failure(f"the box '{caption}' says {labels!r}")
                    self.close_box(w, caption)
                    self.checks["notices"] += 1
                    return
            time.sleep(0.05)
        raise Failure(f"no box '{caption}' showed")

    def close_box(self, wid, caption, key="Return"):
        ui.xdotool("windowfocus", "--sync", wid, timeout=10)
        ui.key(key)
        deadline = time.monotonic() + self.bound() + EFFECT_PATIENCE
        while wid in ui.visible_windows():
            if time.monotonic() > deadline:
                raise Failure(f"the box '{caption}' did not close with {key}")
            time.sleep(0.05)
        self.app.focus_window()

    # ---- after each event ------------------------------------------------------------------

    def bound(self):
        if self.owners.hung or self.owners.flapping() or time.monotonic() - self.last_hung_paste < 6:
            return HUNG_ANSWER_BOUND
        return ANSWER_BOUND

    def alive_or_fail(self):
        if not self.app.alive():
            self.crashes += 1
            # Without the fix the program dies about 5 s after such a paste, while it still waits.
            pending = CLIPBOARD_FIX if self.event_number - self.last_hung_paste_event <= 1 else None
            raise Failure("the program died: " + self.app.describe_death(), pending)

    def answer_time(self, sent, what=""):
        self.alive_or_fail()
        bound = self.bound()
        try:
            self.app.ping()
        except Exception as error:
            self.alive_or_fail()
            raise Failure(f"no answer over AT-SPI: {error}")
        took = time.monotonic() - sent
        if took > self.longest[0]:
            self.longest = (took, self.event_number, what)
        if bound == ANSWER_BOUND and took > self.longest_plain[0]:
            self.longest_plain = (took, self.event_number, what)
        if took > bound:
            self.freezes.append((took, self.event_number, what))
            pending = CLIPBOARD_FIX if bound == HUNG_ANSWER_BOUND or self.big_report_paste(what) else None
            raise Failure(f"answered {took:.2f} s after the event, more than {bound} s", pending)
        return took

    def big_report_paste(self, what):
        return "paste" in what and ("1 MB" in self.current_clip or "10 kB" in self.current_clip)

    def after_event(self, ev, sent, touched_report):
        time.sleep(0.01)
        self.answer_time(sent, self.describe(ev))
        self.handle_windows(ev)
        # What was typed while the report had the focus (or clicked into it) may have changed it.
        focused = self.app.has_focus(self.app.report)
        if ev["kind"] not in ("f5", "patient") and not (ev["kind"] == "key" and ev["key"] in ("F5", "F8")):
            if self.report_focused or touched_report or focused:
                self.taint = True
        self.report_focused = focused
        self.check_fields()
        self.check_report()

    def handle_windows(self, ev):
        """Closes what the event opened: boxes with Enter, menus with Escape or a pick."""
        for _ in range(8):
            new = [w for w in ui.visible_windows() - self.app.baseline_windows if w != self.app.wid]
            if not new:
                return
            for w in new:
                name = ui.window_name(w)
                if name == ui.ERROR_CAPTION:
                    labels = self.app.box_labels(name) or []
                    if not set(labels) & ERROR_MESSAGES:
                        raise Failure(f"the box '{name}' says {labels!r}")
                    self.close_box(w, name)
                elif name == self.app.title + " - Avviso":
                    self.close_box(w, name)
                elif name == "Obiettivi - " + self.app.title:
                    # F2's goals window: read-only, it closes with Escape.
                    self.close_box(w, name, "Escape")
                    self.checks["goals windows"] += 1
                elif name == ui.cuore_title(self.app.title):
                    # F3's CUORE window (or the menu strumenti's): it closes with Escape.
                    self.close_box(w, name, "Escape")
                    self.checks["CUORE windows"] += 1
                elif ui.override_redirect(w):
                    # A menu, a context menu or a tool tip; a context menu is sometimes used.
                    pick = ev.get("pick") if ev["kind"] == "click" and ev["button"] == 3 else None
                    if pick:
                        ui.key(*(["Down"] * pick), "Return")
                        self.checks["menus"] += 1
                        ev["pick"] = None
                    else:
                        ui.key("Escape")
                else:
                    labels = self.app.box_labels(name)
                    raise Failure(f"an unexpected window '{name}' showed: {labels!r}")
            time.sleep(0.05)
            self.answer_time(time.monotonic(), "(closing windows)")
        still = [(ui.window_name(w), ui.override_redirect(w))
                 for w in ui.visible_windows() - self.app.baseline_windows if w != self.app.wid]
        raise Failure(f"windows the program opened would not close: {still!r} (name, override-redirect)")

    def check_fields(self):
        fields = self.app.field_texts()
        for i, (text, count) in enumerate(fields):
            length = max(len(text), count)
            if length <= ui.FIELD_LIMITS[i]:
                continue
            if i == 5 and self.program_ldl(text):
                continue
            # Deleting from a long estimate is the user's right: only adding is bound.
            if i == 5 and len(text) < len(self.prev_edit6) and subsequence(text, self.prev_edit6):
                continue
            raise Failure(f"field {i + 1} ({ui.FIELD_NAMES[i]!r}) holds {length} characters, more than "
                          f"{ui.FIELD_LIMITS[i]}: {text!r}" + (f" (before: {self.prev_edit6!r})" if i == 5 else ""))
        self.prev_edit6 = fields[5][0]

    def program_ldl(self, text):
        return text == "nd" or re.fullmatch(rf"\d+{re.escape(self.symbol)}\d+", text) is not None

    def check_report(self):
        if "big-report" not in self.skip:
            count = self.app.report.queryText().characterCount
            if count > ui.REPORT_USER_LIMIT:
                raise Failure(f"the report holds {count} UTF-16 units, more than {ui.REPORT_USER_LIMIT}",
                              CLIPBOARD_FIX)
        if not self.taint:
            text = self.app.report_text()[0]
            problems = ui.report_problems(text, self.symbol)
            if problems:
                raise Failure(f"the report is not well formed: {problems}\n{text[:2000]!r}")

    def checkpoint(self, n):
        report = self.app.sanitizer_report()
        if report:
            raise Failure("sanitizer report:\n" + report)
        rss = self.app.rss()
        self.rss.append((n, rss))
        print(f"  {n} events: longest answer {self.longest[0]:.2f} s (event {self.longest[1]}), "
              f"{self.longest_plain[0]:.2f} s with owners that answer, "
              f"VmRSS {rss} kB, checks {self.checks}", flush=True)

    def describe(self, ev):
        parts = [ev["kind"]]
        for key, value in ev.items():
            if key == "kind":
                continue
            if key == "text" and ev["kind"] in ("owner",):
                value = self.texts[value][0]
            parts.append(f"{key}={value!r}")
        return " ".join(parts)

    # ---- the run ---------------------------------------------------------------------------

    def run(self):
        self.start()
        self.current_clip = ""
        for n in range(1, self.args.events + 1):
            self.event_number = n
            ev = self.next_event()
            what = self.describe(ev)
            if ev["kind"] == "owner":
                self.current_clip = self.texts[ev["text"]][0]
            self.history.append(f"{n:6d} {what}")
            try:
                try:
                    touched = self.execute(ev)
                    sent = time.monotonic()
                    self.after_event(ev, sent, touched)
                    if n % 100 == 0 or n == self.args.events:
                        self.checkpoint(n)
                except Failure:
                    raise
                except Exception:
                    # A question to a program that has just died fails in many ways.
                    self.alive_or_fail()
                    raise
            except Failure as failure:
                self.fail(failure, n)
                if not self.args.soak:
                    return
                self.recover()
        self.finish()

    def fail(self, failure, n):
        pending = f"\n  [{failure.pending}]" if failure.pending else ""
        self.failures.append((n, str(failure), failure.pending))
        print(f"FAIL at event {n}: {failure}{pending}", file=sys.stderr)
        print("  the events up to it:\n" + "\n".join(self.history[-25:]), file=sys.stderr)
        print(f"  replay: {self.args.replay}", file=sys.stderr)
        report = self.app.sanitizer_report() if self.app.proc else None
        if report and report not in str(failure):
            print("  sanitizer report:\n" + report, file=sys.stderr)

    def recover(self):
        """Soak only: goes on after a failure from a clean state (F8), with a new program if it
        died or does not come back."""
        self.owners.end()
        self.owners = ui.Owners(self.scratch)
        self.queue = []
        if self.app.alive():
            try:
                self.handle_windows({"kind": "none"})
                self.f8()
                return
            except Exception:
                pass
        self.app.kill()
        self.restarts += 1
        self.start()

    def finish(self):
        self.owners.end()
        self.rss.append(("end", self.app.rss()))
        status = self.app.close()
        if status is not None and status < 0:
            self.crashes += 1
        if status != 0:
            self.failures.append((self.args.events, f"exit status after F12: {status}", None))
            print(f"FAIL: exit status after F12: {status}\n{self.app.log_text()[-3000:]}", file=sys.stderr)
        report = self.app.sanitizer_report()
        if report:
            self.failures.append((self.args.events, "sanitizer report", None))
            print("FAIL: sanitizer report:\n" + report, file=sys.stderr)

    def figures(self):
        starts = [r for r in self.rss if r[0] == "start"]
        print(f"figures: events {self.event_number}, crashes {self.crashes}, "
              f"longest freeze {self.longest[0]:.2f} s (event {self.longest[1]}: {self.longest[2]}), "
              f"longest with owners that answer {self.longest_plain[0]:.2f} s (event "
              f"{self.longest_plain[1]}: {self.longest_plain[2]}), "
              f"VmRSS start {starts[0][1] if starts else None} kB, end {self.rss[-1][1]} kB, "
              f"answers over their bound {len(self.freezes)}, failures {len(self.failures)}, "
              f"restarts {self.restarts}, checks {self.checks}")


ERROR_MESSAGES = {
    "valore età non indicato o fuori range: 32 - 72",
    "valore sistolica non indicato o anomalo",
    "valore colesterolo non indicato o anomalo",
    "valore HDL non indicato o anomalo",
    "valore trigliceridi non indicato o anomalo",
}


def subsequence(short, long):
    it = iter(long)
    return all(c in it for c in short)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--oracle", required=True)
    parser.add_argument("--title", default="", help="the window's title; found by the process if empty")
    parser.add_argument("--events", type=int, default=1000)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--locale", required=True)
    parser.add_argument("--soak", action="store_true", help="go on after failures, restarting after a crash")
    parser.add_argument("--skip", default="",
                        help="comma-separated: hung-owner, flapping-owner, big-report (the 1 MB texts and "
                             "the report's limit)")
    parser.add_argument("--replay", default="", help="the command that replays this run, for messages")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        use = RandomUse(args, scratch)
        use.event_number = 0
        try:
            use.run()
        except Exception:
            traceback.print_exc()
            use.failures.append((use.event_number, "the driver broke", None))
            print(f"  replay: {args.replay}", file=sys.stderr)
        finally:
            use.owners.end()
            if use.app.proc is not None:
                use.app.kill()
            use.oracle.close()
        use.figures()
        pending = [f for f in use.failures if f[2]]
        if pending:
            print(f"{len(pending)} of the failures: {pending[0][2]}", file=sys.stderr)
        return 1 if use.failures else 0


if __name__ == "__main__":
    sys.exit(main())
