"""Sebutangka.exe under wine, where a Windows user meets it: the window on
the X server of scripts/windows-test.sh under openbox, keys and clicks sent
through the X server with xdotool, pastes from and copies to the X
clipboard (wine shares it), and the readings captured on the sound
server's null sink. What the window shows is read from inside wine by
tests/windows/windowprobe.c (its controls' texts and states, its message
boxes, the Windows clipboard), as any Windows program could.

Each window starts with no settings of ours in the prefix's registry; the
options test restarts it to see them kept."""
import array
import os
import pathlib
import re
import shutil
import signal
import subprocess
import tempfile
import time

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
ZIP_DIR = pathlib.Path(os.environ["SEBUTANGKA_WINDOWS_DIR"])
EXE = ZIP_DIR / "Sebutangka.exe"
NATIVE = os.environ["SEBUTANGKA_NATIVE_TOOL"]
SPEAK_GAPS = os.environ["SEBUTANGKA_SPEAK_GAPS"]
SHOTS = pathlib.Path(os.environ.get("SEBUTANGKA_SCREENSHOTS", "/tmp"))
TITLE = "Sebutangka"
SETTINGS = r"HKCU\Software\Sebutangka"
# Generous deadlines: wine, the X server and the sound server share a busy
# machine.
DEADLINE = 60

# The controls by their identifiers (mainwindowclass.h).
ENTRY, TERBILANG, AUTO_READ, BACA, THREADED, SALIN, PILIHAN, NOTE, RESULT = range(100, 109)

NINES = "9" * 36
RATE = 22050  # the capture: 16-bit stereo frames per second
FRAME = 4


def wait_for(condition, seconds=DEADLINE, what="condition"):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def stop(process, grace=10):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=grace)


def run(args, text=False):
    """Runs `args` to its end. Its output goes through files, not pipes: a
    program under wine may leave the prefix's services holding a pipe open."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run(args, stdout=out, stderr=err, timeout=DEADLINE)
        out.seek(0)
        err.seek(0)
        done.stdout, done.stderr = out.read(), err.read()
    if text:
        done.stdout, done.stderr = done.stdout.decode(), done.stderr.decode()
    return done


# ---------------------------------------------------------------------------
# The desktop: a window manager on the stage's X server, and the probe

@pytest.fixture(scope="module")
def desktop():
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: b"_NET_SUPPORTING_WM_CHECK(WINDOW)" in run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout, what="openbox")
        yield
    finally:
        stop(wm)


@pytest.fixture(scope="module")
def probe(tmp_path_factory):
    exe = tmp_path_factory.mktemp("probe") / "windowprobe.exe"
    subprocess.run(["x86_64-w64-mingw32-gcc-posix", "-municode", "-Wall", "-Wextra", "-Werror",
                    "-O2", "-o", str(exe), str(ROOT / "tests/windows/windowprobe.c")], check=True,
                   timeout=DEADLINE)
    return Probe(exe)


class Probe:
    """What windowprobe.exe sees of the window."""

    def __init__(self, exe):
        self.exe = exe

    def __call__(self, *args):
        result = run(["wine", str(self.exe), *args])
        return result.returncode, result.stdout.decode("utf-8")

    def controls(self):
        code, out = self("controls", TITLE)
        assert code == 0, "the window is not there"
        found = {}
        for line in out.splitlines():
            ident, cls, visible, enabled, checked, focused, rect, text = line.split("\t", 7)
            found[int(ident)] = dict(
                cls=cls, visible=visible == "1", enabled=enabled == "1", checked=checked == "1",
                focused=focused == "1", rect=tuple(map(int, rect.split())),
                text=text.replace("\\r", "\r").replace("\\n", "\n").replace("\\\\", "\\"))
        return found

    def text(self, ident):
        return self.controls()[ident]["text"]

    def focused(self):
        return next((i for i, c in self.controls().items() if c["focused"]), None)

    def boxes(self):
        return [line.split("\t") for line in self("boxes", TITLE)[1].splitlines()]

    def clipboard(self):
        return self("clipboard")[1].replace("\\r", "\r").replace("\\n", "\n")

    def window(self):
        """The window's client width and height and its DPI. Asked again until
        the probe answers: on a busy machine a wine process started right
        after the prefix's wineserver was restarted once ended without a
        word."""
        last = []

        def answer():
            code, out = self("window", TITLE)
            last[:] = [code, out]
            numbers = out.split()
            return tuple(map(int, numbers)) if code == 0 and len(numbers) == 3 else None

        try:
            return wait_for(answer, what="the window's size and DPI")
        except AssertionError as error:
            raise AssertionError(f"{error}; the probe's last exit code and output: {last}")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=DEADLINE)


class Window:
    """A running Sebutangka.exe and the input a user gives it."""

    def __init__(self, probe):
        self.probe = probe
        self.process = subprocess.Popen(["wine", str(EXE)], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.xid = wait_for(self._find, what="the window by its title")
        xdotool("windowactivate", "--sync", self.xid)
        # Started: the entry has the focus with its "0".
        wait_for(lambda: self.probe.focused() == ENTRY, what="the entry's focus")

    def _find(self):
        found = run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"]).stdout.split()
        return found[0].decode() if found else None

    def origin(self):
        """The client area's top left corner on the screen (xwininfo's: under
        a window manager xdotool's counts the frame's title bar twice)."""
        info = run(["xwininfo", "-id", self.xid], text=True).stdout
        corner = dict(re.findall(r"Absolute upper-left (X|Y):\s+(-?\d+)", info))
        return int(corner["X"]), int(corner["Y"])

    def click(self, ident, button=1):
        x, y, w, h = self.probe.controls()[ident]["rect"]
        left, top = self.origin()
        xdotool("mousemove", "--sync", str(left + x + w // 2), str(top + y + h // 2))
        xdotool("click", str(button))

    def key(self, *keys):
        xdotool("key", "--delay", "60", *keys)

    def type(self, text):
        xdotool("type", "--delay", "60", text)

    def entry(self):
        return self.probe.text(ENTRY)

    def result(self):
        return self.probe.text(RESULT)

    def close(self):
        """Asks the window to close; its program ends within the deadline."""
        if self.process.poll() is None:
            self.probe("close", TITLE)
            try:
                self.process.wait(timeout=DEADLINE)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=10)
                raise AssertionError("the window did not close")
        return self.process.returncode


def clear_settings():
    run(["wine", "reg", "delete", SETTINGS, "/f"])


def settings():
    """The values kept under the settings key, by name; None without the key."""
    result = run(["wine", "reg", "query", SETTINGS])
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.decode("utf-8", "replace").splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1].startswith("REG_"):
            values[parts[0]] = " ".join(parts[2:])
    return values


@pytest.fixture
def window(desktop, probe):
    clear_settings()
    opened = Window(probe)
    try:
        yield opened
    finally:
        opened.close()
        for box in probe.boxes():
            pytest.fail(f"a box was left open: {box}")


def result_of(nominal, words):
    return f"Nominal :\r\n{nominal}\r\n\r\nTerbilang :\r\n{words}"


# ---------------------------------------------------------------------------
# The program's resources, as Windows finds them

def test_exe_carries_manifest_icon_version_and_every_recording(probe):
    code, manifest = probe("resource", str(EXE), "24", "1")
    assert code == 0
    for needed in ['name="Microsoft.Windows.Common-Controls" version="6.0.0.0"', "PerMonitorV2",
                   'level="asInvoker"']:
        assert needed in manifest
    assert probe("resource", str(EXE), "14", "MAINICON")[1] != "-1\n"  # RT_GROUP_ICON
    strings = run(["x86_64-w64-mingw32-strings", "-el", str(EXE)]).stdout.decode()
    assert "Sebutangka.exe" in strings and os.environ["SEBUTANGKA_VERSION"] in strings
    # Every recording by its name, whatever the letter case, byte for byte.
    wavs = sorted((ROOT / "res/words").glob("*.wav"))
    names = [n for wav in wavs for n in (wav.stem, wav.stem.lower(), wav.stem.capitalize())]
    code, sizes = probe("resource", str(EXE), "WAVE", *names, "SATUAN")
    assert code == 0
    expected = [wav.stat().st_size for wav in wavs for _ in range(3)] + [-1]
    assert list(map(int, sizes.split())) == expected


# ---------------------------------------------------------------------------
# The entry, the result, the clipboard

def test_typing_keeps_digits_and_enter_and_alt_t_show_the_result(window):
    # The "0" is selected at start: the first digit replaces it; a letter,
    # a space, a dot and a minus are refused; Backspace works.
    window.type("12a .-3")
    wait_for(lambda: window.entry() == "123", what="the typed digits")
    window.key("BackSpace")
    wait_for(lambda: window.entry() == "12", what="Backspace")
    assert window.result() == result_of("0", "Nol")  # only "Terbilang" changes it
    window.key("Return")
    wait_for(lambda: window.result() == result_of("12", "Dua Belas "), what="Enter's result")
    window.type("34567")
    window.key("alt+t")
    wait_for(lambda: window.result() == result_of(
        "1.234.567", "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh "),
        what="Alt+T's result")
    # The whole result shows: the window grew for its lines.
    controls = window.probe.controls()
    assert controls[RESULT]["rect"][3] >= 154


def test_37th_digit_is_refused_with_a_note(window):
    window.type(NINES + "9")
    wait_for(lambda: window.probe.controls()[NOTE]["visible"], what="the note")
    assert window.entry() == NINES
    assert window.probe.text(NOTE) == "Tidak ikut dimasukkan: 1 angka di luar batas 36 angka."
    window.key("BackSpace")
    wait_for(lambda: not window.probe.controls()[NOTE]["visible"], what="the note to go")


@pytest.fixture
def x_clipboard():
    """Sets the X clipboard (served by xclip until the test ends)."""
    servers = []

    def put(text):
        server = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet", "-in"],
                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        server.stdin.write(text.encode())
        server.stdin.close()
        servers.append(server)
        wait_for(lambda: run(["xclip", "-selection", "clipboard", "-out"]).stdout == text.encode(),
                 what="the X clipboard")

    yield put
    for server in servers:
        stop(server)


def test_paste_from_the_x_clipboard_gives_the_digits_and_a_note(window, x_clipboard):
    x_clipboard("Rp 1.500.000,50")
    window.key("ctrl+v")
    wait_for(lambda: window.entry() == "1500000", what="the pasted digits")
    assert window.probe.controls()[NOTE]["visible"]
    assert window.probe.text(NOTE) == "Tidak ikut dimasukkan: desimal ,50."
    # The next change of the entry takes the note away; Ctrl+Z the paste.
    window.key("ctrl+z")
    wait_for(lambda: window.entry() == "0", what="the paste taken back")
    assert not window.probe.controls()[NOTE]["visible"]


def test_salin_puts_crlf_lines_on_the_clipboard_and_the_box_closes_with_enter(window):
    window.type("1234567")
    window.key("Return")
    wait_for(lambda: "1.234.567" in window.result(), what="the result")
    window.key("alt+s")
    boxes = wait_for(window.probe.boxes, what="the message box")
    assert boxes == [["Sebutangka", "OK", "Sudah tersalin di papan klip, silahkan digunakan ^_^"]] \
        or boxes == [["Sebutangka", "Sudah tersalin di papan klip, silahkan digunakan ^_^", "OK"]]
    window.key("Return")
    wait_for(lambda: not window.probe.boxes(), what="the box to close")
    words = "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh "
    # A Windows program pastes CR LF lines; the X clipboard has the same lines.
    assert window.probe.clipboard() == result_of("1.234.567", words)
    pasted = run(["xclip", "-selection", "clipboard", "-out"]).stdout.decode()
    assert pasted.replace("\r\n", "\n").split("\n") == [
        "Nominal :", "1.234.567", "", "Terbilang :", words]
    assert "\r\n" in pasted or "\r" not in pasted


def test_right_click_clears_the_entry_and_opens_its_menu(window):
    window.type("987")
    wait_for(lambda: window.entry() == "987", what="the typed digits")
    window.click(ENTRY, button=3)
    wait_for(lambda: window.entry() == "0", what="the cleared entry")
    wait_for(lambda: ["#32768"] in window.probe.boxes(), what="the edit menu")
    window.key("Escape")
    wait_for(lambda: not window.probe.boxes(), what="the menu to close")
    # The "0" is selected: the next digit replaces it.
    window.type("5")
    wait_for(lambda: window.entry() == "5", what="the digit over the 0")


def test_tab_follows_the_row_left_to_right(window):
    window.type("5")
    wait_for(lambda: window.entry() == "5", what="the digit")
    order = [ENTRY]
    for _ in range(8):
        window.key("Tab")
        order.append(wait_for(lambda: (window.probe.focused() or order[-1]) != order[-1]
                              and window.probe.focused(), what="the focus to move"))
    assert order[1:] == [TERBILANG, AUTO_READ, BACA, THREADED, SALIN, PILIHAN, RESULT, ENTRY]
    # Enter in the result is "Terbilang", as anywhere but on a button.
    window.key("shift+Tab")
    wait_for(lambda: window.probe.focused() == RESULT, what="the result's focus")
    window.key("Return")
    wait_for(lambda: window.result() == result_of("5", "Lima "), what="Enter in the result")


def test_options_are_kept_in_the_registry_across_a_restart(desktop, probe):
    clear_settings()
    first = Window(probe)
    try:
        # A start and a close that change nothing write nothing.
        first.close()
        assert settings() is None
        first = Window(probe)
        first.type("1500")
        first.key("alt+p")
        wait_for(lambda: ["#32768"] in probe.boxes(), what="the options menu")
        first.key("r")  # &Rupiah
        wait_for(lambda: "Rupiah" in first.result(), what="the result in rupiah")
        assert first.result() == result_of("Rp1.500", "Seribu Lima Ratus Rupiah")
    finally:
        first.close()
    assert settings().get("amount/rupiah") == "true"
    again = Window(probe)
    try:
        again.type("2")
        again.key("Return")
        wait_for(lambda: again.result() == result_of("Rp2", "Dua Rupiah"),
                 what="the kept option applied")
    finally:
        again.close()
        clear_settings()


# ---------------------------------------------------------------------------
# Reading aloud, captured on the null sink

class Capture:
    """The null sink's sound, recorded from before the reading to the end."""

    def __init__(self, path):
        self.path = path
        self.out = open(path, "wb")
        self.recorder = subprocess.Popen(
            ["pw-record", "-P", "{ stream.capture.sink=true }", "--target", "sebutangka_null",
             "--latency", "20ms", "--rate", str(RATE), "--channels", "2", "--format", "s16", "-"],
            stdout=self.out)
        wait_for(lambda: self.recorder.poll() is None and self.size() > 0, what="the recorder")

    def size(self):
        return self.path.stat().st_size

    def seconds(self):
        return self.size() / (RATE * FRAME)

    def loud_frames(self, start_frame=0):
        """The frame numbers of the capture's sound (not silence), from
        start_frame on; only that part of the file is read."""
        with open(self.path, "rb") as f:
            f.seek(start_frame * FRAME)
            data = f.read()
        samples = array.array("h")
        samples.frombytes(data[:len(data) // FRAME * FRAME])
        return [start_frame + i // 2 for i, v in enumerate(samples) if v > 64 or v < -64]

    def wait_heard(self, after_seconds=0.0):
        """Waits until sound arrives after `after_seconds` of the capture."""
        start = int(after_seconds * RATE)
        wait_for(lambda: self.loud_frames(start), what="sound on the sink")

    def wait_quiet(self, seconds):
        """Waits until the capture ends in `seconds` of silence (looking at
        its last seconds only, twice a second: the machine plays meanwhile)."""
        def quiet():
            time.sleep(0.4)
            frames = self.size() // FRAME
            loud = self.loud_frames(max(0, frames - int((seconds + 1) * RATE)))
            return frames > seconds * RATE and (not loud or frames - loud[-1] > seconds * RATE)
        wait_for(quiet, seconds=180, what="the reading to end")

    def stop(self):
        self.recorder.send_signal(signal.SIGINT)
        try:
            self.recorder.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.recorder.kill()
            self.recorder.wait(timeout=10)
        self.out.close()


@pytest.fixture
def capture(tmp_path):
    recording = Capture(tmp_path / "capture.raw")
    try:
        yield recording
    finally:
        recording.stop()


def words_heard_in_order(capture, number):
    found = run([SPEAK_GAPS, str(capture.path), number], text=True)
    print(found.stdout)
    return found.returncode == 0 and "not found" not in found.stdout


def test_baca_reads_36_nines_every_word_in_order(window, capture):
    window.type(NINES)
    wait_for(lambda: window.entry() == NINES, what="the digits")
    window.click(BACA)
    capture.wait_heard()
    capture.wait_quiet(3.0)
    assert words_heard_in_order(capture, NINES)


def test_a_second_baca_and_a_click_elsewhere_during_a_reading(window, capture):
    # The second "Baca" is dropped (no word twice, none overlapping); the
    # click on "Terbilang" is handled between two words.
    window.type("1234567")
    wait_for(lambda: window.entry() == "1234567", what="the digits")
    window.click(BACA)
    capture.wait_heard()
    window.click(BACA)
    window.click(TERBILANG)
    wait_for(lambda: "1.234.567" in window.result(), what="the click handled during the reading")
    capture.wait_quiet(3.0)
    assert words_heard_in_order(capture, "1234567")


def test_esc_silences_a_reading_within_0_3_s(window, capture):
    window.type(NINES)
    wait_for(lambda: window.entry() == NINES, what="the digits")
    window.click(BACA)
    capture.wait_heard()
    # Well into the reading, then Esc; the capture's length before the key is
    # no later than the key.
    started = capture.seconds()
    wait_for(lambda: capture.seconds() > started + 1.0, what="a second of the reading")
    pressed = capture.size() // FRAME
    window.key("Escape")
    capture.wait_quiet(2.0)
    last = capture.loud_frames(pressed)
    delay = (last[-1] - pressed) / RATE if last else 0.0
    print(f"sound ended {delay:.3f} s after the key")
    assert delay <= 0.3
    # The window still answers.
    window.key("Return")
    wait_for(lambda: "999.999" in window.result(), what="the window answering after Esc")


def test_closing_during_a_reading_stops_it_after_the_playing_word(desktop, probe, capture):
    clear_settings()
    reading = Window(probe)
    try:
        reading.type(NINES)
        wait_for(lambda: reading.entry() == NINES, what="the digits")
        reading.click(BACA)
        capture.wait_heard()
        started = capture.seconds()
        wait_for(lambda: capture.seconds() > started + 1.0, what="a second of the reading")
        closed = capture.size() // FRAME
        reading.probe("close", TITLE)
        reading.process.wait(timeout=DEADLINE)
    finally:
        code = reading.close()
    assert code == 0
    capture.wait_quiet(2.0)
    last = capture.loud_frames(closed)
    # The longest word is under 0.6 s.
    assert not last or (last[-1] - closed) / RATE < 1.0


# ---------------------------------------------------------------------------
# The window at 96 and 144 dpi

def set_dpi(dpi):
    """Sets the prefix's DPI; the prefix's programs end and start again to
    take it."""
    for key in [r"HKCC\Software\Fonts", r"HKCU\Control Panel\Desktop"]:
        run(["wine", "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi),
             "/f"])
    run(["wineserver", "-k"])
    run(["wineserver", "-w"])
    run(["wineserver", "-p"])


@pytest.mark.parametrize("dpi", [96, 144])
def test_window_scales_with_the_dpi(desktop, probe, dpi):
    clear_settings()
    if dpi != 96:
        set_dpi(dpi)
    try:
        scaled = Window(probe)
        try:
            scaled.type("1234567")
            scaled.key("Return")
            wait_for(lambda: "1.234.567" in scaled.result(), what="the result")
            width, height, seen = probe.window()
            assert seen == dpi
            assert width >= 390 * dpi // 96 and height >= 248 * dpi // 96
            controls = probe.controls()
            # The row at its designed places, scaled (rounded half up).
            def scale(*values):
                return tuple((v * dpi + 48) // 96 for v in values)
            assert controls[TERBILANG]["rect"] == scale(8, 56, 75, 25)
            assert controls[SALIN]["rect"][:2] == scale(307, 56)
            assert controls[ENTRY]["rect"][3] == scale(44)[0]
            shot = SHOTS / f"windows-window-{dpi}dpi.png"
            run(["import", "-window", scaled.xid, "-frame", str(shot)])
        finally:
            scaled.close()
    finally:
        if dpi != 96:
            set_dpi(96)
