#!/usr/bin/env bash
# Builds one fuzzer with clang (libFuzzer + AddressSanitizer + UBSan) outside the normal build and
# runs it.
#   fuzz/build-and-run.sh [TARGET] [SECONDS] [CORPUS_DIR] [extra libFuzzer options...]
# TARGET is gif (the GIF decoder, the default) or http (the HTTP response parser). SECONDS defaults
# to 600; CORPUS_DIR defaults to corpus-TARGET/ in the output folder (seed it with a few small GIFs
# or saved responses). The binary lands in $MERVANE_FUZZ_DIR (default /tmp/mervane-fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${MERVANE_FUZZ_DIR:-/tmp/mervane-fuzz}
target=gif
if [[ "${1:-}" == gif || "${1:-}" == http ]]; then
  target=$1
  shift
fi
seconds=${1:-600}
corpus=${2:-"$out/corpus-$target"}
shift $(( $# > 2 ? 2 : $# ))
mkdir -p "$out" "$corpus"

case "$target" in
  gif) sources=("$root/fuzz/GifDecoderFuzzer.cpp" "$root/core/Animation/GifDecoder.cpp") ;;
  http) sources=("$root/fuzz/HttpResponseParserFuzzer.cpp" "$root/core/FileHandling/HttpResponseParser.cpp") ;;
esac
binary="$out/$target-fuzzer"

clang++ -std=c++20 -g -O1 -fPIC -DQT_NO_KEYWORDS \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" $(pkg-config --cflags Qt6Core Qt6Gui) \
  "${sources[@]}" \
  $(pkg-config --libs Qt6Core Qt6Gui) -o "$binary"

cd "$out"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "$@" "$corpus"
