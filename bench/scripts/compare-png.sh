#!/usr/bin/env bash
# Sets the PNG files the program writes beside libpng's at zlib's level 6 and ImageMagick's, over the
# corpus of bench/scripts/make-png-corpus.sh (photographs, noise, flat colour, text, widgets, tiled
# textures, palette pictures, grey, few colours, exactly 256 colours, a black-and-white scan, sprite
# sheets with alpha), in one run:
#   bench/scripts/compare-png.sh BUILD/bin/mervane-bench [CORPUS-FOLDER] [RUNS]
# For each picture: `mervane-bench png` (the program's encoder through the save path, best of RUNS,
# default 3, on all cores; and libpng on the same pixels and metadata at level 6 with its usual
# filters, in the smallest colour type and depth they allow, one thread), then ImageMagick's
# `convert FILE OUT.png` at its defaults (its time is the whole command: reading the file
# included). Whether our file holds the source's pixels exactly is checked with ImageMagick's
# compare (AE, the count of differing pixels: 0), where ImageMagick reads the source.
set -euo pipefail
bench=${1:?usage: compare-png.sh PATH-TO-MERVANE-BENCH [CORPUS-FOLDER] [RUNS]}
corpus=${2:-${TMPDIR:-/tmp}/mervane-png-corpus}
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
"$here/make-png-corpus.sh" "$corpus" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}

field() { sed -n "s/.*\"$1\":\\([^,}]*\\).*/\\1/p" <<<"$2"; }
now() { date +%s.%N; }

echo "cores: $(nproc), load: $(uptime | sed 's/.*load average: //')"
# type: PNG colour type / bits a sample, of our file and of libpng's.
printf '%-26s %11s %5s %10s %5s %10s %6s %10s %6s %9s %9s %9s %5s\n' picture size type ours type zlib-6 ratio \
  ImageMagick ratio ours-ms zlib6-ms IM-ms exact
worst=0
for file in "$corpus"/*; do
  name=$(basename "$file")
  json=$("$bench" png "$file" "$work/ours.png" --runs "$runs" 2>/dev/null)
  if [[ -z $(field bytes "$json") ]]; then
    echo "$name: $json"
    continue
  fi
  start=$(now)
  if convert "$file" "$work/im.png" 2>/dev/null; then
    im_ms=$(echo "($(now) - $start) * 1000" | bc)
    im_bytes=$(stat -c %s "$work/im.png")
    exact=$({ compare -metric AE "$file" "$work/ours.png" null: 2>&1 || true; } | awk '{ print $1 }')
  else
    im_ms=0 im_bytes=0 exact=-
  fi
  bytes=$(field bytes "$json")
  zlib=$(field zlib6Bytes "$json")
  ratio=$(echo "$bytes / $zlib" | bc -l)
  im_ratio=$([[ $im_bytes -gt 0 ]] && echo "$bytes / $im_bytes" | bc -l || echo 0)
  worst=$(echo "if ($ratio > $worst) $ratio else $worst" | bc -l)
  printf '%-26s %11s %5s %10d %5s %10d %6.3f %10d %6.3f %9.1f %9.1f %9.1f %5s\n' "$name" \
    "$(field width "$json")x$(field height "$json")" "$(field colourType "$json")/$(field bitDepth "$json")" \
    "$bytes" "$(field zlib6ColourType "$json")/$(field zlib6BitDepth "$json")" "$zlib" "$ratio" \
    "$im_bytes" "$im_ratio" "$(field encodeMs "$json")" "$(field zlib6Ms "$json")" "$im_ms" "$exact"
done
printf 'largest ours / zlib-6: %.3f\n' "$worst"
