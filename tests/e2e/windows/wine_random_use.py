"""Random use of the Windows program under Wine, seeded and replayable; then hostile pastes.

Keys of every kind but those that close the window or open its menu bar, clicks anywhere but on
"chiudi" and the menu bar, pastes of the hostile texts by Ctrl+V and Shift+Insert from clipboard
owners that change or stop answering. After every event the program is alive and its window answers
a ping (_NET_WM_PING, answered by its message loop) within 2 s (6 s after a paste from a stopped
owner); a box it opened is closed with its OK button; the goals window (F2) is copied from, its copy
must be well formed (what the fields hold is not known here), and it is closed with Escape, as the
CUORE score's window (F3) is. Every
100 events and at the end: F8, a patient typed by Enter, F5 and Ctrl+C put on the clipboard a report
equal to what report_oracle (the core, built for Windows) computes for it with either sex and either
state of "card. isch.", which F8 leaves alone; then (but at the end) F2, and the goals window's copy
equals what report_oracle (the form, built for Windows) copies for that patient; with it left open,
F8 and a second patient typed into the calculator, and its copy follows. Then 1 MB pastes into the
report and a field: the window answers within 2 s.

A key that presses the focused button may press "chiudi" (Wine gives no screen reader to ask which
control has the focus): an exit with code 0 right after such a key is a close, and the program is
started again.

With --soak (`make soak-windows`) it goes on after a failure: from a clean state (F8), or with a
new program after a crash; it ends with its figures: events, crashes, failures, the longest answer
and the program's memory (VmRSS) at start and end.

Usage: wine_random_use.py --launcher DOVRINA --oracle ORACLE --clip-mark CLIP_MARK --title T --events N --seed S [--soak]
"""
import argparse
import collections
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import uidriver as ui  # noqa: E402
import random_use as linux  # noqa: E402
from xping import Pinger  # noqa: E402

ANSWER_BOUND = 2.0
HUNG_ANSWER_BOUND = 6.0
# How long a box may take to go once its OK button is clicked.
BOX_PATIENCE = 10.0
# Keys that close the window or open the menu bar, where a random key could pick "Esci".
UNSAFE = {"F10", "F12", "Menu", "shift+F10"}
KEYS = [k for k in (linux.DIGITS + linux.LETTERS + linux.SIGNS + linux.PUNCTUATION + linux.EDITING
                    + linux.CTRL_LETTERS + linux.COMMANDS) if k not in UNSAFE]
PATIENT = ["50", "140", "220", "45", "150"]
# What the program writes into the LDL field as the lipids are typed: 220 - 150 / 5 - 45.
PATIENT_LDL = "145"
# Wine hands the clipboard's text to X with LF line breaks.
EOL = "\r\n" if os.environ.get("DOVRINA_CLIPBOARD_EOL") != "lf" else "\n"


class Failure(Exception):
    pass


def click(wid, x, y):
    """Wine takes a click where it last saw the pointer: the move must reach it first."""
    ui.xdotool("mousemove", "--window", wid, x, y, "sleep", "0.05", "click", "1")


class Program:
    def __init__(self, launcher, title, log):
        self.launcher, self.title, self.log = launcher, title, log
        self.proc = None
        self.wid = None

    def start(self):
        self.proc = subprocess.Popen([self.launcher], stdout=self.log, stderr=subprocess.STDOUT)
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", self.title],
                             capture_output=True, text=True, timeout=90).stdout.split()
        if not out:
            raise Failure(f"no window named {self.title!r}")
        self.wid = int(out[0])
        self.focus()
        geometry = ui.xdotool_out("getwindowgeometry", "--shell", self.wid)
        values = dict(line.split("=") for line in geometry.split())
        self.width, self.height = int(values["WIDTH"]), int(values["HEIGHT"])

    def focus(self):
        ui.xdotool("windowfocus", "--sync", self.wid, timeout=10)

    def activate(self):
        """Wine activates a window when the X focus moves onto it; once a window of its own has
        closed, the X focus may be on this one already without that: it goes by the root first."""
        root = ui.xdotool_out("search", "--maxdepth", "0", "--name", "").split()[0]
        ui.xdotool("windowfocus", "--sync", root, timeout=10)
        self.focus()

    def exit_code(self):
        return self.proc.poll()

    def rss(self):
        # The launcher execs Wine, which execs the program in the same process.
        return ui.vm_rss(self.proc.pid)

    def kill(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def stop(self):
        if self.proc and self.proc.poll() is None:
            ui.xdotool("key", "--window", self.wid, "F12")
            try:
                return self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
                raise Failure("F12 did not close the program")
        return self.proc.returncode


class Run:
    def __init__(self, args, scratch):
        self.args = args
        self.rng = random.Random(args.seed)
        self.symbol = ui.decimal_symbol(args.locale)
        self.oracle = ui.Oracle(args.oracle, self.symbol)
        self.owners = ui.Owners(scratch)
        self.texts = ui.hostile_texts()
        self.log = open(os.path.join(scratch, "program.log"), "wb")
        self.app = Program(args.launcher, args.title, self.log)
        self.pinger = Pinger()
        self.longest = (0.0, None)
        self.recent = collections.deque(maxlen=20)  # printed with a failure
        self.crashes = 0
        self.failures = []
        self.rss = []  # (when, kB)
        self.marks = 0
        self.counts = {"keys": 0, "texts": 0, "clicks": 0, "pastes": 0, "hung pastes": 0,
                       "boxes": 0, "goals windows": 0, "CUORE windows": 0, "goals copies": 0,
                       "goals copies with rows": 0, "closes": 0, "reports": 0}

    # ---- invariants ----

    def answers(self, bound, what):
        if self.app.exit_code() is not None:
            raise Failure(f"the program ended (exit code {self.app.exit_code()}) after {what}")
        took = self.pinger.ping(self.app.wid, bound + 2)
        if took is None or took > bound:
            try:
                code = self.app.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                raise Failure(f"the window did not answer within {bound} s after {what}") from None
            raise Failure(f"the program ended (exit code {code}) after {what}")
        if took > self.longest[0]:
            self.longest = (took, what)

    def boxes(self):
        # Wine keeps unnamed windows of its own on the screen; a box has a caption.
        return [w for w in ui.visible_windows()
                if int(w) != self.app.wid and ui.window_name(w) and not ui.override_redirect(w)]

    def close_boxes(self, what, check_goals=True):
        """Clicks the OK button of each box (centred at its bottom): once a click on the window
        beneath has taken the X focus, Wine gives the keys to a box no more. A goals window is
        copied from first (unless its copies were just checked) and closed with Escape."""
        deadline = time.monotonic() + BOX_PATIENCE
        clicked = {}
        while (others := self.boxes()):
            now = time.monotonic()
            if now > deadline:
                raise Failure(f"a box would not close after {what}: {[ui.window_name(w) for w in others]}")
            for wid in others:
                if now - clicked.get(wid, 0) < 2:
                    continue
                name = ui.window_name(wid)
                goals = name == ui.goals_title(self.app.title)
                cuore = name == ui.cuore_title(self.app.title)
                first = wid not in clicked
                if first:
                    self.counts["goals windows" if goals else "CUORE windows" if cuore else "boxes"] += 1
                clicked[wid] = now
                if cuore:
                    # F3's CUORE score's window: no OK button either; Escape closes it wherever its
                    # focus is, its field included.
                    if ui.focus_if_shown(wid):
                        ui.key("Escape")
                    continue
                if goals:
                    # F2's goals window: read-only, with no OK button; it closes with Escape.
                    if first and check_goals:
                        self.copy_goals(wid, None, what)
                    if ui.focus_if_shown(wid):
                        ui.key("Escape")
                    continue
                geometry = ui.xdotool_out("getwindowgeometry", "--shell", wid)
                size = dict(line.split("=") for line in geometry.split())
                if "WIDTH" not in size:
                    continue  # it closed since it was listed
                click(wid, int(size["WIDTH"]) // 2, int(size["HEIGHT"]) - 23)
            time.sleep(0.1)

    def mark_clipboard(self):
        """Puts a new mark on the clipboard through Wine and waits until X serves it, so that a copy
        is seen as the mark going away. (A clear made with xclip reached Wine's clipboard late, after
        the program's copy, under load.)"""
        self.marks += 1
        mark = f"dovrina-mark-{self.marks}"
        subprocess.run([self.args.clip_mark, mark], check=True, timeout=60)
        if ui.clipboard_becomes(mark, 10) != mark:
            raise RuntimeError(f"the clipboard mark {mark!r} put through Wine did not reach X in 10 s")
        return mark

    def copy_goals(self, wid, fields, what):
        """Ctrl+C in the goals window: with `fields` (the calculator's texts, "fumo" ticked, either
        sex) the copy is report_oracle's; without, it is well formed."""
        mark = self.mark_clipboard()
        ui.xdotool("windowfocus", "--sync", wid, timeout=10)
        ui.key("ctrl+c")
        if fields is None:
            deadline = time.monotonic() + 5
            while (copied := ui.read_clipboard()) == mark and time.monotonic() < deadline:
                time.sleep(0.1)
            problems = ui.goals_problems(copied, self.symbol, EOL)
            if problems:
                raise Failure(f"after {what}, the goals window's copy is not well formed: {problems}; "
                              f"copied {copied!r}")
        else:
            expected = [self.oracle.goals(fields, [male, True, False, False, False], EOL)
                        for male in (True, False)]
            copied = ui.clipboard_becomes(expected[0], 5)
            if copied not in expected:
                copied = ui.clipboard_becomes(expected[1], 1)
            if copied not in expected:
                raise Failure(f"after {what}, the goals window's copy for fields {fields!r} with "
                              f"\"fumo\" is not report_oracle's (a man's): "
                              + ui.text_mismatch(expected[0], copied, EOL))
        self.counts["goals copies"] += 1
        if ui.GOALS_ROWS[0] in copied:
            self.counts["goals copies with rows"] += 1

    def type_patient(self, values):
        """F8, then the values by Enter and "fumo" ticked."""
        ui.key("F8")
        self.answers(ANSWER_BOUND, "F8")
        ui.xdotool("type", "--delay", "20", values[0])
        for value in values[1:]:
            ui.key("Return")
            ui.xdotool("type", "--delay", "20", value)
        ui.key("Return", "Return", "Return", "space")

    def check_goals(self, what):
        """F2 on the checked patient, its copy; then, left open, F8 and a second patient typed into
        the calculator, which keeps the focus: the copy follows. Escape closes it."""
        title = ui.goals_title(self.app.title)
        self.app.focus()
        ui.key("F2")
        self.answers(ANSWER_BOUND, "F2")
        try:
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$"],
                                   capture_output=True, text=True, timeout=20).stdout.split()
        except subprocess.TimeoutExpired:
            found = []
        if not found:
            raise Failure(f"after {what}, F2 did not open the goals window")
        goals = found[0]
        self.copy_goals(goals, PATIENT + [PATIENT_LDL], f"{what}, F2")
        # Values a patient may have, complete or not (an age out of range), seeded as the rest.
        second = [str(self.rng.randint(30, 75)), str(self.rng.randint(90, 200)), str(self.rng.randint(120, 320)),
                  str(self.rng.randint(25, 90)), str(self.rng.randint(50, 390))]
        self.app.focus()
        self.type_patient(second)
        self.answers(ANSWER_BOUND, "a second patient")
        if goals not in ui.visible_windows():
            raise Failure(f"after {what}, the goals window closed as a patient was typed into the calculator")
        # Had the goals window taken the focus, the rest of the keys would not reach the fields. The
        # LDL field's text is not one of the goals' inputs.
        self.copy_goals(goals, second + [""], f"{what}, F8 and {second} with the goals window open")
        self.close_boxes(f"{what}, the goals window", check_goals=False)
        self.app.activate()

    def expected_reports(self):
        reports = set()
        for male in (True, False):
            for ischaemic in (False, True):
                kind, *rest = self.oracle.ask(PATIENT + [PATIENT_LDL], [male, True, False, False, ischaemic])
                if kind != "REPORT":
                    raise RuntimeError(f"report_oracle refused the patient: {rest}")
                reports.add(rest[0])
        return reports

    def check_report(self, what, goals=True):
        """F8, the patient by Enter, "fumo" ticked, F5, Ctrl+C: one of the expected reports; then,
        unless told not to, the goals window's copies (check_goals)."""
        self.owners.end()
        self.app.activate()
        self.type_patient(PATIENT)
        ui.key("F5")
        self.answers(ANSWER_BOUND, "F5")
        self.close_boxes("F5")
        mark = self.mark_clipboard()
        ui.key("ctrl+c")
        deadline = time.monotonic() + 5
        while (copied := ui.read_clipboard()) == mark and time.monotonic() < deadline:
            time.sleep(0.1)
        if copied not in self.expected_reports():
            raise Failure(f"after {what}, the copied report is not one the core computes: {copied!r}; "
                          f"expected one of {sorted(self.expected_reports())!r}")
        self.counts["reports"] += 1
        if goals:
            self.check_goals(what)

    # ---- events ----

    def event(self, n):
        r = self.rng.random()
        if r < 0.55:
            k = self.rng.choice(KEYS)
            self.counts["keys"] += 1
            ui.key(k)
            return f"key {k}", linux.PRESSING.search(k) is not None, ANSWER_BOUND
        if r < 0.70:
            text = self.rng.choice(linux.TYPED)
            self.counts["texts"] += 1
            ui.xdotool("type", "--delay", "4", text)
            return f"typed {text!r}", " " in text, ANSWER_BOUND  # a blank presses a button
        if r < 0.85:
            x = self.rng.randrange(self.app.width)
            y = self.rng.randrange(30, self.app.height)
            if 0 <= x < 66 and 190 <= y < 270:  # "chiudi", wherever the menu bar puts it
                x += 70
            self.counts["clicks"] += 1
            click(self.app.wid, x, y)
            return f"click at {x},{y}", False, ANSWER_BOUND
        name, data = self.rng.choice(self.texts)
        self.owners.own(data)
        hung = self.rng.random() < 0.15
        if hung:
            self.owners.hang()
            self.counts["hung pastes"] += 1
        how = self.rng.choice(["ctrl+v", "shift+Insert"])
        self.counts["pastes"] += 1
        ui.key(how)
        return f"paste {name} by {how}{' from a stopped owner' if hung else ''}", False, (
            HUNG_ANSWER_BOUND if hung else ANSWER_BOUND)

    def run(self):
        self.app.start()
        self.rss.append(("start", self.app.rss()))
        self.check_report("start")
        for n in range(1, self.args.events + 1):
            try:
                self.step(n)
            except (Failure, ui.Failure) as failure:
                if not self.args.soak:
                    raise
                self.fail(failure, n)
                self.recover()
        # The goals were checked at the start and every 100 events: the time of a run stays as it was.
        self.check_report("the last event", goals=False)
        self.big_pastes()
        self.rss.append(("end", self.app.rss()))

    def step(self, n):
        what, presses, bound = self.event(n)
        what = f"event {n}: {what}"
        self.recent.append(what)
        time.sleep(0.02)
        code = self.app.exit_code()
        if code is None:
            try:
                self.answers(bound, what)
            except Failure:
                code = self.app.exit_code()
                if code is None or not presses:
                    raise
        self.owners.resume()
        if code is not None:
            if code != 0 or not presses:
                self.crashes += code != 0
                raise Failure(f"the program ended with exit code {code} after {what}")
            self.counts["closes"] += 1
            self.app.start()
            return
        self.close_boxes(what)
        if n % 100 == 0:
            self.check_report(what)
            print(f"  {n} events: longest answer {self.longest[0]:.2f} s ({self.longest[1]}), "
                  f"VmRSS {self.app.rss()} kB, {self.counts}", flush=True)

    def fail(self, failure, n):
        self.failures.append((n, str(failure)))
        print(f"FAIL at event {n}: {failure}", file=sys.stderr)
        print("  the events up to it:\n    " + "\n    ".join(self.recent), file=sys.stderr, flush=True)

    def recover(self):
        """Soak only: on from a clean state, with a new program when it died or does not answer."""
        self.owners.end()
        if self.app.exit_code() is None:
            try:
                self.close_boxes("the recovery", check_goals=False)
                self.app.activate()
                ui.key("F8")
                self.answers(ANSWER_BOUND, "F8 after a failure")
                return
            except (Failure, ui.Failure, subprocess.TimeoutExpired):
                pass
        self.app.kill()
        self.app.start()

    def figures(self, events):
        starts = [kb for when, kb in self.rss if when == "start"]
        ends = [kb for when, kb in self.rss if when == "end"]
        print(f"figures: events {events}, crashes {self.crashes}, failures {len(self.failures)}, "
              f"longest answer {self.longest[0]:.2f} s ({self.longest[1]}), "
              f"VmRSS start {starts[0] if starts else None} kB, end {ends[-1] if ends else None} kB, "
              f"{self.counts}", flush=True)

    def big_pastes(self):
        """A megabyte into the report (reached by Shift+Tab from the first field) and a field."""
        for name, data in self.texts[1:3]:
            for target, keys in (("a field", ["F8"]), ("the report", ["F8", "shift+Tab"])):
                self.app.focus()
                ui.key(*keys)
                self.owners.own(data)
                sent = time.monotonic()
                ui.key("ctrl+v")
                self.answers(ANSWER_BOUND, f"{name} pasted into {target}")
                print(f"  {name} into {target}: answered after {time.monotonic() - sent:.2f} s",
                      flush=True)
                self.owners.end()
        self.check_report("the big pastes", goals=False)

    def close(self):
        self.owners.end()
        code = None
        try:
            code = self.app.stop()
        finally:
            self.oracle.close()
            self.pinger.close()
        if code != 0:
            raise Failure(f"exit code after F12: {code}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--launcher", required=True)
    parser.add_argument("--oracle", required=True)
    parser.add_argument("--clip-mark", required=True)
    parser.add_argument("--title", required=True)
    parser.add_argument("--events", type=int, default=300)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--locale", default="C.UTF-8")
    parser.add_argument("--soak", action="store_true", help="go on after failures, restarting after a crash")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        use = Run(args, scratch)
        try:
            use.run()
            use.close()
        except (Failure, ui.Failure) as e:
            print(f"FAIL: {e}", file=sys.stderr)
            print("  the events up to it:\n    " + "\n    ".join(use.recent), file=sys.stderr)
            use.log.flush()
            with open(use.log.name, "rb") as log:
                said = log.read().decode("utf-8", "replace").strip()
            if said:
                print("  the program said:\n" + said[-3000:], file=sys.stderr)
            use.owners.end()
            use.app.kill()
            use.failures.append((args.events, str(e)))
        use.figures(args.events)
    return 1 if use.failures else 0


if __name__ == "__main__":
    sys.exit(main())
