"""Builds and installs the sebutangka module from a checkout:

    pip install --no-build-isolation ./python

CMake builds the extension (src/module.cpp) against the project's own static
library, in a build tree under setuptools' temporary folder; setuptools then
installs it beside the package's Python files. SEBUTANGKA_CMAKE_BUILD names
another folder for CMake's build tree.

It needs, and checks before building: CMake 3.25 or later and a C++17
compiler (with Ninja if there is one), Python's headers (Debian's
python3-dev), setuptools and, where setuptools has no bdist_wheel of its own
(before 70.1), the wheel package (Debian's python3-pip brings python3-wheel;
elsewhere `pip install setuptools wheel` first, as --no-build-isolation
installs nothing). Qt and the rest of the project's build needs are not
needed: the module uses only the library.
"""
import importlib.util
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys
import sysconfig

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


# The commands that compile the extension.
BUILDING = {"build", "build_ext", "bdist_wheel", "install", "develop", "editable_wheel"}


def missing_build_tools():
    """What building needs and this machine lacks, each with where it comes from."""
    missing = []
    if not shutil.which("cmake"):
        missing.append("cmake (Debian: cmake; or https://cmake.org), 3.25 or later")
    if not (pathlib.Path(sysconfig.get_paths()["include"]) / "Python.h").is_file():
        missing.append(f"Python's headers for {sys.executable} (Debian: python3-dev)")
    if "bdist_wheel" in sys.argv and not (
            importlib.util.find_spec("setuptools.command.bdist_wheel")
            or importlib.util.find_spec("wheel")):
        missing.append("the wheel package (Debian: python3-wheel; else pip install wheel)")
    return missing


if BUILDING.intersection(sys.argv[1:]) and missing_build_tools():
    sys.exit("sebutangka: building the module needs:\n  " + "\n  ".join(missing_build_tools())
             + "\n(and a C++17 compiler; see python/setup.py)")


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
        # More options for the project's CMake, as scikit-build takes them:
        # CMAKE_ARGS="-DSEBUTANGKA_WERROR=ON" (the tests' pip build does).
        configure += shlex.split(os.environ.get("CMAKE_ARGS", ""))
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
