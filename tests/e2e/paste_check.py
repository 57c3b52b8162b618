"""Hostile pastes into the real window, each timed.

1. Into the report and into a field, by Ctrl+V, Shift+Insert and the middle button, while the
   clipboard's (or the selection's) owner is stopped and never answers: the program must not die and
   must answer a screen reader again within 6 s of each paste. Then the same while a new owner takes
   the clipboard every few milliseconds.
2. A megabyte of digits in one line (and a megabyte with spaces) into the report and into fields: the
   window must answer again within 2 s, the report must hold at most 3,000 characters (typing at the
   limit adds nothing) and a field at most its length limit.

Every measured time is printed. Run by paste_e2e.sh, which sets up the display and the buses.
Usage: paste_check.py BINARY TITLE (an empty TITLE: the program's first window)
"""
import os
import random
import sys
import tempfile
import time
import traceback

import uidriver as ui

HUNG_BOUND = 6.0  # one wait of the toolkit for an owner that never answers, about 5 s
BIG_BOUND = 2.0  # the window's goal is 0.5 s; generous for a loaded CI machine
# After a paste from a stopped owner, the program used to die about 5 s later.
CRASH_WATCH = 3.0
PENDING = "needs the clipboard fix in src/qt (one read of the clipboard per paste, report limit 3,000)"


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
