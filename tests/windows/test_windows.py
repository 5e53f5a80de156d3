"""The Windows zip's programs under wine, on the path a Windows user takes,
against the native Linux tool: scripts/windows-test.sh starts the wine
prefix, the X server and the sound server, and names the unpacked zip
(SEBUTANGKA_WINDOWS_DIR), the native tool (SEBUTANGKA_NATIVE_TOOL), the
capture checker (SEBUTANGKA_SPEAK_GAPS) and the version.

Every run of the tool under wine is compared with the native tool's run on
the same arguments and input: the same output bytes, messages and exit
status."""
import os
import pathlib
import pty
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
ZIP_DIR = pathlib.Path(os.environ["SEBUTANGKA_WINDOWS_DIR"])
EXE = ZIP_DIR / "terbilang.exe"
NATIVE = os.environ["SEBUTANGKA_NATIVE_TOOL"]
SPEAK_GAPS = os.environ["SEBUTANGKA_SPEAK_GAPS"]
VERSION = os.environ["SEBUTANGKA_VERSION"]
# Longest any one run may take, wine's start included (the slowest, 20,000
# lines, takes a few seconds).
LIMIT = 120


def under_wine(command, stdin=b"", stderr=subprocess.PIPE, env=None, cwd=None):
    """Runs `command` under wine to its end. Its output goes through files,
    not pipes: the first program after the prefix's server restarted (as the
    window's DPI test does) starts the prefix's services, which would hold
    its pipes open long after it ended."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run(["wine", *command], input=stdin, stdout=out,
                              stderr=err if stderr == subprocess.PIPE else stderr,
                              timeout=LIMIT, env=env, cwd=cwd)
        out.seek(0)
        err.seek(0)
        done.stdout = out.read()
        done.stderr = err.read() if stderr == subprocess.PIPE else None
    return done


def wine(args, stdin=b"", stderr=subprocess.PIPE, env=None, cwd=None):
    return under_wine([str(EXE), *args], stdin, stderr, env, cwd)


def native(args, stdin=b"", stderr=subprocess.PIPE, cwd=None):
    return subprocess.run([NATIVE, *args], input=stdin, stdout=subprocess.PIPE, stderr=stderr,
                          timeout=LIMIT, cwd=cwd)


def assert_same_run(args, stdin=b"", merged=False):
    """The tool under wine answers exactly as the native one."""
    stderr = subprocess.STDOUT if merged else subprocess.PIPE
    windows, linux = wine(args, stdin, stderr), native(args, stdin, stderr)
    assert windows.stdout == linux.stdout, f"output differs for {args!r}"
    assert windows.stderr == linux.stderr, f"messages differ for {args!r}"
    assert windows.returncode == linux.returncode, f"exit status differs for {args!r}"
    return windows


# ---------------------------------------------------------------------------
# The zip itself

SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "winmm.dll", "shell32.dll",
               "comdlg32.dll", "advapi32.dll", "ole32.dll", "msvcrt.dll", "ucrtbase.dll"}


def objdump(path):
    return subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(path)], check=True,
                          capture_output=True, text=True).stdout


def test_zip_holds_the_files_with_windows_line_ends():
    names = sorted(str(p.relative_to(ZIP_DIR)) for p in ZIP_DIR.rglob("*") if p.is_file())
    assert names == ["LICENSE.txt", "README.txt", "Sebutangka.exe", "include/sebutangka.h",
                     "lib/libsebutangka.dll.a", "lib/sebutangka.def", "lib/sebutangka.lib",
                     "sebutangka.dll", "terbilang.exe"]
    for text in ["README.txt", "LICENSE.txt"]:
        data = (ZIP_DIR / text).read_bytes()
        assert data.count(b"\n") == data.count(b"\r\n") > 5, text
    assert (ZIP_DIR / "LICENSE.txt").read_bytes() == (ROOT / "LICENSE").read_bytes().replace(
        b"\n", b"\r\n")
    assert (ZIP_DIR / "include/sebutangka.h").read_bytes() == (
        ROOT / "src/capi/sebutangka.h").read_bytes()


def test_programs_need_only_system_dlls_and_the_dll_exports_only_the_interface():
    for binary in ["Sebutangka.exe", "terbilang.exe", "sebutangka.dll"]:
        dlls = {m.lower() for m in re.findall(r"DLL Name: (\S+)", objdump(ZIP_DIR / binary))}
        assert dlls and dlls <= SYSTEM_DLLS, f"{binary} needs {dlls - SYSTEM_DLLS}"
    listed = sorted(re.findall(r"^ (sebutangka_\w+)@", (ROOT / "src/capi/sebutangka.symbols")
                               .read_text(), re.M))
    table = objdump(ZIP_DIR / "sebutangka.dll").split("[Ordinal/Name Pointer] Table")[1]
    exported = sorted(re.findall(r"\]\s+(\S+)", table.split("\n\n")[0]))
    assert exported == listed
    definition = (ZIP_DIR / "lib/sebutangka.def").read_text().split()
    assert sorted(definition[definition.index("EXPORTS") + 1:]) == listed
    # The version resource says the release.
    strings = subprocess.run(["x86_64-w64-mingw32-strings", "-el", str(ZIP_DIR / "sebutangka.dll")],
                             capture_output=True, text=True).stdout
    assert "Sebutangka" in strings and VERSION in strings


# ---------------------------------------------------------------------------
# terbilang.exe against the native tool

@pytest.fixture(scope="module")
def generated_lines():
    """The web stage's 20,000 generated amount lines (web/test/inputs.mjs)."""
    script = ("import('./web/test/inputs.mjs').then((m) => "
              "process.stdout.write(m.generateInputs(20000).join('\\n') + '\\n'))")
    lines = subprocess.run(["node", "-e", script], cwd=ROOT, check=True, capture_output=True,
                           timeout=LIMIT).stdout
    assert lines.count(b"\n") == 20000
    return lines


@pytest.mark.parametrize("options", [
    [], ["--both"], ["--nominal"], ["--rupiah", "--both"], ["--standard", "--case", "upper"],
    ["--ordinal=ke", "--case=lower"], ["--ordinal=short"], ["--rupiah", "--case", "sentence"],
], ids=lambda o: " ".join(o) or "words")
def test_generated_lines_answer_as_on_linux(generated_lines, options):
    run = assert_same_run(options, generated_lines)
    assert run.stdout.count(b"\n") == 20000 and b"\r" not in run.stdout


# The tool's own table of options and bad lines: (name, arguments, input).
TABLE = [
    ("words", ["1234567", "0", "1000", "0012"], b""),
    ("nominal", ["--nominal", "01234567", "1.234.567,89", "Rp 1.500,-"], b""),
    ("both rupiah", ["--both", "--rupiah", "1500000,5", "Rp5,-"], b""),
    ("bad argument keeps its line", ["12", "1x", "13"], b""),
    ("empty argument", [""], b""),
    ("37 digits", ["1" + "0" * 36], b""),
    ("minus before Rp", ["-Rp 5", "-5"], b""),
    ("double dash", ["--", "--5"], b""),
    ("foreign grouping", ["1,234,567", "(1.000)", "1.23.456"], b""),
    ("three decimals of rupiah", ["--rupiah", "1,505"], b""),
    ("ordinal refusals", ["--ordinal", "0", "1,5", "-3"], b""),
    ("check matches", ["--check", "--rupiah", "1500,50", "Seribu Lima Ratus Rupiah Lima Puluh Sen"],
     b""),
    ("check wrong word", ["--check", "1500", "Seribu Lma Ratus"], b""),
    ("help", ["--help"], b""),
    ("version", ["--version"], b""),
    ("unknown option", ["--bogus", "5"], b""),
    ("option after amount", ["5", "--both"], b""),
    ("two modes", ["--nominal", "--both", "5"], b""),
    ("unknown case", ["--case", "shouting", "5"], b""),
    ("case without value", ["--case"], b""),
    ("wav without amount", ["--wav", "x.wav"], b""),
    ("speak and wav", ["--speak", "--wav", "x.wav", "5"], b""),
    ("lines CR LF, CR and LF", ["--both"], b"1\r\n2\r3\n\r\n4"),
    ("byte order mark", [], b"\xef\xbb\xbf12\n\xef\xbb\xbf13\n"),
    ("bad lines stay aligned", ["--both"], b"12\n1x\n\n  7  \n1.2\n\xd9\xa1\n"),
    ("long lines", [], b"0" * 100000 + b"5\n" + b" " * 70000 + b"x\n" + b"9" * 5000 + b"\n"),
    ("NUL and invalid UTF-8", [], b"1\x002\n\xff\xfe\n12\xe2\x88\n"),
    ("no input", [], b""),
]


@pytest.mark.parametrize("name,args,stdin", TABLE, ids=[row[0] for row in TABLE])
def test_table_answers_as_on_linux(name, args, stdin):
    assert_same_run(args, stdin)


def test_messages_stay_in_order_with_the_lines_on_one_pipe():
    """2>&1: the messages go in between the lines they belong to, as on Linux."""
    run = assert_same_run(["--both"], b"1\n1x\n2\n2x\n3\n", merged=True)
    assert run.stdout.index(b"baris 2") < run.stdout.index(b"2\tDua")


@pytest.mark.parametrize("args,words", [
    (["Rp\u00a01\u00a0500\u00a0000"], b"Satu Juta Lima Ratus Ribu\n"),
    (["\u22125"], b"Minus Lima\n"),
    (["--rupiah", "Rp 1.500.000,50"], b"Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen\n"),
    (["--check", "21", "dua puluh satu"], b""),
    (["1\u00a0234\u00a0x"], b"\n"),
    (["\u0661\u0662"], b"\n"),
], ids=["no-break spaces", "minus sign", "rupiah", "Indonesian words", "bad after no-break",
        "Arabic-Indic digits"])
def test_arguments_arrive_whole_through_wines_command_line(args, words):
    run = assert_same_run(args)
    assert run.stdout == words


def test_console_shows_the_words_whatever_its_code_page():
    """On a console (cmd.exe on code page 437) the words and a message naming a
    non-ASCII character are written as text, not as bytes of another code page."""
    command = f"chcp 437 >nul & {winpath(EXE)} 1500 \u0661"
    status, screen = on_console(["wine", "cmd", "/c", command])
    text = screen.decode("utf-8", "replace")
    assert "Seribu Lima Ratus" in text
    assert "posisi 1 ('\u0661', U+0661)" in text
    assert status == 1


def winpath(path):
    return "Z:" + str(path).replace("/", "\\")


def on_console(command):
    """Runs `command` on a terminal of its own: its exit status and all it showed."""
    leader, follower = pty.openpty()
    process = subprocess.Popen(command, stdin=follower, stdout=follower, stderr=follower)
    os.close(follower)
    shown = b""
    deadline = time.monotonic() + LIMIT
    try:
        while time.monotonic() < deadline:
            ready, _, _ = select.select([leader], [], [], 1)
            if ready:
                try:
                    chunk = os.read(leader, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                shown += chunk
            elif process.poll() is not None:
                break
        return process.wait(timeout=30), shown
    finally:
        if process.poll() is None:
            process.kill()
            process.wait(timeout=30)
        os.close(leader)


# ---------------------------------------------------------------------------
# --wav

def test_wav_replaces_an_existing_file_whole(tmp_path):
    target = tmp_path / "bacaan.wav"
    target.write_bytes(b"an older file, longer than nothing")
    run = wine(["--wav", "bacaan.wav", "--rupiah", "Rp 1.500,50"], cwd=tmp_path)
    assert run.returncode == 0 and run.stderr == b""
    expected = native(["--wav", "-", "--rupiah", "Rp 1.500,50"]).stdout
    assert expected[:4] == b"RIFF" and target.read_bytes() == expected
    assert sorted(p.name for p in tmp_path.iterdir()) == ["bacaan.wav"]


def test_wav_to_standard_output_is_the_linux_bytes():
    windows = wine(["--wav", "-", "999999999999999999999999999999999999"])
    linux = native(["--wav", "-", "999999999999999999999999999999999999"])
    assert windows.returncode == 0 and len(windows.stdout) > 1000000
    assert windows.stdout == linux.stdout


@pytest.mark.parametrize("target,reason", [
    ("no/such/folder.wav", b"berkas atau direktori tidak ada"),
    (".", b"adalah direktori"),
    ("NUL", b"bukan berkas biasa"),
])
def test_wav_refusals_are_indonesian_and_leave_nothing(tmp_path, target, reason):
    run = wine(["--wav", target, "5"], cwd=tmp_path)
    assert run.returncode == 1
    assert run.stderr == b"terbilang: " + target.encode() + b": " + reason + b"\n"
    assert list(tmp_path.iterdir()) == []


# ---------------------------------------------------------------------------
# --speak on the sound server's null sink

def test_speak_is_heard_on_the_sink_every_word_in_order(tmp_path):
    capture = tmp_path / "capture.raw"
    with open(capture, "wb") as out:
        recorder = subprocess.Popen(
            ["pw-record", "-P", "{ stream.capture.sink=true }", "--target", "sebutangka_null",
             "--latency", "20ms", "--rate", "22050", "--channels", "2", "--format", "s16", "-"],
            stdout=out)
    try:
        # Recording once the sink's silence arrives.
        wait_for(lambda: recorder.poll() is None and capture.stat().st_size > 0)
        run = wine(["--speak", "1234567"])
        assert run.returncode == 0, run.stderr
        # What the sink still plays after the last word was heard.
        size = capture.stat().st_size
        wait_for(lambda: capture.stat().st_size > size + 22050)
    finally:
        recorder.send_signal(signal.SIGINT)
        try:
            recorder.wait(timeout=10)
        except subprocess.TimeoutExpired:
            recorder.kill()
            recorder.wait(timeout=10)
    found = subprocess.run([SPEAK_GAPS, str(capture), "1234567"], capture_output=True, text=True,
                           timeout=LIMIT)
    print(found.stdout)
    assert found.returncode == 0 and "not found" not in found.stdout, found.stdout


def wait_for(condition, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    raise AssertionError("timed out")


def test_speak_without_a_sound_server_says_so_at_once(tmp_path):
    env = dict(os.environ, XDG_RUNTIME_DIR=str(tmp_path), PULSE_SERVER=f"unix:{tmp_path}/none")
    started = time.monotonic()
    run = wine(["--speak", "5"], env=env)
    assert run.returncode == 1
    # (wine's own sound drivers may say why before the tool does)
    assert run.stderr.endswith(b"\nterbilang: suara: kata 1 dari 1 (Lima) dari argumen 1 tidak "
                               b"terdengar: tidak ada server suara\n")
    assert time.monotonic() - started < 60


# ---------------------------------------------------------------------------
# sebutangka.dll from a MinGW program

def test_a_mingw_program_uses_the_dll_from_the_zip(tmp_path):
    source = tmp_path / "user.c"
    source.write_text((ROOT / "tests/windows/capi_user.c").read_text().replace(
        "@PROJECT_VERSION@", VERSION))
    program = tmp_path / "user.exe"
    subprocess.run(["x86_64-w64-mingw32-gcc-posix", "-Wall", "-Wextra", "-Werror",
                    "-I", str(ZIP_DIR / "include"), str(source), "-L", str(ZIP_DIR / "lib"),
                    "-lsebutangka", "-o", str(program)], check=True, timeout=LIMIT)
    # The header compiles unchanged as C++ too.
    subprocess.run(["x86_64-w64-mingw32-g++-posix", "-fsyntax-only", "-Wall", "-Wextra", "-Werror",
                    "-x", "c++", "-I", str(ZIP_DIR / "include"), "-"], check=True,
                   input=b"#include <sebutangka.h>\nint main() { return sebutangka_version() == 0; }\n",
                   timeout=LIMIT)
    shutil.copy(ZIP_DIR / "sebutangka.dll", tmp_path)
    run = under_wine([str(program)])
    assert run.stdout.replace(b"\r\n", b"\n") == b"ok\n", run.stdout
    assert run.returncode == 0
