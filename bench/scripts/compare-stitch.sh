#!/usr/bin/env bash
# Sets `mervane-bench stitch` beside ImageMagick's `convert A B +append OUT` on two generated
# 6000 × 4000 photos, for a JPEG and a PNG target, the two tools taking turns, ROUNDS rounds.
# Prints one line per run: tool, format, wall seconds, peak memory in KB (mervane-bench's own JSON
# line before its own).
#   bench/scripts/compare-stitch.sh BUILD/bin/mervane-bench [ROUNDS]
set -euo pipefail
bench=${1:?usage: compare-stitch.sh PATH-TO-MERVANE-BENCH [ROUNDS]}
rounds=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Picture content that compresses like a photograph, not like a flat colour.
for name in a b; do
  convert -size 1500x1000 plasma:fractal -resize 6000x4000! -attenuate 0.4 +noise Gaussian -quality 92 \
    "$work/$name.jpg"
done
for ((round = 1; round <= rounds; round++)); do
  for format in jpg png; do
    /usr/bin/time -f "mervane-bench $format %e s %M KB" "$bench" stitch "$work/ours.$format" \
      "$work/a.jpg" "$work/b.jpg"
    /usr/bin/time -f "convert $format %e s %M KB" convert "$work/a.jpg" "$work/b.jpg" +append \
      "$work/theirs.$format"
  done
done
