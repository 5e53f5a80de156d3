#!/usr/bin/env bash
# Installs the module the way a checkout's README says, with pip from the
# python/ folder (no index, no build isolation), into a scratch folder, and
# runs the module's tests against that installed copy. CMake's build tree
# goes to BUILD_DIR when given (kept: a second run builds only what changed),
# else into the scratch folder.
#   check_pip.sh PYTHON [BUILD_DIR]
set -euo pipefail
python=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sebutangka-pip.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Without CMake on the PATH the build stops at once, saying what it needs.
mkdir "$scratch/bare"
if PATH=$scratch/bare "$python" -m pip install --quiet --no-index --no-build-isolation \
    --target "$scratch/never" "$source_dir/python" >"$scratch/bare.log" 2>&1; then
    echo "FAIL: pip built the module without cmake on the PATH" >&2
    exit 1
elif ! grep -q "sebutangka: building the module needs:" "$scratch/bare.log" ||
    ! grep -q "cmake (Debian: cmake" "$scratch/bare.log"; then
    echo "FAIL: without cmake pip failed without saying why:" >&2
    cat "$scratch/bare.log" >&2
    exit 1
fi

SEBUTANGKA_CMAKE_BUILD=${2:-$scratch/cmake} "$python" -m pip install --quiet --no-index \
    --no-build-isolation --no-warn-script-location --target "$scratch/site" "$source_dir/python"
# The package carries the project's licence.
cmp "$source_dir/LICENSE" "$scratch/site/sebutangka/LICENSE"
cd "$scratch"
PYTHONPATH=$scratch/site "$python" - <<'PY'
import os, sebutangka
assert sebutangka.__file__.startswith(os.environ["PYTHONPATH"] + "/"), sebutangka.__file__
PY
PYTHONPATH=$scratch/site "$python" -m pytest -q -p no:cacheprovider "$source_dir/tests/python"
