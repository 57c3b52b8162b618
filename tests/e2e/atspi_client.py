"""A screen reader's view of the running calculator, through AT-SPI.

Finds the window, checks what each control is called and described as, types a patient with
xdotool into the focused window while listening for name and description changes, then reads the
report and the values in SI units. Prints every failure and exits 1 if there was any.

Usage: atspi_client.py WINDOW_TITLE DECIMAL_SEPARATOR (every decimal shown uses the separator).
"""
import re
import subprocess
import sys
import threading

import pyatspi
from gi.repository import GLib

from uidriver import BOX_NAMES, BUTTON_NAMES, FIELD_NAMES, REPORT_NAME, descendants

if len(sys.argv) != 3:
    sys.exit(__doc__)
TITLE, SEPARATOR = sys.argv[1:]


def decimal(text):
    """A number as the program shows it under the locale: written here with a point."""
    return text.replace(".", SEPARATOR)


# Descriptions once the patient is typed, by control name: a field's hint, then the converted value.
DESCRIBED_AFTER_TYPING = {
    FIELD_NAMES[1]: FIELD_NAMES[1] + "; " + decimal("18.67 kPa"),
    FIELD_NAMES[2]: FIELD_NAMES[2] + "; " + decimal("5.69 mmol/L"),
    FIELD_NAMES[3]: FIELD_NAMES[3] + "; " + decimal("1.16 mmol/L"),
    FIELD_NAMES[4]: FIELD_NAMES[4] + "; " + decimal("1.69 mmol/L"),
    FIELD_NAMES[5]: FIELD_NAMES[5] + "; " + decimal("3.7 mmol/L"),
    "stima del rischio di eventi cardiovascolari a 10 anni": decimal("rischio a 10 anni: 23.41 %"),
}
# The labels beside the fields that show each value in SI units, by what they are described as;
# each is read as the value it shows, with its unit, and as nothing while it shows nothing.
LABELS_AFTER_TYPING = {
    "pressione sistolica in kPa": decimal("18.67 kPa"),
    "colesterolo totale in mmol/L": decimal("5.69 mmol/L"),
    "HDL colesterolo in mmol/L": decimal("1.16 mmol/L"),
    "trigliceridemia in mmol/L": decimal("1.69 mmol/L"),
    "LDL colesterolo in mmol/L": decimal("3.7 mmol/L"),
}
# Each button's description, by its name.
BUTTONS = dict(zip(BUTTON_NAMES, ["calcola il rischio e controlla i valori", "cancella i valori e il referto",
                                  "copia il referto negli appunti", "chiude il programma"]))
SCALE = "stima del rischio di eventi cardiovascolari a 10 anni"
# Man, 50, 140 mmHg, total 220, HDL 45, triglycerides 150, smoker: Enter walks the fields, the sex
# button and on to "fumo", where Space ticks the box. One xdotool run each: "type" would take the
# rest of a chained command line as text.
PATIENT = [["type", "--delay", "30", "50"], ["key", "Return"], ["type", "--delay", "30", "140"],
           ["key", "Return"], ["type", "--delay", "30", "220"], ["key", "Return"],
           ["type", "--delay", "30", "45"], ["key", "Return"], ["type", "--delay", "30", "150"],
           ["key", "--delay", "30", "Return", "Return", "Return", "space"]]
FIRST_LINE = decimal("Stima rischio CV a 5  anni : 11.08")
SECOND_LINE = decimal("Stima rischio CV a 10 anni: 23.41")
PATIENCE_MS = 30000  # against hangs only

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def find_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name.startswith(TITLE):
                return window
    return None


def by_role(window, role):
    return [node for node in descendants(window) if node.getRole() == role]


def value_labels(window):
    """The SI value labels: description to names, one name per label so a double shows."""
    labels = {}
    for node in by_role(window, pyatspi.ROLE_LABEL):
        if node.description in LABELS_AFTER_TYPING:
            labels.setdefault(node.description, []).append(node.name)
    return labels


def text_of(node):
    # To the end (-1): a length read first may be stale by the time the text is read.
    return node.queryText().getText(0, -1)


def check_controls(window):
    fields = [node for node in by_role(window, pyatspi.ROLE_TEXT) if node.name in FIELD_NAMES]
    check([f.name for f in fields] == FIELD_NAMES, f"entry fields, in order: {[f.name for f in fields]}")
    for field in fields:
        hint = field.name
        check(field.description == hint, f"field {hint!r} described as {field.description!r}")

    boxes = by_role(window, pyatspi.ROLE_RADIO_BUTTON) + by_role(window, pyatspi.ROLE_CHECK_BOX)
    check([b.name for b in boxes] == BOX_NAMES, f"boxes: {[b.name for b in boxes]}")
    check(boxes and boxes[0].description == "sesso del paziente", "the M button does not say it chooses the sex")
    check(len(boxes) == 6 and boxes[5].description == "paziente con cardiopatia ischemica",
          "'card. isch.' is not described by its hint")

    buttons = {b.name: b.description for b in by_role(window, pyatspi.ROLE_PUSH_BUTTON)}
    check(buttons == BUTTONS, f"buttons: {buttons}")

    reports = [node for node in by_role(window, pyatspi.ROLE_TEXT) if node.name == REPORT_NAME]
    check(len(reports) == 1 and reports[0].description, f"no described text named {REPORT_NAME!r}")

    charts = by_role(window, pyatspi.ROLE_CHART)
    check([c.name for c in charts] == [SCALE], f"charts: {[c.name for c in charts]}")

    empty = {role: [""] for role in LABELS_AFTER_TYPING}
    labels = value_labels(window)
    check(labels == empty, f"value labels before typing, description: names: {labels}")


def type_patient(window):
    """Types the patient; returns the report's text, the names of the controls whose description
    changed meanwhile and the descriptions of those whose name did."""
    changes = set()
    renamed = set()

    def on_change(event):
        # Qt sends the object, not the new text, as the event's value: the name says which control.
        changes.add(event.source.name)

    def on_rename(event):
        # A value label's name is its value: its description says which label it is.
        renamed.add(event.source.description)

    registry = pyatspi.Registry
    registry.registerEventListener(on_change, "object:property-change:accessible-description")
    registry.registerEventListener(on_rename, "object:property-change:accessible-name")
    report = [node for node in by_role(window, pyatspi.ROLE_TEXT) if node.name == REPORT_NAME][0]
    typed = {"exit codes": []}

    def type_keys():
        for command in PATIENT:
            typed["exit codes"].append(subprocess.run(["xdotool"] + command, timeout=30).returncode)

    typing = threading.Thread(target=type_keys)
    typing.start()
    seen = {"report": ""}

    def poll():
        seen["report"] = text_of(report)
        done = not typing.is_alive() and SECOND_LINE in seen["report"]
        if done and changes >= DESCRIBED_AFTER_TYPING.keys() and renamed >= LABELS_AFTER_TYPING.keys():
            registry.stop()
            return False
        return True

    def give_up():
        registry.stop()
        return False

    GLib.timeout_add(100, poll)
    GLib.timeout_add(PATIENCE_MS, give_up)
    registry.start()
    registry.deregisterEventListener(on_change, "object:property-change:accessible-description")
    registry.deregisterEventListener(on_rename, "object:property-change:accessible-name")
    typing.join()
    check(typed["exit codes"] == [0] * len(PATIENT), f"xdotool exit codes: {typed['exit codes']}")
    return seen["report"], changes, renamed


def main():
    window = None
    deadline = GLib.get_monotonic_time() + PATIENCE_MS * 1000
    while window is None and GLib.get_monotonic_time() < deadline:
        window = find_window()
        if window is None:
            GLib.usleep(200000)
    if window is None:
        print(f"FAIL: no window {TITLE!r} on the accessibility bus", file=sys.stderr)
        return 1

    check_controls(window)
    report, changes, renamed = type_patient(window)

    lines = re.split(r"\r?\n", report)
    check(lines[0] == FIRST_LINE and len(lines) > 1 and lines[1] == SECOND_LINE,
          f"report read through AT-SPI: {report!r}")
    # Told as they happen, so a screen reader's copy stays current.
    described = {node.name: node.description for node in descendants(window)}
    for name, value in DESCRIBED_AFTER_TYPING.items():
        check(name in changes, f"no description change announced for {name!r}")
        check(described.get(name) == value, f"{name!r} now described as {described.get(name)!r}")
    labels = value_labels(window)
    for role, value in LABELS_AFTER_TYPING.items():
        check(role in renamed, f"no name change announced for the label {role!r}")
        check(labels.get(role) == [value], f"the label {role!r} now read as {labels.get(role)!r}")

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
