"""Shared by random_use.py, paste_check.py and atspi_client.py: the real calculator started under
the test's Xvfb, driven with xdotool, read back through AT-SPI, and its controls' names; the expected
report from report_oracle; clipboard owners (xclip) that can be changed, stopped and resumed; the
hostile texts pasted.

Run with Debian's own Python (/usr/bin/python3): it has the AT-SPI bindings.
"""
import os
import re
import signal
import subprocess
import sys
import threading
import time

import pyatspi

FIELD_NAMES = [
    "età  espressa in anni",
    "pressione sistolica in mmHg",
    "colesterolo totale in mg/dl",
    "HDL colesterolo in mg/dl",
    "trigliceridemia in mg/dl",
    "LDL colesterolo in mg/dl",
]
# What the user may type or paste into each field.
FIELD_LIMITS = [3, 3, 3, 3, 4, 4]
BOX_NAMES = ["M, sesso maschile", "F, sesso femminile", "fumo", "diabete", "IVS", "card. isch."]
BUTTON_NAMES = ["calcola", "azzera", "copia", "chiudi"]
REPORT_NAME = "referto"
ERROR_CAPTION = "Errore in fase input"
# The most the user may put in the report, in UTF-16 units as the program and AT-SPI count them
# (an emoji is two).
REPORT_USER_LIMIT = 3000
# Answers are timed, never cut short: a 15 s hang must be measured, not mistaken for a death.
ATSPI_TIMEOUT_MS = 30000


def report_texts():
    """The report's advice texts from the one copy every test layer compares with
    (tests/common/ReportTexts.h): each `NAME = "..." "...";`, its adjacent literals joined."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common", "ReportTexts.h")
    with open(path, encoding="utf-8") as f:
        source = f.read()
    texts = {}
    for name, literals in re.findall(r"\b(k\w+)\s*=\s*((?:\s*\"(?:[^\"\\]|\\.)*\")+)\s*;", source):
        texts[name] = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', literals))
    return texts


_TEXTS = report_texts()
ADVICE_BASE = ["", _TEXTS["kRule1"], _TEXTS["kRule2"], _TEXTS["kRule3"]]
ADVICE_ISCHAEMIC = [_TEXTS["kRule4"], _TEXTS["kRule5"]]
LDL_WARNING = _TEXTS["kWarning"]

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "WARNING: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer")

DEVNULL = subprocess.DEVNULL


def vm_rss(pid):
    """A process's resident memory in kB, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None

class Failure(Exception):
    """A check failed; `pending` names the program fix it waits for, if any."""

    def __init__(self, message, pending=None):
        super().__init__(message)
        self.pending = pending


def xdotool(*args, timeout=20):
    """Runs xdotool; its exit code (xdotool itself hanging is a failure of the test machine)."""
    return subprocess.run(["xdotool", *map(str, args)], stdout=DEVNULL, stderr=DEVNULL,
                          timeout=timeout).returncode


def key(*keys):
    """Presses the keys in turn (xdotool's own delay is 12 ms a key)."""
    return xdotool("key", "--delay", "4", *keys)


def click(x, y, button=1, count=1):
    """Moves to (x, y) and clicks; twice or three times is a double or triple click. Down and up
    by hand: xdotool's "click" waits 100 ms after each."""
    steps = ["mousemove", x, y]
    for i in range(count):
        if i:
            steps += ["sleep", "0.03"]
        steps += ["mousedown", button, "mouseup", button]
    return xdotool(*steps)


def xdotool_out(*args, timeout=20):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True,
                            timeout=timeout)
    return result.stdout if result.returncode == 0 else ""


def visible_windows():
    return set(xdotool_out("search", "--onlyvisible", "--class", "").split())


def focus_if_shown(wid, timeout=10):
    """Gives `wid` the X focus. False when it was hidden meanwhile (a box or a goals window that
    closed between being listed and being focused): waiting on its focus would never end."""
    try:
        xdotool("windowfocus", "--sync", wid, timeout=timeout)
        return True
    except subprocess.TimeoutExpired:
        if str(wid) in visible_windows():
            raise
        return False


def window_name(wid):
    return xdotool_out("getwindowname", wid).rstrip("\n")


def override_redirect(wid):
    """Menus and tool tips are override-redirect windows; boxes are not."""
    out = subprocess.run(["xwininfo", "-id", str(wid)], capture_output=True, text=True, timeout=10).stdout
    return "Override Redirect State: yes" in out


def window_rect(wid):
    """A top-level window's place on the screen: x, y, width, height (its frame aside)."""
    out = subprocess.run(["xwininfo", "-id", str(wid)], capture_output=True, text=True, timeout=10).stdout
    field = {k.strip(): v.strip() for k, _, v in (line.partition(":") for line in out.splitlines())}
    return tuple(int(field[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def decimal_symbol(locale_name):
    env = dict(os.environ, LC_ALL=locale_name)
    out = subprocess.run(["locale", "decimal_point"], env=env, capture_output=True, text=True).stdout
    return out.strip()


# ---- The report -------------------------------------------------------------------------------

def number_pattern(symbol, decimals):
    """The program's "##.##"/"###.#" texts: no leading or trailing zero, empty for zero."""
    s = re.escape(symbol)
    return rf"(\d*(?:{s}\d{{1,{decimals}}})?)"


def parse_number(text, symbol):
    return float(text.replace(symbol, ".")) if text not in ("", symbol) else 0.0


def report_problems(text, symbol):
    """Why a report the program wrote is not well formed; empty when it is (or is empty)."""
    if text == "":
        return []
    lines = text.split("\n")
    two = number_pattern(symbol, 2)
    one = number_pattern(symbol, 1)
    problems = []
    m5 = re.fullmatch("Stima rischio CV a 5  anni : " + two, lines[0])
    m10 = re.fullmatch("Stima rischio CV a 10 anni: " + two, lines[1]) if len(lines) > 1 else None
    if not m5 or not m10:
        return [f"the first lines are not the two risks: {lines[:2]!r}"]
    p5, p10 = parse_number(m5.group(1), symbol), parse_number(m10.group(1), symbol)
    if not 0 <= p5 <= p10 <= 100:
        problems.append(f"risks out of order or range: 5 years {p5}, 10 years {p10}")
    rest = lines[2:]
    ldl = None
    if rest and rest[0].startswith("stima valore colesterolo LDL : "):
        m = re.fullmatch("stima valore colesterolo LDL : " + one, rest[0])
        if not m:
            problems.append(f"LDL line: {rest[0]!r}")
        else:
            ldl = parse_number(m.group(1), symbol)
        rest = rest[1:]
    if not rest or rest[0] not in ADVICE_BASE:
        return problems + [f"no advice line where one belongs: {rest[:1]!r}"]
    base = rest[0]
    rest = rest[1:]
    if rest and rest[0] in ADVICE_ISCHAEMIC:
        rest = rest[1:]
    warning = bool(rest) and rest[0] == LDL_WARNING
    if warning:
        rest = rest[1:]
    if rest:
        problems.append(f"lines after the advice: {rest!r}")
    # An LDL figure comes from an estimate or a typed value, the warning from neither.
    if warning and ldl is not None:
        problems.append("both an LDL figure and the warning that there is none")
    # The advice follows the 10-year risk (20 %), printed rounded to two decimals.
    if base == ADVICE_BASE[1] and p10 > 20:
        problems.append(f"the advice for a risk under 20 % with a 10-year risk of {p10}")
    if base in ADVICE_BASE[2:] and p10 < 20:
        problems.append(f"the advice for a risk of 20 % or more with a 10-year risk of {p10}")
    return problems


# ---- The goals window ---------------------------------------------------------------------------

GOALS_HEADING = "Obiettivi\t5 anni\t10 anni"
GOALS_INCOMPLETE = "Dati incompleti: età 32-72, sistolica, colesterolo, HDL e trigliceridi"
GOALS_CAVEAT = "Stime della stessa equazione; ipotizzano la piena reversibilità dei fattori modificati."
# The rows in their order; the three between the first and "Tutti" are the single goals.
GOALS_ROWS = ["Rischio attuale", "Senza fumo", "Pressione sistolica 120 mmHg",
              "Colesterolo totale fino a 160, HDL almeno 45 mg/dl", "Tutti gli obiettivi insieme",
              "Persona di riferimento"]


def goals_title(title):
    return "Obiettivi - " + title


def cuore_title(title):
    return "Punteggio CUORE - " + title


def goals_problems(text, symbol, eol):
    """Why a copy of the goals window is not well formed, for field texts the driver cannot
    read; empty when it is."""
    lines = text.split(eol)
    if lines[0] != GOALS_HEADING:
        return [f"the first line is not the heading: {lines[0]!r}"]
    if lines[1:] == [GOALS_INCOMPLETE]:
        return []
    if len(lines) < 5 or lines[-1] != GOALS_CAVEAT:
        return [f"neither the incomplete-data line nor rows, the age and the caveat: {lines[1:]!r}"]
    number = rf"(\d+){re.escape(symbol)}(\d\d)"
    labels, problems = [], []
    for line in lines[1:-2]:
        m = re.fullmatch(rf"([^\t]+)\t{number}\t{number}", line)
        if not m or m.group(1) not in GOALS_ROWS:
            problems.append(f"not a row: {line!r}")
            continue
        labels.append(m.group(1))
        p5, p10 = (float(f"{m.group(i)}.{m.group(i + 1)}") for i in (2, 4))
        if not 0 <= p5 <= p10 <= 100 or m.group(2) != str(int(m.group(2))):
            problems.append(f"risks out of order, range or form: {line!r}")
    # Whole years within the ages the equation was derived on, words outside them.
    age = re.fullmatch(r"Età cardiovascolare\t(?:([1-9]\d*) anni|meno di 30 anni|oltre 74 anni)", lines[-2])
    if not age or age.group(1) and not 30 <= int(age.group(1)) <= 74:
        problems.append(f"not the cardiovascular age: {lines[-2]!r}")
    singles = [label for label in labels if label in GOALS_ROWS[1:4]]
    wanted = [GOALS_ROWS[0]] + singles + (GOALS_ROWS[4:5] if len(singles) >= 2 else []) + GOALS_ROWS[5:]
    if labels != wanted:
        problems.append(f"rows {labels!r}, not in order or with \"Tutti\" out of place")
    return problems


def read_clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          timeout=10).stdout.decode("utf-8", "replace")


def clipboard_becomes(wanted, seconds, prefix=False):
    """Polls the clipboard for a bounded time until it holds `wanted` (a text, or a list of texts
    any of which will do; with `prefix`, a text it begins with); returns what it held last."""
    deadline = time.monotonic() + seconds
    choices = wanted if isinstance(wanted, list) else [wanted]
    while True:
        got = read_clipboard()
        if any(got.startswith(w) if prefix else got == w for w in choices) or time.monotonic() > deadline:
            return got
        time.sleep(0.1)


def text_mismatch(expected, got, eol):
    """Expected and got, line by line from the first that differs."""
    e, g = expected.split(eol), got.split(eol)
    first = next((i for i in range(max(len(e), len(g))) if e[i:i + 1] != g[i:i + 1]), 0)
    return (f"from line {first + 1}:\n    expected {e[first:]!r}\n    got      {g[first:]!r}\n"
            f"  whole, got: {got!r}")


# ---- The oracle --------------------------------------------------------------------------------

class Oracle:
    """report_oracle as a coprocess: what F5 must do with the fields as they are."""

    def __init__(self, path, symbol):
        self.command = [path, symbol]
        self.proc = self._start()

    def _start(self):
        return subprocess.Popen(self.command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def _exchange(self, line):
        """The oracle's answer to one line, or None if it has ended."""
        try:
            self.proc.stdin.write(line)
            self.proc.stdin.flush()
        except BrokenPipeError:
            return None
        answer = self.proc.stdout.readline()
        return answer or None

    def _request(self, fields, flags, kind=""):
        hexed = [f.encode("utf-8", "surrogatepass").hex() or "-" for f in fields]
        bits = "".join("1" if f else "0" for f in flags)
        line = kind + " ".join(hexed) + " " + bits + "\n"
        answer = self._exchange(line)
        if answer is None:
            # Under Wine the oracle is a Windows program, started in a fresh prefix beside the one
            # under test; it once ended before its first answer. Its answers depend on the request
            # alone, so one new start is safe; a second end is an error.
            code = self.proc.wait(timeout=10)
            print(f"report_oracle ended (exit code {code}); started again", file=sys.stderr)
            self.proc = self._start()
            answer = self._exchange(line)
            if answer is None:
                raise RuntimeError(f"report_oracle ended twice (exit code {self.proc.wait(timeout=10)}) "
                                   f"on {kind}{fields!r} {bits}")
        words = answer.split(" ")
        if words[0] == "BAD":
            raise RuntimeError(f"report_oracle did not understand {kind}{fields!r} {bits}")
        return words

    def ask(self, fields, flags):
        """("ERROR", field number, message) or ("REPORT", text with LF line breaks)."""
        words = self._request(fields, flags)
        if words[0] == "ERROR":
            return ("ERROR", int(words[1]), bytes.fromhex(words[2].strip()).decode())
        if words[0] == "REPORT":
            return ("REPORT", bytes.fromhex(words[1].strip()).decode().replace("\r\n", "\n"))
        raise RuntimeError(f"report_oracle answered {words[0]!r} for {fields!r} {flags}")

    def goals(self, fields, flags, eol="\r\n"):
        """What Ctrl+C in the goals window copies with these field texts and boxes (flags as for
        ask), with `eol` between lines."""
        words = self._request(fields, flags, "GOALS ")
        if words[0] != "GOALS":
            raise RuntimeError(f"report_oracle answered {words[0]!r} to GOALS for {fields!r} {flags}")
        return bytes.fromhex(words[1].strip()).decode().replace("\r\n", eol)

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=10)


# ---- Clipboard owners --------------------------------------------------------------------------

class Owners:
    """xclip processes owning CLIPBOARD and PRIMARY in turn; each serves until another takes the
    selection. They can be stopped (a hung owner) and resumed."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.files = {}
        self.started = 0
        self.current = []  # the owners started last
        self.all = []
        self.stopped = []
        self.lock = threading.Lock()
        self.flapper = None

    def _file(self, data):
        key = hash(data)
        if key not in self.files:
            path = os.path.join(self.scratch, f"clip{len(self.files)}")
            with open(path, "wb") as f:
                f.write(data)
            self.files[key] = path
        return self.files[key]

    def _start(self, data, selection, wait):
        if not wait:
            return subprocess.Popen(["xclip", "-quiet", "-i", "-selection", selection, self._file(data)],
                                    stdout=DEVNULL, stderr=DEVNULL)
        # It says so on its standard error once it owns the selection, and goes on saying things
        # there: a file, not a pipe that would have to be read for as long as it runs.
        said = os.path.join(self.scratch, f"owner{self.started}.err")
        self.started += 1
        with open(said, "wb") as err:
            proc = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", selection, self._file(data)],
                                    stdout=DEVNULL, stderr=err)
        deadline = time.monotonic() + 10
        while b"Waiting" not in open(said, "rb").read():
            if proc.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"xclip did not take the {selection} selection")
            time.sleep(0.005)
        os.unlink(said)
        return proc

    def own(self, data, selections=("clipboard", "primary")):
        """New owners of the selections, serving `data`; returns once they own them."""
        self.reap()
        started = [self._start(data, s, True) for s in selections]
        with self.lock:
            self.current = started
            self.all.extend(started)

    def hang(self):
        """Stops the current owners: they keep the selections and never answer."""
        with self.lock:
            for proc in self.current:
                if proc.poll() is None:
                    proc.send_signal(signal.SIGSTOP)
                    self.stopped.append(proc)

    def resume(self, end=True):
        """Lets the stopped owners go on, ending them if asked."""
        with self.lock:
            for proc in self.stopped:
                if proc.poll() is None:
                    proc.send_signal(signal.SIGCONT)
                    if end:
                        proc.terminate()
            self.stopped = []

    @property
    def hung(self):
        return bool(self.stopped)

    def flap(self, seconds, rng, texts):
        """For `seconds`, a new owner of both selections every few milliseconds, in a thread."""
        def run():
            end = time.monotonic() + seconds
            while time.monotonic() < end:
                data = rng.choice(texts)
                started = [self._start(data, s, False) for s in ("clipboard", "primary")]
                with self.lock:
                    self.current = started
                    self.all.extend(started)
                time.sleep(rng.uniform(0.002, 0.008))
        self.flapper = threading.Thread(target=run, daemon=True)
        self.flapper.start()

    def flapping(self):
        return self.flapper is not None and self.flapper.is_alive()

    def reap(self):
        with self.lock:
            self.all = [p for p in self.all if p.poll() is None]

    def end(self):
        if self.flapper is not None:
            self.flapper.join()
        self.resume(end=True)
        with self.lock:
            for proc in self.all:
                if proc.poll() is None:
                    proc.terminate()
            for proc in self.all:
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proc.kill()
            self.all = []


def hostile_texts():
    """(name, bytes) of what is pasted: sizes, bytes and numbers a field or the report must take
    or refuse without harm."""
    lines = "".join(f"{i:05d} riga di prova, 12.5 mg/dl; età 50\n" for i in range(300))
    return [
        ("10 kB of lines", lines.encode()[:10240]),
        ("1 MB of digits", b"7" * (1 << 20)),
        ("1 MB with spaces", b"123 45 " * ((1 << 20) // 7)),
        ("NUL and control bytes", b"12\x0034\x01\x02\x1b[31m\x07\x7f\x08\r\n\t5\x00"),
        ("invalid UTF-8", b"\xff\xfe5\xc3\x28\xa0\xa1 99 \xe2\x28\xa1\xf0\x28\x8c\xbc\xc0\xaf"),
        ("right-to-left marks", "\u200f72\u202e45\u200e\u202c1".encode()),
        ("emoji", "😀12👍🏽3🇮🇹".encode()),
        ("1e309", b"1e309"),
        ("-0", b"-0"),
        ("nan", b"nan"),
        ("inf", b"inf"),
        ("  +.5e-3", b"  +.5e-3"),
        ("999999999999", b"999999999999"),
        ("comma decimal", b"1,5"),
        ("fullwidth and Arabic-Indic digits", "１２３٤٥".encode()),
        ("two lines of numbers", b"50\r\n140\n"),
        ("empty", b""),
    ]


# ---- The program -------------------------------------------------------------------------------

class Dovrina:
    """The running program: its process, its window, its controls as a screen reader sees them."""

    def __init__(self, binary, title, log_path, env):
        self.binary, self.title, self.log_path, self.env = binary, title, log_path, env
        self.proc = None

    def start(self):
        pyatspi.setTimeout(ATSPI_TIMEOUT_MS, ATSPI_TIMEOUT_MS)
        self.log = open(self.log_path, "ab")
        self.log_start = self.log.tell()
        self.proc = subprocess.Popen([self.binary], stdout=self.log, stderr=self.log, env=self.env)
        deadline = time.monotonic() + 60
        self.wid = None
        while self.wid is None:
            # Without a title given, the program's first window is its main one.
            found = (xdotool_out("search", "--onlyvisible", "--name", f"^{re.escape(self.title)}$")
                     if self.title else xdotool_out("search", "--onlyvisible", "--pid", self.proc.pid)).split()
            if found:
                self.wid = found[0]
                self.title = self.title or window_name(self.wid)
            elif not self.alive() or time.monotonic() > deadline:
                raise Failure(f"no window '{self.title}' (exit status {self.proc.poll()})")
            else:
                time.sleep(0.1)
        self.focus_window()
        self._find_accessibles(deadline)
        self.baseline_windows = visible_windows()
        self.rss_start = self.rss()

    def focus_window(self):
        xdotool("windowfocus", "--sync", self.wid, timeout=10)

    def _find_accessibles(self, deadline):
        while True:
            window = self._accessible_window()
            if window is not None:
                break
            if time.monotonic() > deadline:
                raise Failure(f"no window '{self.title}' on the accessibility bus")
            time.sleep(0.1)
        self.window = window
        nodes = list(descendants(window))
        by = {}
        for node in nodes:
            by.setdefault((node.getRole(), node.name), node)
        self.fields = [by[(pyatspi.ROLE_TEXT, name)] for name in FIELD_NAMES]
        self.report = by[(pyatspi.ROLE_TEXT, REPORT_NAME)]
        self.boxes = [by.get((pyatspi.ROLE_RADIO_BUTTON, n)) or by[(pyatspi.ROLE_CHECK_BOX, n)]
                      for n in BOX_NAMES]
        self.buttons = {n: by[(pyatspi.ROLE_PUSH_BUTTON, n)] for n in BUTTON_NAMES}
        self.rects = {}
        for name, node in ([(n, f) for n, f in zip(FIELD_NAMES, self.fields)]
                           + [(n, b) for n, b in zip(BOX_NAMES, self.boxes)]
                           + list(self.buttons.items()) + [(REPORT_NAME, self.report),
                                                           ("window", window)]):
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.rects[name] = (e.x, e.y, e.width, e.height)
        menu_items = [n for n in nodes if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name in ("opzioni", "info")]
        self.menu_bar_rects = []
        for item in menu_items:
            e = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.menu_bar_rects.append((e.x, e.y, e.width, e.height))

    def _accessible_window(self):
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is None or app.get_process_id() != self.proc.pid:
                    continue
                for window in app:
                    if window is not None and window.name == self.title:
                        self.app = app
                        return window
            except Exception:  # an application going away while listed
                continue
        return None

    # -- reading

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def ping(self):
        """Seconds the program takes to answer a screen reader's question."""
        start = time.monotonic()
        self.fields[0].queryText().characterCount
        return time.monotonic() - start

    def field_texts(self):
        """Each field's text, and its length in UTF-16 units (a NUL cuts what AT-SPI carries)."""
        out = []
        for field in self.fields:
            text = field.queryText()
            out.append((text.getText(0, -1), text.characterCount))
        return out

    def report_text(self):
        """The report's text, and its length in UTF-16 units."""
        text = self.report.queryText()
        return text.getText(0, -1), text.characterCount

    def checked(self):
        return [box.getState().contains(pyatspi.STATE_CHECKED) for box in self.boxes]

    def has_focus(self, node):
        return node.getState().contains(pyatspi.STATE_FOCUSED)

    def focused_name(self):
        for name, node in ([(n, f) for n, f in zip(FIELD_NAMES, self.fields)]
                           + [(n, b) for n, b in zip(BOX_NAMES, self.boxes)]
                           + list(self.buttons.items()) + [(REPORT_NAME, self.report)]):
            if self.has_focus(node):
                return name
        return None

    def rss(self):
        return vm_rss(self.proc.pid)

    def log_text(self):
        with open(self.log_path, "rb") as f:
            f.seek(self.log_start)
            return f.read().decode("utf-8", "replace")

    def sanitizer_report(self):
        text = self.log_text()
        for mark in SANITIZER_MARKS:
            at = text.find(mark)
            if at >= 0:
                # Up to its summary: where it was freed matters as much as where it was used.
                end = text.find("SUMMARY:", at)
                end = text.find("\n", end) if end >= 0 else at + 6000
                return text[max(0, text.rfind("\n", 0, at)):min(end, at + 20000)]
        return None

    def box_labels(self, caption):
        """The texts shown in the open box called `caption`."""
        for window in self.app:
            if window is not None and window.name == caption:
                return [n.name for n in descendants(window) if n.getRole() == pyatspi.ROLE_LABEL]
        return None

    def describe_death(self):
        status = self.proc.poll()
        what = f"killed by signal {-status}" if status is not None and status < 0 else f"exit status {status}"
        report = self.sanitizer_report()
        return what + (f"; sanitizer report:\n{report}" if report else "")

    # -- ending

    def close(self):
        """F12, then the exit status (None: still running 20 s later, then killed)."""
        if not self.alive():
            return self.proc.poll()
        # Press only: the window is gone by the release.
        xdotool("keydown", "F12")
        xdotool("keyup", "F12")
        try:
            return self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None
        finally:
            self.log.close()

    def kill(self):
        if self.alive():
            self.proc.kill()
            self.proc.wait()
        if not self.log.closed:
            self.log.close()


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def inside(rect, x, y, margin=0):
    rx, ry, rw, rh = rect
    return rx - margin <= x < rx + rw + margin and ry - margin <= y < ry + rh + margin


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def uncovered_point(rect, cover, least=4):
    """The centre of rect if cover leaves it free, else the centre of the widest strip of rect that
    cover leaves free (at least `least` pixels across); None when cover hides all of it."""
    x, y, w, h = rect
    if not inside(cover, *centre(rect)):
        return centre(rect)
    cx, cy, cw, ch = cover
    strips = [(x, y, min(w, cx - x), h), (max(x, cx + cw), y, x + w - max(x, cx + cw), h),
              (x, y, w, min(h, cy - y)), (x, max(y, cy + ch), w, y + h - max(y, cy + ch))]
    free = [s for s in strips if s[2] >= least and s[3] >= least]
    if not free:
        return None
    return centre(max(free, key=lambda s: min(s[2], s[3])))
