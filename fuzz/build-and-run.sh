#!/usr/bin/env bash
# Builds one fuzz target with clang (libFuzzer + AddressSanitizer + UBSan) outside the normal build
# and runs it, starting from its committed corpus:
#   fuzz/build-and-run.sh TARGET [SECONDS] [extra libFuzzer options...]
# TARGET is a name of fuzz/targets.txt (`fuzz/build-and-run.sh --list` prints them); SECONDS defaults
# to 600. The working corpus (fuzz/corpus/TARGET/ copied, then grown by the run), the binary and any
# crash files land in $MERVANE_FUZZ_DIR/TARGET (default /tmp/mervane-fuzz/TARGET). A crash worth
# keeping goes into fuzz/corpus/TARGET/ under a name that says what it shows, once it is mended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets="$root/fuzz/targets.txt"
if [[ "${1:-}" == --list || -z "${1:-}" ]]; then
  grep -E '^[a-z]' "$targets" | awk '{print $1}'
  [[ -n "${1:-}" ]] && exit 0
  echo "usage: $0 TARGET [SECONDS] [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=${2:-600}
shift $(( $# > 1 ? 2 : 1 ))
line=$(awk -v name="$target" '$1 == name' "$targets")
if [[ -z "$line" ]]; then
  echo "$0: no fuzz target \"$target\" in fuzz/targets.txt" >&2
  exit 2
fi
read -r _ _ modules sources <<<"$line"
out=${MERVANE_FUZZ_DIR:-/tmp/mervane-fuzz}/$target
mkdir -p "$out/corpus"
cp -n "$root/fuzz/corpus/$target/"* "$out/corpus/" 2>/dev/null || true

source_paths=()
for source in $sources; do source_paths+=("$root/$source"); done
binary="$out/$target-fuzzer"
# shellcheck disable=SC2046 # pkg-config prints several flags
clang++ -std=c++20 -g -O1 -fPIC -DQT_NO_KEYWORDS \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" $(pkg-config --cflags ${modules//,/ }) \
  "${source_paths[@]}" \
  $(pkg-config --libs ${modules//,/ }) -o "$binary"

cd "$out"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "$@" "$out/corpus"
