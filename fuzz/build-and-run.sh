#!/usr/bin/env bash
# Builds the GIF decoder fuzzer with clang (libFuzzer + AddressSanitizer + UBSan) outside the
# normal build and runs it.
#   fuzz/build-and-run.sh [SECONDS] [CORPUS_DIR] [extra libFuzzer options...]
# SECONDS defaults to 600; CORPUS_DIR defaults to fuzz-corpus/ in the build folder (seed it with
# a few small GIFs). The binary lands in $MERVANE_FUZZ_DIR (default /tmp/mervane-fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${MERVANE_FUZZ_DIR:-/tmp/mervane-fuzz}
seconds=${1:-600}
corpus=${2:-"$out/corpus"}
shift $(( $# > 2 ? 2 : $# ))
mkdir -p "$out" "$corpus"

clang++ -std=c++20 -g -O1 -fPIC -DQT_NO_KEYWORDS \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" $(pkg-config --cflags Qt6Core Qt6Gui) \
  "$root/fuzz/GifDecoderFuzzer.cpp" "$root/core/Animation/GifDecoder.cpp" \
  $(pkg-config --libs Qt6Core Qt6Gui) -o "$out/gif-decoder-fuzzer"

cd "$out"
exec ./gif-decoder-fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "$@" "$corpus"
