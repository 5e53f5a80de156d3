"""The extension unpacked as a bundled extension, where a package installs it
(/usr/lib/libreoffice/share/extensions/sebutangka): a new profile has the
functions with no unopkg step. The office is pointed at a folder of bundled
extensions of the test's own (SEBUTANGKA_OXT_DIR is the unpacked extension)."""

import os
import shutil
import tempfile

from office import Office


def test_new_profile_sees_a_bundled_extension():
    extensions = tempfile.mkdtemp(prefix="sebutangka-bundled-")
    try:
        shutil.copytree(os.environ["SEBUTANGKA_OXT_DIR"],
                        os.path.join(extensions, "sebutangka"))
        with Office(bundled=extensions) as office:
            assert office.formula_shows('=TERBILANG("1.500";1)') == "Seribu Lima Ratus Rupiah"
    finally:
        shutil.rmtree(extensions)
