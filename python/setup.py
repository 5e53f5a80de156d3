"""Builds and installs the sebutangka module from a checkout:

    pip install --no-build-isolation ./python

CMake builds the extension (src/module.cpp) against the project's own static
library, in a build tree under setuptools' temporary folder; setuptools then
installs it beside the package's Python files. SEBUTANGKA_CMAKE_BUILD names
another folder for CMake's build tree. Needs what the project's
build needs (scripts/deps.sh run), python3-dev and python3-setuptools.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.build_py import build_py

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent


def project_version():
    """The release set in the project's CMakeLists.txt."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(Sebutangka VERSION ([0-9.]+)", text).group(1)


class BuildWithLicense(build_py):
    """Puts the project's LICENSE (at the root, outside python/) into the package."""

    def run(self):
        super().run()
        target = pathlib.Path(self.build_lib) / "sebutangka" / "LICENSE"
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(ROOT / "LICENSE", target)


class CMakeBuild(build_ext):
    """Builds the extension with the project's CMake, not setuptools' compiler."""

    def build_extension(self, ext):
        tree = pathlib.Path(os.environ.get("SEBUTANGKA_CMAKE_BUILD") or
                            pathlib.Path(self.build_temp) / "cmake").resolve()
        configure = ["cmake", "-S", str(ROOT), "-B", str(tree), "-DCMAKE_BUILD_TYPE=Release",
                     "-DSEBUTANGKA_TESTS=OFF", "-DSEBUTANGKA_BENCH=OFF",
                     f"-DPython3_EXECUTABLE={sys.executable}"]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(tree), "--target", "sebutangka_python"]
                       + (["-j", str(self.parallel)] if self.parallel else []), check=True)
        name = os.path.basename(self.get_ext_filename(ext.name))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(tree / "python" / "sebutangka" / name, target)


setup(
    name="sebutangka",
    version=project_version(),
    description="Indonesian terbilang (amounts in words) and nominal, exact to 36 digits",
    license="MIT",
    python_requires=">=3.9",
    packages=["sebutangka"],
    package_data={"sebutangka": ["py.typed", "_sebutangka.pyi"]},
    ext_modules=[Extension("sebutangka._sebutangka", sources=[])],
    cmdclass={"build_ext": CMakeBuild, "build_py": BuildWithLicense},
    zip_safe=False,
)
