#!/usr/bin/env bash
# Times what CI does on a clean clone: configure, build and test, each in wall and CPU seconds,
# without the compiler cache. Pin it to the cores CI would have:
#   taskset -c 6,7 scripts/measure-ci.sh COMMIT OUT_DIR
# OUT_DIR (outside the repository) receives the clone, phases.txt, the build's .ninja_log and
# ctest's timing files; scripts/ci-figures.py summarises them.
set -euo pipefail
if [[ ! -x /usr/bin/time ]]; then
  echo "measure-ci.sh needs GNU time (/usr/bin/time): run scripts/install-deps.sh" >&2
  exit 1
fi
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

# phase NAME COMMAND...: one line "NAME wall W user U sys S" per phase; a failed step is named in
# phases.txt and makes the whole measurement fail.
failed=0
phase() {
  local name=$1 rc=0
  shift
  /usr/bin/time -o "$out/time.$name" -f "%e %U %S" "$@" || rc=$?
  # On failure time writes "Command exited with non-zero status N" before the figures.
  read -r wall user sys < <(tail -n 1 "$out/time.$name")
  echo "$name wall $wall user $user sys $sys load $(cut -d' ' -f1 /proc/loadavg)" >>"$phases"
  if ((rc != 0)); then
    echo "$name FAILED (exit status $rc)" >>"$phases"
    failed=1
  fi
  return 0
}

cd "$out/clone"
phase configure cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >"$out/configure.log" 2>&1
phase build cmake --build build --parallel "$jobs" >"$out/build.log" 2>&1
cd build || { cat "$phases"; exit 1; }
phase test ctest --output-on-failure --parallel "$jobs" >"$out/test.log" 2>&1
cp .ninja_log "$out/ninja_log" 2>/dev/null || true
cp Testing/Temporary/CTestCostData.txt "$out/" 2>/dev/null || true
cp Testing/Temporary/LastTest.log "$out/" 2>/dev/null || true
tail -n 3 "$out/test.log" >>"$phases"
cat "$phases"
exit "$failed"
