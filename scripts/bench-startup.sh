#!/usr/bin/env bash
# Start-up time of the tool: `terbilang 1234567` against /bin/true (a process
# that does nothing), with hyperfine; the goal is at most 5 ms.
#   scripts/bench-startup.sh [BUILD_DIR]      (default build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
tool=$build/src/cli/terbilang
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "shared libraries of $tool: $(ldd "$tool" | wc -l) ($(ldd "$tool" | grep -ci qt) of Qt)"
hyperfine -N --warmup 20 --runs 300 --export-json "$work/startup.json" \
    "$tool 1234567" /bin/true >/dev/null
python3 - "$work/startup.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
tool = next(r for c, r in results.items() if c != "/bin/true")
true = results["/bin/true"]
print(f"terbilang 1234567: mean {tool['mean'] * 1000:.2f} ms (sd {tool['stddev'] * 1000:.2f}), "
      f"/bin/true: mean {true['mean'] * 1000:.2f} ms; ratio {tool['mean'] / true['mean']:.2f}")
PY
