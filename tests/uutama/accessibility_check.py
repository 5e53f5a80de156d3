#!/usr/bin/python3
"""Reads the running program's window through AT-SPI, as a screen reader does.

Checks: the window is a frame named "Sebutangka" holding the controls with
their names and roles; no notification is shown before anything was
announced; no control claims to control another one; typing
"1234567" through the entry's editable text and pressing "Terbilang" through
its action puts the whole result into the label "Hasil" (its text and its
description), and the change is announced by events; every piece of text
(character, word, sentence, line) of the entry and the result is answered
without delay.
   accessibility_check.py PID
"""
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
DEADLINE = 30  # seconds for anything to appear
RESULT = ("Nominal :\n1.234.567\n\nTerbilang :\n"
          "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh ")

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def find_application():
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == PID and app.childCount > 0:
                    return app
            except Exception:  # an application that went away meanwhile
                pass
        time.sleep(0.2)
    return None


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    out.append((depth, node))
    for child in node:
        if child is not None:
            walk(child, depth + 1, out)
    return out


def describe(nodes):
    for depth, node in nodes:
        print("  " * depth + "[%s] %r" % (node.getRoleName(), node.name))


def by_name(nodes, role, name):
    for _, node in nodes:
        if node.getRole() == role and node.name == name:
            return node
    return None


def wait_for(condition, seconds=DEADLINE):
    """Runs the GLib main loop (so events arrive) until condition() holds."""
    loop = GLib.MainLoop()
    end = time.monotonic() + seconds

    def holds():
        try:
            return condition()
        except Exception as error:  # an interface missing: not (yet) there
            print("  (%s)" % error, file=sys.stderr)
            return False

    def poll():
        if holds() or time.monotonic() > end:
            loop.quit()
            return False
        return True

    GLib.timeout_add(50, poll)
    loop.run()
    return holds()


app = find_application()
if app is None:
    print("FAIL: the program never showed up on the accessibility bus", file=sys.stderr)
    sys.exit(1)

frame = app[0]
nodes = walk(frame)
describe(nodes)
check(frame.getRole() == pyatspi.ROLE_FRAME,
      "the window is a %s, not a frame" % frame.getRoleName())
check(frame.name == "Sebutangka", "the window is named %r" % frame.name)

controls = {
    "Angka": pyatspi.ROLE_TEXT,
    "Terbilang": pyatspi.ROLE_PUSH_BUTTON,
    "Baca": pyatspi.ROLE_PUSH_BUTTON,
    "Baca otomatis": pyatspi.ROLE_CHECK_BOX,
    "Salin": pyatspi.ROLE_PUSH_BUTTON,
    "Threaded (async)": pyatspi.ROLE_CHECK_BOX,
    "Hasil": pyatspi.ROLE_LABEL,
}
found = {}
for name, role in controls.items():
    found[name] = by_name(nodes, role, name)
    check(found[name] is not None, "no %s named %r" % (pyatspi.Role(role), name))

# Nothing has been announced yet: no notification with an old text (the
# start-up result) waits in the tree.
for _, node in nodes:
    check(node.getRole() != pyatspi.ROLE_NOTIFICATION or
          not node.getState().contains(pyatspi.STATE_SHOWING),
          "a notification %r shown before anything was announced" % node.name)

for _, node in nodes:
    for relation in node.getRelationSet():
        check(relation.getRelationType() != pyatspi.RELATION_CONTROLLER_FOR,
              "%r claims to control %s" % (node.name, [
                  relation.getTarget(i).name for i in range(relation.getNTargets())]))

if failures:
    sys.exit(1)

# Listen for what the label says when the result changes.
events = []


def heard(event):
    if event.source is not None and event.source.name == "Hasil":
        events.append(event.type)


for kind in ("object:text-changed:insert", "object:property-change:accessible-description"):
    pyatspi.Registry.registerEventListener(heard, kind)
# Let the program learn that someone listens before it speaks.
wait_for(lambda: False, seconds=1)

entry = found["Angka"].queryEditableText()
entry.setTextContents("1234567")
check(wait_for(lambda: found["Angka"].queryText().getText(0, -1) == "1234567"),
      "the entry shows %r, not 1234567" % found["Angka"].queryText().getText(0, -1))

press = found["Terbilang"].queryAction()
names = [press.getName(i) for i in range(press.nActions)]
check("Press" in names, "Terbilang has no Press action (%s)" % names)
press.doAction(names.index("Press") if "Press" in names else 0)

label = found["Hasil"]


def label_text():
    text = label.queryText()
    return text.getText(0, text.characterCount)


check(wait_for(lambda: label_text() == RESULT), "the label's text is not the result")
check(label.description == RESULT, "the label's description is %r" % label.description)
check(label.name == "Hasil", "the label is named %r" % label.name)
check(wait_for(lambda: len(set(events)) == 2),
      "the change was announced by %s only" % sorted(set(events)))



# Every piece of text a reader may ask for (Qt 6.4's own answer to the
# sentence at the end of a text spins forever), at the start, the last
# character and the end of the entry and the result. pyatspi gives up on an
# application that does not answer, so a hang shows as an error.
CALL_DEADLINE = 10  # seconds for one answer; an answer takes milliseconds
BOUNDARIES = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
              pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
              pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
              pyatspi.TEXT_BOUNDARY_LINE_END]
for name in ("Angka", "Hasil"):
    text = found[name].queryText()
    count = text.characterCount
    for boundary in BOUNDARIES:
        for offset in sorted({0, max(0, count - 1), count}):
            for ask in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                what = "%s %s(%d, %s)" % (name, ask.__name__, offset, boundary)
                started = time.monotonic()
                try:
                    piece, start, end = ask(offset, boundary)
                except Exception as error:
                    check(False, "%s: no answer (%s)" % (what, error))
                    continue
                check(time.monotonic() - started < CALL_DEADLINE, "%s took too long" % what)
                check(piece == text.getText(start, end) or (start, end) == (-1, -1),
                      "%s gave %r at %d-%d" % (what, piece, start, end))
# The line Orca speaks for the entry with the caret at its end is all of it.
entry_text = found["Angka"].queryText()
line = entry_text.getTextAtOffset(entry_text.characterCount - 1, pyatspi.TEXT_BOUNDARY_LINE_START)
check(line[0] == "1234567", "the entry's line is %r" % (line,))
check(found["Angka"].name == "Angka", "the program no longer answers")

sys.exit(1 if failures else 0)
