#!/usr/bin/env bash
# Configures (once) and builds Mervane in build/ (or $MERVANE_BUILD_DIR). Used by run and test.
# Arguments are passed to the first configure; MERVANE_BUILD_TARGET builds one target (and what it
# needs) instead of all of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${MERVANE_BUILD_DIR:-"$root/build"}
jobs=${MERVANE_JOBS:-$(nproc)}

if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${MERVANE_BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
# automoc does not always notice headers added since the last run; make it scan again.
find "$build_dir" -path "*_autogen/timestamp" -delete 2>/dev/null || true
target=()
if [[ -n "${MERVANE_BUILD_TARGET:-}" ]]; then target=(--target "$MERVANE_BUILD_TARGET"); fi
cmake --build "$build_dir" --parallel "$jobs" "${target[@]}"
