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
