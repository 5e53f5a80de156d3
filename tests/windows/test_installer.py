"""The Windows installer under wine, as a user runs it: setup.exe /S into the
wine prefix of scripts/windows-test.sh (which names the setup in
SEBUTANGKA_SETUP and the unpacked zip in SEBUTANGKA_WINDOWS_DIR), then what
the user finds: the files, the Start menu shortcut, the uninstall entry
"Apps" lists, terbilang on the PATH of a new Command Prompt, and the
uninstaller /S taking all of it away again while the rest of the user's PATH
stays as it was."""
import os
import pathlib
import re
import struct
import subprocess
import time

import pytest

SETUP = pathlib.Path(os.environ["SEBUTANGKA_SETUP"])
ZIP_DIR = pathlib.Path(os.environ["SEBUTANGKA_WINDOWS_DIR"])
VERSION = os.environ["SEBUTANGKA_VERSION"]
LIMIT = 120

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sebutangka"
SETTINGS_KEY = r"HKCU\Software\Sebutangka"
ENV_KEY = r"HKCU\Environment"
WINDOW = (ZIP_DIR / "Sebutangka.exe").exists()


def run(args, check=True):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=LIMIT)
    if check:
        assert result.returncode == 0, f"{args!r}: {result.stderr!r}"
    return result


def new_cmd(command):
    """What a new Command Prompt prints for COMMAND: a new process, which
    reads the user's environment from the registry as it starts."""
    return run(["wine", "cmd", "/c", command], check=False).stdout.decode("utf-8", "replace")


def wait_for(condition, seconds=60):
    deadline = time.monotonic() + seconds
    while not condition():
        assert time.monotonic() < deadline, f"waited {seconds} s for {condition.__doc__}"
        time.sleep(0.3)


def reg_values(key):
    """The values of KEY as {name: (type, data)}, None when there is no KEY."""
    result = run(["wine", "reg", "query", key], check=False)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.decode("utf-8", "replace").splitlines():
        match = re.match(r"^    (\S.*?)    (REG_\w+)    ?(.*)$", line)
        if match:
            values[match[1]] = (match[2], match[3])
    return values


def user_path():
    return (reg_values(ENV_KEY) or {}).get("Path")


def set_user_path(value):
    if value is None:
        run(["wine", "reg", "delete", ENV_KEY, "/v", "Path", "/f"], check=False)
    else:
        kind, data = value
        run(["wine", "reg", "add", ENV_KEY, "/v", "Path", "/t", kind, "/d", data, "/f"])


def windows_folder(variable):
    return new_cmd(f"echo %{variable}%").strip()


def unix_path(windows):
    return pathlib.Path(run(["winepath", "-u", windows]).stdout.decode().strip())


@pytest.fixture(scope="module")
def places():
    install = windows_folder("LOCALAPPDATA") + r"\Programs\Sebutangka"
    shortcut = windows_folder("APPDATA") + r"\Microsoft\Windows\Start Menu\Programs\Sebutangka.lnk"
    yield {"install": install, "install_unix": unix_path(install),
           "shortcut": shortcut, "shortcut_unix": unix_path(shortcut)}
    set_user_path(None)


def install():
    # Without pipes: a window the installer starts or closes must not hold them.
    subprocess.run(["wine", str(SETUP), "/S"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=LIMIT, check=True)


def uninstall(places):
    """Runs the uninstaller /S as "Apps" would, and waits until it is done:
    it runs from a copy of itself in the temporary folder and returns at
    once, and takes its uninstall entry away last."""
    quiet = reg_values(UNINSTALL_KEY)["QuietUninstallString"][1]
    program, switch = re.fullmatch(r'"(.*)" (/S)', quiet).groups()
    run(["wine", program, switch])

    def folder_removed():
        """the uninstaller to remove the folder"""
        return not places["install_unix"].exists()

    def entry_removed():
        """the uninstaller to remove its entry"""
        return reg_values(UNINSTALL_KEY) is None
    wait_for(folder_removed)
    wait_for(entry_removed)


def shortcut_target(lnk):
    """The target path of a Windows shortcut (.lnk): its LinkInfo's local
    base path and common path suffix."""
    data = lnk.read_bytes()
    assert data[:4] == b"\x4c\0\0\0", "not a shell link"
    flags = struct.unpack_from("<I", data, 20)[0]
    offset = 76
    if flags & 0x1:  # HasLinkTargetIDList
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    assert flags & 0x2, "the shortcut has no LinkInfo"
    info = data[offset:]
    base_offset, suffix_offset = struct.unpack_from("<I", info, 16)[0], struct.unpack_from(
        "<I", info, 24)[0]

    def text_at(at):
        return info[at:info.index(b"\0", at)].decode("cp1252")
    return text_at(base_offset) + text_at(suffix_offset)


# ---------------------------------------------------------------------------
# The setup file itself


def test_setup_asks_for_no_administrator_and_carries_the_version():
    data = SETUP.read_bytes()
    assert re.search(rb'requestedExecutionLevel level="asInvoker"', data)
    for key in ["ProductVersion", "FileVersion"]:
        record = (key + "\0\0" + VERSION).encode("utf-16-le")
        record_padded = (key + "\0" + VERSION).encode("utf-16-le")
        assert record in data or record_padded in data, key
    assert "Sebutangka".encode("utf-16-le") in data


# ---------------------------------------------------------------------------
# One install, looked at from every side, then uninstalled


@pytest.fixture(scope="module")
def installed(places):
    set_user_path(("REG_EXPAND_SZ", r"C:\first;%USERPROFILE%\second"))
    assert "Seratus" not in new_cmd("terbilang 123"), "terbilang found before the install"
    run(["wine", "reg", "delete", SETTINGS_KEY, "/f"], check=False)
    install()
    yield places
    if reg_values(UNINSTALL_KEY) is not None:
        uninstall(places)
    set_user_path(None)


def test_install_puts_the_zips_files_and_the_uninstaller_in_place(installed):
    folder = installed["install_unix"]
    names = sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file())
    zipped = sorted(str(p.relative_to(ZIP_DIR)) for p in ZIP_DIR.rglob("*") if p.is_file())
    assert names == sorted(zipped + ["uninstall.exe"])
    for name in zipped:
        assert (folder / name).read_bytes() == (ZIP_DIR / name).read_bytes(), name


def test_uninstall_entry_lists_the_program_for_apps(installed):
    folder = installed["install"]
    values = reg_values(UNINSTALL_KEY)
    icon = "Sebutangka.exe" if WINDOW else "terbilang.exe"
    assert {name: values[name] for name in [
        "DisplayName", "DisplayVersion", "Publisher", "DisplayIcon", "InstallLocation",
        "UninstallString", "QuietUninstallString"]} == {
        "DisplayName": ("REG_SZ", "Sebutangka"),
        "DisplayVersion": ("REG_SZ", VERSION),
        "Publisher": ("REG_SZ", "Sebutangka developers"),
        "DisplayIcon": ("REG_SZ", rf"{folder}\{icon},0"),
        "InstallLocation": ("REG_SZ", folder),
        "UninstallString": ("REG_SZ", rf'"{folder}\uninstall.exe"'),
        "QuietUninstallString": ("REG_SZ", rf'"{folder}\uninstall.exe" /S'),
    }
    kind, size = values["EstimatedSize"]
    on_disk = sum(p.stat().st_size for p in installed["install_unix"].rglob("*") if p.is_file())
    assert kind == "REG_DWORD" and abs(int(size, 16) - on_disk // 1024) <= 16


def test_a_new_command_prompt_finds_terbilang_on_the_users_path(installed):
    assert user_path() == ("REG_EXPAND_SZ", r"C:\first;%USERPROFILE%\second;" + installed["install"])
    # A new process sees the new PATH while the wine server it was made in
    # kept running: it is read from the registry, not inherited.
    path = new_cmd("echo %PATH%").strip().split(";")
    assert path[-3:] == [r"C:\first", windows_folder("USERPROFILE") + r"\second",
                         installed["install"]]
    assert new_cmd("terbilang 123").strip() == "Seratus Dua Puluh Tiga"
    assert new_cmd("terbilang --version").strip().endswith(VERSION)


def window_processes():
    """The Linux process ids of the shown "Sebutangka" windows."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Sebutangka$"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
    pids = set()
    for window in found.stdout.split():
        pid = subprocess.run(["xdotool", "getwindowpid", window], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, timeout=30).stdout.strip()
        if pid:
            pids.add(int(pid))
    return pids


def test_shortcut_starts_the_installed_window_and_an_upgrade_closes_it(installed):
    lnk = installed["shortcut_unix"]
    exe = installed["install"] + r"\Sebutangka.exe"
    if not WINDOW:
        assert not lnk.exists()
        pytest.skip("the zip holds no window, so there is no shortcut to it")
    assert shortcut_target(lnk).lower() == exe.lower()
    assert not window_processes()
    # As Explorer opens it; the window must not hold this test's pipes.
    subprocess.run(["wine", "start", installed["shortcut"]], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=LIMIT, check=True)
    pids = set()
    try:
        def window_shown():
            """the installed Sebutangka.exe to show its window"""
            pids.update(window_processes())
            return pids
        wait_for(window_shown)
        for pid in pids:
            # Wine names a process by its Windows command line.
            command = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().decode("utf-8", "replace")
            assert exe.lower() in command.lower()

        # An upgrade while the window is open closes it, then replaces it.
        install()

        def window_closed():
            """the window the installer closed to end its program"""
            return not any(pathlib.Path(f"/proc/{pid}").exists() for pid in pids)
        wait_for(window_closed, 20)
        assert (installed["install_unix"] / "Sebutangka.exe").read_bytes() == (
            ZIP_DIR / "Sebutangka.exe").read_bytes()
    finally:
        if any(pathlib.Path(f"/proc/{pid}").exists() for pid in pids):
            run(["wine", "taskkill", "/f", "/im", "Sebutangka.exe"], check=False)


def test_reinstalling_keeps_one_path_entry_and_the_files(installed):
    install()
    assert user_path() == ("REG_EXPAND_SZ", r"C:\first;%USERPROFILE%\second;" + installed["install"])
    assert (installed["install_unix"] / "terbilang.exe").read_bytes() == (
        ZIP_DIR / "terbilang.exe").read_bytes()
    assert reg_values(UNINSTALL_KEY)["DisplayVersion"] == ("REG_SZ", VERSION)


def test_uninstall_takes_away_everything_of_ours_and_only_that(installed):
    # An entry the user added after ours, and the window's settings.
    kind, data = user_path()
    set_user_path((kind, data + r";C:\later"))
    run(["wine", "reg", "add", SETTINGS_KEY, "/v", "Rupiah", "/t", "REG_DWORD", "/d", "1", "/f"])
    uninstall(installed)
    assert user_path() == ("REG_EXPAND_SZ", r"C:\first;%USERPROFILE%\second;C:\later")
    assert reg_values(SETTINGS_KEY) is None
    assert not installed["shortcut_unix"].exists()
    assert not installed["install_unix"].exists()
    assert "Seratus" not in new_cmd("terbilang 123")


# ---------------------------------------------------------------------------
# The user's PATH in every shape it comes in, through an install and an
# uninstall

OURS = "<ours>"
LONG = ";".join(rf"C:\tools\folder{n:03}" for n in range(60))  # 1,139 characters
PATH_CASES = [
    # name, PATH before, after install, after uninstall (OURS: the folder)
    ("none", None, ("REG_EXPAND_SZ", OURS), None),
    ("plain string kept plain", ("REG_SZ", r"C:\a;C:\b"), ("REG_SZ", rf"C:\a;C:\b;{OURS}"),
     ("REG_SZ", r"C:\a;C:\b")),
    ("closing semicolon", ("REG_EXPAND_SZ", "C:\\a;"), ("REG_EXPAND_SZ", rf"C:\a;{OURS}"),
     ("REG_EXPAND_SZ", "C:\\a")),
    ("already there in the middle, other case, empty entries kept",
     ("REG_EXPAND_SZ", r"C:\a;;<OURS-UPPER>\;%TEMP%;"),
     ("REG_EXPAND_SZ", r"C:\a;;<OURS-UPPER>\;%TEMP%;"), ("REG_EXPAND_SZ", r"C:\a;;%TEMP%;")),
    ("too long to edit safely: left alone", ("REG_EXPAND_SZ", LONG), ("REG_EXPAND_SZ", LONG),
     ("REG_EXPAND_SZ", LONG)),
]


def with_folder(value, folder):
    if value is None:
        return None
    kind, data = value
    return kind, data.replace(OURS, folder).replace("<OURS-UPPER>", folder.upper())


@pytest.mark.parametrize("before, after_install, after_uninstall",
                         [case[1:] for case in PATH_CASES], ids=[case[0] for case in PATH_CASES])
def test_users_path_through_install_and_uninstall(places, before, after_install,
                                                  after_uninstall):
    folder = places["install"]
    set_user_path(with_folder(before, folder))
    install()
    try:
        assert user_path() == with_folder(after_install, folder)
        assert (places["install_unix"] / "terbilang.exe").exists()
    finally:
        uninstall(places)
    assert user_path() == with_folder(after_uninstall, folder)
