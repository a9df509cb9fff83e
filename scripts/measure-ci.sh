#!/usr/bin/env bash
# Times what CI does on a clean clone: configure, build and test, each in wall and CPU seconds,
# without the compiler cache. Pin it to the cores CI would have:
#   taskset -c 6,7 scripts/measure-ci.sh COMMIT OUT_DIR
# OUT_DIR (outside the repository) receives the clone, phases.txt, the build's .ninja_log and
# ctest's timing files; scripts/ci-figures.py summarises them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:?usage: measure-ci.sh COMMIT OUT_DIR}
out=${2:?usage: measure-ci.sh COMMIT OUT_DIR}
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/clone"
git clone --quiet --no-checkout "$root" "$out/clone"
git -C "$out/clone" checkout --quiet "$commit"

export CCACHE_DISABLE=1 MERVANE_BUILD_TYPE=Release QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
jobs=$(nproc)
phases="$out/phases.txt"
{
  echo "commit $(git -C "$out/clone" rev-parse --short HEAD) cores $jobs"
  echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$phases"

# phase NAME COMMAND...: one line "NAME wall W user U sys S" per phase.
phase() {
  local name=$1
  shift
  /usr/bin/time -o "$out/time.$name" -f "%e %U %S" "$@" || echo "$name failed: $?" >>"$phases"
  read -r wall user sys <"$out/time.$name"
  echo "$name wall $wall user $user sys $sys load $(cut -d' ' -f1 /proc/loadavg)" >>"$phases"
}

cd "$out/clone"
phase configure cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >"$out/configure.log" 2>&1
phase build cmake --build build --parallel "$jobs" >"$out/build.log" 2>&1
cd build
phase test ctest --output-on-failure --parallel "$jobs" >"$out/test.log" 2>&1
cp .ninja_log "$out/ninja_log"
cp Testing/Temporary/CTestCostData.txt "$out/" 2>/dev/null || true
cp Testing/Temporary/LastTest.log "$out/" 2>/dev/null || true
tail -n 3 "$out/test.log" >>"$phases"
cat "$phases"
