"""A private headless LibreOffice for tests, benchmarks and screenshots.

Office(extension=..., ui_language=..., bundled=...) installs the extension
into a fresh user profile with unopkg (or takes the extensions unpacked in the
folder `bundled` as the office's bundled ones, as a package installs them in
/usr/lib/libreoffice/share/extensions), sets the interface's language, starts
soffice on 127.0.0.1 at a free port with that profile, and connects over UNO, trying again while a new profile makes the office restart
once. close() ends the office and everything it started, and removes the
profile. Runs under Debian's python3 (python3-uno).
"""

import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException
from com.sun.star.lang import DisposedException
from com.sun.star.uno import RuntimeException

PROGRAM = os.environ.get("SEBUTANGKA_LIBREOFFICE", "/usr/lib/libreoffice") + "/program"

# Generous: a loaded machine may take minutes to start an office.
START_SECONDS = 240
INSTALL_SECONDS = 300
STOP_SECONDS = 60


def properties(**values):
    """A tuple of PropertyValue from keyword arguments."""
    result = []
    for name, value in values.items():
        prop = PropertyValue()
        prop.Name = name
        prop.Value = value
        result.append(prop)
    return tuple(result)


def put(sheet, cells):
    """Types each cell of {address: content} as a user would: a number as a
    number, a text starting with "=" as a formula, any other text as text."""
    for address, content in cells.items():
        cell = sheet.getCellRangeByName(address)
        if isinstance(content, str) and content.startswith("="):
            cell.setFormula(content)
        elif isinstance(content, str):
            cell.setString(content)
        else:
            cell.setValue(float(content))


def shown(cell):
    """What a cell shows: its text, or its error code (519 for #VALUE!)."""
    return cell.getError() or cell.getString()


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Office:
    def __init__(self, extension=None, ui_language=None, bundled=None):
        self.profile = tempfile.mkdtemp(prefix="sebutangka-calc-")
        self.profile_url = uno.systemPathToFileUrl(self.profile)
        self.bootstrap = ["-env:UserInstallation=" + self.profile_url]
        if bundled:
            self.bootstrap.append(
                "-env:BUNDLED_EXTENSIONS=" + uno.systemPathToFileUrl(os.path.abspath(bundled)))
        self.process = None
        self.desktop = None
        self.context = None
        try:
            # A first start lays the profile out anew, dropping extensions
            # added before it: start once, then add.
            self._run(["soffice", "--headless", "--terminate_after_init"])
            if extension:
                self._install(extension)
            if ui_language:
                self._set_ui_language(ui_language)
            self._start()
        except BaseException:
            self.close()
            raise

    def _run(self, command, as_user=False):
        """Runs an office program on the profile and waits for it."""
        # unopkg refuses to add to a user profile as root; in a user namespace
        # it runs as "nobody" while its files are still made by this user.
        prefix = []
        if as_user and os.geteuid() == 0:
            prefix = ["unshare", "--user", "--map-user=65534", "--map-group=65534"]
        result = subprocess.run(
            prefix + [PROGRAM + "/" + command[0], *command[1:], *self.bootstrap],
            timeout=INSTALL_SECONDS, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, start_new_session=True)
        if result.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (
                command[0], result.returncode, result.stdout.decode(errors="replace")))

    def _install(self, extension):
        self._run(["unopkg", "add", "-f", "--suppress-license", os.path.abspath(extension)],
                  as_user=True)

    def _set_ui_language(self, language):
        """Sets the interface's language in the profile's settings."""
        path = os.path.join(self.profile, "user", "registrymodifications.xcu")
        with open(path, encoding="utf-8") as f:
            settings = f.read()
        item = ('<item oor:path="/org.openoffice.Office.Linguistic/General">'
                '<prop oor:name="UILocale" oor:op="fuse"><value>%s</value></prop></item>\n'
                % language)
        settings = settings.replace("</oor:items>", item + "</oor:items>")
        with open(path, "w", encoding="utf-8") as f:
            f.write(settings)

    def _start(self):
        port = free_port()
        # SEBUTANGKA_OFFICE_LOG=FILE keeps what the office says, for debugging.
        log_path = os.environ.get("SEBUTANGKA_OFFICE_LOG")
        log = open(log_path, "ab") if log_path else subprocess.DEVNULL
        self.process = subprocess.Popen(
            [PROGRAM + "/soffice", "--headless", "--invisible", "--norestore", "--nologo",
             "--nodefault", "--nolockcheck", *self.bootstrap,
             "--accept=socket,host=127.0.0.1,port=%d;urp;" % port],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        if log_path:
            log.close()
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        url = "uno:socket,host=127.0.0.1,port=%d;urp;StarOffice.ComponentContext" % port
        deadline = time.monotonic() + START_SECONDS
        while True:
            try:
                self.context = resolver.resolve(url)
                self.desktop = self.context.ServiceManager.createInstanceWithContext(
                    "com.sun.star.frame.Desktop", self.context)
                # A first start may restart the office; only a document that
                # loads says it is there for good.
                self.new_document().close(True)
                return
            except (NoConnectException, DisposedException, RuntimeException):
                if self.process.poll() is not None:
                    raise RuntimeError("soffice ended with status %d before it answered"
                                       % self.process.returncode)
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.5)

    def new_document(self):
        """A new, hidden spreadsheet (a visible one aborts a headless 7.4)."""
        return self.desktop.loadComponentFromURL(
            "private:factory/scalc", "_blank", 0, properties(Hidden=True))

    def load(self, path):
        return self.desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
            properties(Hidden=True))

    def formula_shows(self, formula):
        """What a formula typed into a new spreadsheet shows (see shown())."""
        document = self.new_document()
        try:
            cell = document.Sheets.getByIndex(0).getCellRangeByName("A1")
            cell.setFormula(formula)
            document.calculateAll()
            return shown(cell)
        finally:
            document.close(True)

    def create(self, service):
        return self.context.ServiceManager.createInstanceWithContext(service, self.context)

    def close(self):
        if self.desktop is not None:
            try:
                self.desktop.terminate()
            except Exception:
                pass  # the office went away already
            self.desktop = None
        if self.process is not None:
            try:
                self.process.wait(timeout=STOP_SECONDS)
            except subprocess.TimeoutExpired:
                pass
            # Whatever the office started in its session goes too.
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
            self.process = None
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
