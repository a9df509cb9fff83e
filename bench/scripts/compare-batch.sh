#!/usr/bin/env bash
# Sets `mervane-bench batch` beside vipsthumbnail on a batch of 24 photo-like 6000 × 4000 JPEGs
# (q92, EXIF, XMP and an sRGB profile in each) shrunk to 1920 pixels wide at JPEG quality 90, both
# over all cores, the two taking turns for ROUNDS rounds; then the resampling quality of both
# outputs as PSNR against ImageMagick's Lanczos resize of the same sources.
#   bench/scripts/compare-batch.sh BUILD/bin/mervane-bench [ROUNDS] [SET-FOLDER]
# BASELINE=OTHER/mervane-bench adds another build (an earlier commit's, say) to the turns.
# The set is made in SET-FOLDER (default /tmp/mervane-compare-batch) where files are missing,
# with the references beside them; they stay for the next run. Needs ImageMagick, exiftool and
# libvips-tools.
#
# vipsthumbnail runs one process per file, JOBS at a time (xargs -P), each with one thread
# (VIPS_CONCURRENCY=1, its faster setting here: 15 processes with a thread per core each crowd the
# processors; set VIPS_CONCURRENCY to try others), and writes `OUT/%s.jpg[Q=90]`. For this
# reduction (6000 to 1920) its log (VIPS_INFO=1) shows a whole-size decode (pre-shrink factor 1)
# and a 19-point Lanczos-3 reduce each way in sRGB: no sharpening; metadata kept, as ours keeps it.
# Ours writes each file through the safe writer (temporary file, read back, rename), EXIF, XMP and
# profile kept, orientation set to 1. Both outputs are 1920 × 1280, 4:4:4 at quality 90.
# FORMAT=png writes PNG instead: ours through its conversion to PNG (`--format png`), vipsthumbnail
# `OUT/%s.png` at its defaults (zlib's level 6).
set -euo pipefail
bench=${1:?usage: compare-batch.sh PATH-TO-MERVANE-BENCH [ROUNDS] [SET-FOLDER]}
rounds=${2:-5}
set_dir=${3:-${TMPDIR:-/tmp}/mervane-compare-batch}
width=1920
quality=90
format=${FORMAT:-jpg}
[[ $format == jpg || $format == png ]] || { echo "FORMAT is jpg or png" >&2; exit 2; }
convert_to=()
vips_out="%s.jpg[Q=$quality]"
if [[ $format == png ]]; then
  convert_to=(--format png)
  vips_out=%s.png
fi
jobs=${JOBS:-$(nproc)}
count=24
photos="$set_dir/photos"
refs="$set_dir/references"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}

# One photo-like picture per seed: a plasma at half size enlarged (soft shading at every scale),
# a few dozen antialiased strokes, discs and boxes (hard edges, where resamplers differ), sensor-like
# noise, then the metadata a camera and an editor leave.
make_photo() {
  local seed=$1 out=$2
  local shapes
  shapes=$(awk -v seed="$seed" 'BEGIN {
    srand(seed)
    for (i = 0; i < 60; i++) {
      printf "stroke rgb(%d,%d,%d)\nstroke-width %d\n", rand() * 255, rand() * 255, rand() * 255, 1 + rand() * 12
      kind = int(rand() * 3)
      x = int(rand() * 6000); y = int(rand() * 4000)
      if (kind == 0)
        printf "fill none\nline %d,%d %d,%d\n", x, y, rand() * 6000, rand() * 4000
      else if (kind == 1)
        printf "fill rgba(%d,%d,%d,0.6)\ncircle %d,%d %d,%d\n", rand() * 255, rand() * 255, rand() * 255, x, y, x + 20 + rand() * 400, y
      else
        printf "fill rgba(%d,%d,%d,0.8)\nrectangle %d,%d %d,%d\n", rand() * 255, rand() * 255, rand() * 255, x, y, x + 10 + rand() * 900, y + 10 + rand() * 600
    }
  }')
  # Made under another name, so that a run stopped half-way leaves no photo that looks finished.
  convert -seed "$seed" -size 3000x2000 plasma:fractal -resize '6000x4000!' -draw "$shapes" \
    -attenuate 0.25 +noise Gaussian -quality 92 "$out.part.jpg"
  exiftool -q -overwrite_original "-ICC_Profile<=/usr/share/color/icc/ghostscript/default_rgb.icc" \
    -Make=Acme -Model="X100" -Orientation#=1 -DateTimeOriginal="2024:05:17 14:03:$((seed % 60))" \
    -Artist="Ann Author" -XMP-dc:Title="Batch photo $seed" -XMP-xmp:Rating=3 "$out.part.jpg"
  mv "$out.part.jpg" "$out"
}
export -f make_photo

# Only what is missing is made: the folder is never emptied.
mkdir -p "$photos" "$refs"
for ((i = 1; i <= count; i++)); do
  name=$(printf 'photo-%02d' "$i")
  [[ -f "$photos/$name.jpg" ]] || echo "$i"
done | xargs -r -P 5 -I{} bash -c 'make_photo {} "$0/photo-$(printf %02d {}).jpg"' "$photos"
for photo in "$photos"/photo-*.jpg; do
  name=$(basename "$photo" .jpg)
  [[ -f "$refs/$name.png" ]] || echo "$photo"
done | xargs -r -P 5 -I{} sh -c 'convert "$1" -filter Lanczos -resize '"$width"'x "$2/$(basename "$1" .jpg).png"' _ {} "$refs"

now() { date +%s.%N; }
baseline=${BASELINE:-}
ours_times=()
base_times=()
vips_times=()
echo "cores: $(nproc), jobs: $jobs, load: $(uptime | sed 's/.*load average: //')"
for ((round = 1; round <= rounds; round++)); do
  rm -rf "$work/ours" "$work/vips" "$work/base"
  mkdir -p "$work/vips"
  if [[ -n $baseline ]]; then
    start=$(now)
    base_json=$("$baseline" batch "$photos" "$work/base" --width "$width" --quality "$quality" --jobs "$jobs" "${convert_to[@]}")
    base_times+=("$(echo "$(now) - $start" | bc)")
    echo "  baseline ${base_times[-1]} s: $base_json"
  fi
  start=$(now)
  json=$("$bench" batch "$photos" "$work/ours" --width "$width" --quality "$quality" --jobs "$jobs" "${convert_to[@]}")
  ours=$(echo "$(now) - $start" | bc)
  start=$(now)
  find "$photos" -name '*.jpg' -print0 | VIPS_CONCURRENCY=${VIPS_CONCURRENCY:-1} xargs -0 -P "$jobs" -n 1 \
    vipsthumbnail --size "${width}x" -o "$work/vips/$vips_out"
  vips=$(echo "$(now) - $start" | bc)
  ours_times+=("$ours")
  vips_times+=("$vips")
  printf 'round %d: mervane %.3f s, vipsthumbnail %.3f s, load %s\n' "$round" "$ours" "$vips" \
    "$(uptime | sed 's/.*load average: //')"
  echo "  $json"
done

# Median, lowest and highest of the rounds.
summary() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %.3f s (%.3f to %.3f)", m, v[1], v[NR] }'
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
echo "mervane:       $(summary "${ours_times[@]}")"
[[ -z $baseline ]] || echo "baseline:      $(summary "${base_times[@]}")"
echo "vipsthumbnail: $(summary "${vips_times[@]}")"
printf 'mervane / vipsthumbnail (medians): %.3f\n' "$(echo "$(median "${ours_times[@]}") / $(median "${vips_times[@]}")" | bc -l)"
[[ -z $baseline ]] || printf 'baseline / vipsthumbnail (medians): %.3f\n' \
  "$(echo "$(median "${base_times[@]}") / $(median "${vips_times[@]}")" | bc -l)"

# PSNR of each output against the reference, then the mean of each tool (the outputs of the last round).
# compare exits with 1 when the pictures differ, as they do.
psnr() { { compare -metric PSNR "$1" "$2" null: 2>&1 || true; } | awk '{ print $1 }'; }
mean_psnr() {
  local sum=0 ref
  for ref in "$refs"/*.png; do
    sum=$(echo "$sum + $(psnr "$1/$(basename "$ref" .png).$format" "$ref")" | bc -l)
  done
  printf '%.2f' "$(echo "$sum / $count" | bc -l)"
}
printf 'PSNR against ImageMagick Lanczos, mean of %d: mervane %s dB, vipsthumbnail %s dB%s\n' "$count" \
  "$(mean_psnr "$work/ours")" "$(mean_psnr "$work/vips")" "${baseline:+, baseline $(mean_psnr "$work/base") dB}"
identify -format 'sizes: mervane %wx%h' "$work/ours/photo-01.$format"
identify -format ', vipsthumbnail %wx%h\n' "$work/vips/photo-01.$format"
printf 'bytes of the outputs: mervane %s, vipsthumbnail %s\n' "$(du -cb "$work/ours"/* | tail -1 | cut -f1)" \
  "$(du -cb "$work/vips"/* | tail -1 | cut -f1)"
